// The Animator: parameters, declared transitions, state queries, events and the IK hook.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/anim/Animator.h"
#include "tests/support/EngineTest.h"

using namespace engine;

namespace {

class StepListener : public Behaviour {
  ENGINE_COMPONENT(StepListener, Behaviour)

 public:
  std::vector<std::string> calls;
  // States call operations by name, so this string has to equal the one given to Event in the
  // test.
  static void DeclareOperations(OperationBuilder<StepListener>& ops) {
    ops.Add("Footstep", &StepListener::Footstep);
  }
  void Footstep(std::string foot) { calls.push_back(foot); }
};

// Aims the right hand at a point on the IK layer.
class HandAim : public Behaviour, public AnimatorIKReceiver {
  ENGINE_COMPONENT(HandAim, Behaviour)

 public:
  std::vector<int> layers;
  // Reached through the AnimatorIKReceiver interface and not through a named operation. Each call
  // appends its layer index, so the vector shows both which layers ran and how often.
  void OnAnimatorIK(int layer) override {
    layers.push_back(layer);
    auto* a = GetComponent<Animator>();
    a->SetIKPosition(AvatarIKGoal::RightHand, {1, 2, 3});
    a->SetIKPositionWeight(AvatarIKGoal::RightHand, 2.0f);  // clamped to 1
    a->SetLookAtPosition({0, 1.6f, 10});
    a->SetLookAtWeight(0.8f);
  }
};

// Builds a controller with one parameter of each kind and three states, but does not give it to
// the Animator. A test can thus add transitions, layers or events first and call Bind when the
// controller is complete.
class AnimatorTest : public enginetest::EngineTest {
 protected:
  AnimatorTest() {
    ctl = std::make_shared<AnimatorController>("Soldier");
    ctl->AddParameter("Fire", AnimatorControllerParameterType::Trigger);
    ctl->AddParameter("Speed", AnimatorControllerParameterType::Float);
    ctl->AddParameter("Crouch", AnimatorControllerParameterType::Bool);
    ctl->AddParameter("Weapon", AnimatorControllerParameterType::Int);
    // Added first, so this is the state the animator starts in. It loops, while the false passed
    // for the next two makes them play once and hold.
    ctl->AddState("Idle", 2.0f);
    ctl->AddState("Shoot", 0.5f, false);
    ctl->AddState("Reload", 1.5f, false);
    go = GameObject::Create("Soldier");
    animator = go->AddComponent<Animator>();
  }
  // The Animator and the fixture share ownership of the controller afterwards.
  void Bind() { animator->runtimeAnimatorController = ctl; }
  // During a cross-fade this is still the source state; the destination is reported only as the
  // next state.
  std::string Current(int layer = 0) { return animator->GetCurrentAnimatorStateInfo(layer).name; }

  std::shared_ptr<AnimatorController> ctl;
  GameObject* go;
  Animator* animator;
};

// Both transitions wait for the same trigger in a chain. If Fire were not cleared by the first, a
// single shot would run on from Idle through Shoot to Reload.
TEST_F(AnimatorTest, ATriggerIsConsumedByTheOneTransitionThatUsesIt) {
  ctl->AddTransition("Idle", "Shoot").If("Fire");
  ctl->AddTransition("Shoot", "Reload").If("Fire");
  Bind();
  // With the trigger never set, frames alone must not leave Idle.
  StepFrames(3);
  EXPECT_EQ(Current(), "Idle");
  EXPECT_FALSE(animator->GetBool("Fire"));

  animator->SetTrigger("Fire");
  EXPECT_TRUE(animator->GetBool("Fire"));
  StepFrames(1);
  EXPECT_EQ(Current(), "Shoot");
  EXPECT_FALSE(animator->GetBool("Fire"));
  StepFrames(10);
  EXPECT_EQ(Current(), "Shoot");  // the second transition on Fire never saw it

  // A trigger that no transition can use waits until one can, or until it is reset.
  animator->SetTrigger("Fire");
  animator->ResetTrigger("Fire");
  // The trigger was set and reset before any frame ran, so the transition to Reload never had a
  // chance to see it.
  StepFrames(1);
  EXPECT_EQ(Current(), "Shoot");
  animator->SetTrigger("Fire");
  StepFrames(1);
  EXPECT_EQ(Current(), "Reload");
}

// From Idle both transitions are ready on the same frame, so the state reached shows which one is
// tried first.
TEST_F(AnimatorTest, AnyStateTransitionsComeFirstAndSkipTheirOwnTarget) {
  ctl->AddAnyStateTransition("Reload").If("Fire");
  ctl->AddTransition("Idle", "Shoot").If("Fire");
  Bind();
  animator->SetTrigger("Fire");
  StepFrames(1);
  EXPECT_EQ(Current(), "Reload");
  // Starts Reload at its middle, so that an unwanted restart would show as a time near zero.
  animator->Play("Reload", 0, 0.5f);
  animator->SetTrigger("Fire");
  StepFrames(1);
  // Already in Reload: the any-state transition does not restart it, so Fire stays set.
  EXPECT_NEAR(animator->GetCurrentAnimatorStateInfo(0).normalizedTime, 0.5f + frameSeconds / 1.5f,
              1e-4);
  // No other transition leaves Reload, so nothing uses up the trigger.
  EXPECT_TRUE(animator->GetBool("Fire"));
}

// Each case adds one transition from Idle to Shoot, sets values that must hold it back, then
// values that must let it through.
TEST_F(AnimatorTest, ConditionsOnEveryParameterKind) {
  struct Case {
    const char* what;
    // Receives the transition that AddTransition has just returned and adds the condition to it in
    // place.
    std::function<void(AnimatorTransition&)> declare;
    std::function<void(Animator*)> fail;
    std::function<void(Animator*)> pass;
  };
  // The failing value for the greater and less cases is the threshold itself, which pins the
  // comparisons as strict: Greater 0.5 refuses 0.5 and accepts 0.51.
  const std::vector<Case> cases = {
      {"bool true", [](auto& t) { t.If("Crouch"); },
       [](Animator* a) { a->SetBool("Crouch", false); },
       [](Animator* a) { a->SetBool("Crouch", true); }},
      {"bool false", [](auto& t) { t.IfNot("Crouch"); },
       [](Animator* a) { a->SetBool("Crouch", true); },
       [](Animator* a) { a->SetBool("Crouch", false); }},
      {"float greater", [](auto& t) { t.Greater("Speed", 0.5f); },
       [](Animator* a) { a->SetFloat("Speed", 0.5f); },
       [](Animator* a) { a->SetFloat("Speed", 0.51f); }},
      {"float less", [](auto& t) { t.Less("Speed", 0.1f); },
       [](Animator* a) { a->SetFloat("Speed", 0.1f); },
       [](Animator* a) { a->SetFloat("Speed", 0.0f); }},
      {"int equals", [](auto& t) { t.Equals("Weapon", 2); },
       [](Animator* a) { a->SetInteger("Weapon", 3); },
       [](Animator* a) { a->SetInteger("Weapon", 2); }},
      {"int greater", [](auto& t) { t.Greater("Weapon", 2); },
       [](Animator* a) { a->SetInteger("Weapon", 2); },
       [](Animator* a) { a->SetInteger("Weapon", 3); }},
      {"int less", [](auto& t) { t.Less("Weapon", 2); },
       [](Animator* a) { a->SetInteger("Weapon", 2); },
       [](Animator* a) { a->SetInteger("Weapon", 1); }},
      {"int not equal", [](auto& t) { t.NotEqual("Weapon", 0); },
       [](Animator* a) { a->SetInteger("Weapon", 0); },
       [](Animator* a) { a->SetInteger("Weapon", 4); }},
      {"two conditions", [](auto& t) { t.If("Crouch").Greater("Speed", 0.5f); },
       [](Animator* a) {
         // One of the two conditions already holds here, so a transition that needed only one
         // would leave too early. The passing step then changes Speed alone, from 0.2 to 1.0.
         a->SetBool("Crouch", true);
         a->SetFloat("Speed", 0.2f);
       },
       [](Animator* a) { a->SetFloat("Speed", 1.0f); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // A copy for each case, so the transition added here does not stay in the shared controller
    // and open a second way out in later cases.
    auto local = std::make_shared<AnimatorController>(*ctl);
    c.declare(local->AddTransition("Idle", "Shoot"));
    animator->runtimeAnimatorController = local;
    // The previous case ended in Shoot, so the state is put back explicitly.
    animator->Play("Idle");
    // Parameter values survive a change of controller. The failing values must therefore be set
    // before the first frame, or a Crouch left true by an earlier case could fire the transition.
    c.fail(animator);
    StepFrames(2);
    EXPECT_EQ(Current(), "Idle");
    c.pass(animator);
    StepFrames(1);
    EXPECT_EQ(Current(), "Shoot");
  }
}

TEST_F(AnimatorTest, DampedFloatApproachesItsTargetWithoutOvershoot) {
  Bind();
  const float dt = frameSeconds;
  float previous = 0.0f;
  float atDampTime = 0.0f;
  for (int frame = 1; frame <= 60; ++frame) {
    // The damped form moves part of the way on each call, so it has to be called once per frame
    // with that frame's length. The arguments after the name are the target, the damp time and the
    // time step.
    animator->SetFloat("Speed", 1.0f, 0.1f, dt);
    const float v = animator->GetFloat("Speed");
    // Compared with the last value, this catches any step backwards, while the next check catches
    // overshoot.
    EXPECT_GE(v, previous);
    EXPECT_LE(v, 1.0f);
    previous = v;
    // At 60 frames a second, six frames make up the damp time of 0.1 s.
    if (frame == 6) atDampTime = v;
  }
  // A critically damped approach is about 60% of the way after one damp time.
  EXPECT_GT(atDampTime, 0.45f);
  EXPECT_LT(atDampTime, 0.75f);
  EXPECT_NEAR(previous, 1.0f, 1e-3f);
  // No damping sets it at once.
  animator->SetFloat("Speed", 0.25f, 0.0f, dt);
  EXPECT_FLOAT_EQ(animator->GetFloat("Speed"), 0.25f);
}

// Exit times are in units of the state's length: 1.0 for the 0.5 s Shoot is its end, and 0.5 for
// the 2 s Idle is 1 s into a loop.
TEST_F(AnimatorTest, ExitTimeWaitsForTheStateToPlayOut) {
  ctl->AddTransition("Shoot", "Idle").ExitTime(1.0f);
  // A looping state with exit time 0.5 leaves only as a loop passes its middle.
  ctl->AddTransition("Idle", "Reload").ExitTime(0.5f).If("Crouch");
  Bind();
  animator->Play("Shoot");
  // Two frames short of the end the state must hold; the three frames that follow carry it one
  // frame past.
  AdvanceGameSeconds(0.5f - 2 * frameSeconds);
  EXPECT_EQ(Current(), "Shoot");
  AdvanceGameSeconds(3 * frameSeconds);
  EXPECT_EQ(Current(), "Idle");

  AdvanceGameSeconds(1.4f);  // Idle at about 0.7 of its first loop
  // Crouch becomes true only after the first loop has passed its middle. The transition has to
  // wait for the next crossing, at 1.5, and not fire merely because 0.7 is above 0.5.
  animator->SetBool("Crouch", true);
  AdvanceGameSeconds(1.0f);  // 1.2: the middle of this loop has not come yet
  EXPECT_EQ(Current(), "Idle");
  // About 3.1 s in Idle have now passed, which is 1.55 loops.
  AdvanceGameSeconds(0.7f);  // past 1.5
  EXPECT_EQ(Current(), "Reload");
}

TEST_F(AnimatorTest, StateAndClipInfoReportNameLengthSpeedAndTime) {
  // States are stored in the order they were added, so index 0 is the first one, and index 0 of
  // the layers is the base layer.
  ctl->layers[0].states[0].speed = 2.0f;  // Idle
  ctl->layers[0].states[0].tag = "Calm";
  Bind();
  AdvanceGameSeconds(0.5f);
  AnimatorStateInfo info = animator->GetCurrentAnimatorStateInfo(0);
  EXPECT_TRUE(info.IsName("Idle"));
  // A state answers to its bare name and to the name with its layer in front.
  EXPECT_TRUE(info.IsName("Base Layer.Idle"));
  EXPECT_FALSE(info.IsName("Shoot"));
  EXPECT_TRUE(info.IsTag("Calm"));
  // Length is reported as declared and is not divided by the speed of 2, which has its own field.
  EXPECT_FLOAT_EQ(info.length, 2.0f);
  EXPECT_FLOAT_EQ(info.speed, 2.0f);
  EXPECT_TRUE(info.loop);
  EXPECT_NEAR(info.normalizedTime, 0.5f, 0.02f);  // 0.5 s at speed 2 of a 2 s clip
  auto clips = animator->GetCurrentAnimatorClipInfo(0);
  ASSERT_EQ(clips.size(), 1u);
  EXPECT_EQ(clips[0].clip->name, "Idle");
  EXPECT_FLOAT_EQ(clips[0].weight, 1.0f);

  ASSERT_TRUE(animator->Play("Reload"));
  EXPECT_EQ(Current(), "Reload");
  // Play takes effect at once, without a frame, so the time is exactly zero.
  EXPECT_EQ(animator->GetCurrentAnimatorStateInfo(0).normalizedTime, 0.0f);

  // A cross-fade reports the source as current and the destination as next until it ends.
  animator->CrossFadeInFixedTime("Idle", 0.2f);
  StepFrames(2);
  EXPECT_TRUE(animator->IsInTransition(0));
  EXPECT_EQ(Current(), "Reload");
  EXPECT_EQ(animator->GetNextAnimatorStateInfo(0).name, "Idle");
  // Added to the two frames already run, this takes the fade past its 0.2 s.
  AdvanceGameSeconds(0.2f);
  EXPECT_FALSE(animator->IsInTransition(0));
  EXPECT_EQ(Current(), "Idle");
}

TEST_F(AnimatorTest, StateEventsCallNamedOperationsOnTheObject) {
  auto* steps = go->AddComponent<StepListener>();
  // Event times are seconds within the state, so with the 2 s loop the calls come at 0.5, 1.5, 2.5
  // and 3.5 s. The value is passed as a std::string, the type that Footstep takes.
  ctl->layers[0].states[0].Event(0.5f, "Footstep", std::string("left"));
  ctl->layers[0].states[0].Event(1.5f, "Footstep", std::string("right"));
  Bind();
  AdvanceGameSeconds(4.0f);  // two loops of the 2 s idle
  EXPECT_EQ(steps->calls, (std::vector<std::string>{"left", "right", "left", "right"}));
}

TEST_F(AnimatorTest, IKHookRunsOnEachUpdateOfLayersWithAnIKPass) {
  auto& upper = ctl->AddLayer("Upper Body");
  upper.ikPass = true;
  // The last two arguments are the loop flag and the layer index; without the 1 the state would
  // land on the base layer.
  ctl->AddState("Aim", 1.0f, true, 1);
  Bind();
  auto* aim = go->AddComponent<HandAim>();
  StepFrames(3);
  // One call per frame, and only for layer 1: the base layer has no IK pass and so never appears.
  EXPECT_EQ(aim->layers, (std::vector<int>{1, 1, 1}));
  EXPECT_EQ(animator->GetIKPosition(AvatarIKGoal::RightHand), Vector3(1, 2, 3));
  EXPECT_FLOAT_EQ(animator->GetIKPositionWeight(AvatarIKGoal::RightHand), 1.0f);
  // The hook never sets the left hand, so its weight stays at zero.
  EXPECT_FLOAT_EQ(animator->GetIKPositionWeight(AvatarIKGoal::LeftHand), 0.0f);
  EXPECT_FLOAT_EQ(animator->lookAtWeight(), 0.8f);
  EXPECT_EQ(animator->lookAtPosition(), Vector3(0, 1.6f, 10));
  EXPECT_EQ(Current(1), "Aim");

  aim->enabled = false;
  StepFrames(2);
  // A disabled receiver is not called although the animator goes on running.
  EXPECT_EQ(aim->layers.size(), 3u);
  aim->enabled = true;
  animator->enabled = false;  // a disabled animator does nothing at all
  StepFrames(2);
  EXPECT_EQ(aim->layers.size(), 3u);
}

TEST_F(AnimatorTest, DisabledAnimatorStandsStillAndRestartsInItsDefaultState) {
  ctl->AddTransition("Idle", "Shoot").If("Fire");
  Bind();
  animator->Play("Reload");
  animator->enabled = false;
  AdvanceGameSeconds(1.0f);
  // Play was applied before the animator was disabled, and the second that followed must not move
  // the state at all.
  EXPECT_EQ(animator->GetCurrentAnimatorStateInfo(0).normalizedTime, 0.0f);
  animator->enabled = true;
  // Read before any frame: enabling alone drops Reload and goes back to the starting state.
  EXPECT_EQ(Current(), "Idle");
  animator->speed = 0.5f;
  AdvanceGameSeconds(1.0f);
  // One second at half speed is 0.5 s of the 2 s state, hence 0.25.
  EXPECT_NEAR(animator->GetCurrentAnimatorStateInfo(0).normalizedTime, 0.25f, 0.01f);
}

TEST_F(AnimatorTest, MistakesAreLoggedAndHarmless) {
  ctl->AddTransition("Idle", "Nowhere").If("Fire");
  ctl->AddTransition("Idle", "Shoot").If("Typo");
  // Capturing starts before Bind, so messages logged while the controller is taken over are caught
  // as well.
  LogCapture log;
  Bind();
  animator->SetFloat("Fire", 2.0f);  // a trigger: wrong kind
  EXPECT_FALSE(animator->Play("Dance"));
  // A layer index out of range gives an empty state info.
  EXPECT_EQ(animator->GetCurrentAnimatorStateInfo(7).name, "");
  animator->SetFloat("Unknown", 3.0f);  // added, with a log line
  EXPECT_FLOAT_EQ(animator->GetFloat("Unknown"), 3.0f);
  StepFrames(2);
  // Two broken transitions leave Idle; neither may move the state, and the frames must run through
  // them.
  EXPECT_EQ(Current(), "Idle");
  EXPECT_TRUE(log.Contains("'Nowhere'"));
  EXPECT_TRUE(log.Contains("undeclared parameter 'Typo'"));
  EXPECT_TRUE(log.Contains("which is a trigger"));
  EXPECT_TRUE(log.Contains("no state 'Dance'"));
  EXPECT_TRUE(log.Contains("parameter 'Unknown' does not exist"));

  // No controller at all: queries answer empty, nothing crashes.
  auto* bare = GameObject::Create("Crate")->AddComponent<Animator>();
  StepFrames(1);
  EXPECT_EQ(bare->layerCount(), 0);
  EXPECT_FALSE(bare->Play("Idle"));
}

TEST_F(AnimatorTest, SwappingControllersRebindsAndKeepsParameterValues) {
  ctl->AddTransition("Idle", "Shoot").If("Fire");
  Bind();
  animator->SetFloat("Speed", 0.7f);
  animator->Play("Reload");
  auto vehicle = std::make_shared<AnimatorController>("Vehicle");
  // Both controllers declare Speed, so the 0.7 set under the first one can be read under the
  // second.
  vehicle->AddParameter("Speed", AnimatorControllerParameterType::Float);
  vehicle->AddState("Drive", 1.0f);
  animator->runtimeAnimatorController = vehicle;
  // The animator gave up its share when the new controller was assigned, so this drops the
  // fixture's share too. The frames that follow would expose a pointer still held to the old
  // states.
  ctl.reset();  // the old controller may go; nothing may point into it any more
  StepFrames(2);
  EXPECT_EQ(Current(), "Drive");
  EXPECT_FLOAT_EQ(animator->GetFloat("Speed"), 0.7f);
  // Taking the controller away is allowed and leaves the animator without layers.
  animator->runtimeAnimatorController = nullptr;
  StepFrames(1);
  EXPECT_EQ(animator->layerCount(), 0);
}

}  // namespace
