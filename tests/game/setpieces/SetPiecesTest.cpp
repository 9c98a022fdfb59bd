// The set pieces' rules on small fixtures: the level trigger volumes, the bobbing mover, the
// skydiver's canopy and camera, the plane groups, the decorative planes, the altitude read-out
// and a vehicle's run-over speed.
#include <cmath>
#include <numbers>

#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIAutomation.h"
#include "game/session/AmbientScripts.h"
#include "game/session/TriggerScripts.h"
#include "game/setpieces/CarScriptThings.h"
#include "game/setpieces/ControlSwitcher.h"
#include "game/setpieces/DummyPlaneMove.h"
#include "game/setpieces/FreelookCam_.h"
#include "game/setpieces/HeightDropCountDown_Script.h"
#include "game/setpieces/PlaneSpawner.h"
#include "game/setpieces/SkyDiveController.h"
#include "platform/tween/Tween.h"
#include "platform/vehicle/CarController.h"
#include "tests/support/EngineTest.h"

using namespace engine;

namespace {

class SetPiecesTest : public enginetest::EngineTest {
 protected:
  GameObject* Make(const std::string& name, const std::string& tag = "Untagged") {
    auto* go = GameObject::Create(name);
    go->tag = tag;
    return go;
  }
  // The collider is handed straight to OnTriggerEnter, so no physics step or overlap is needed.
  // Each call makes a new object, which a volume sees as a new visitor.
  Collider* Toucher(const std::string& tag) {
    GameObject* go = Make("Toucher_" + tag, tag);
    return go->AddComponent<BoxCollider>();
  }
};

// A "Damage" receiver that keeps what it was sent.
class DamageProbe : public Behaviour {
  ENGINE_COMPONENT(DamageProbe, Behaviour)

 public:
  // The method is registered under the name Damage, which is how a sender that knows only the
  // operation's name reaches it.
  static void DeclareOperations(OperationBuilder<DamageProbe>& ops) {
    ops.Add("Damage", &DamageProbe::Damage);
  }
  void Damage(float amount) {
    // Calls are counted apart from the amount, because last also holds 0 when nothing was sent.
    ++calls;
    last = amount;
  }
  int calls = 0;
  float last = 0.0f;
};

TEST_F(SetPiecesTest, TriggerVolumesFireOnceAndOnlyForThePlayer) {
  struct Case {
    const char* name;
    // Builds the volume acting on `target` and returns it.
    std::function<Behaviour*(GameObject* self, GameObject* target)> make;
    bool targetOnAfter;  // the target's state once the player walked in
    bool selfOnAfter;
  };
  // The first volume switches off its own object and leaves the target on. The other two switch
  // off the target and stay on themselves, so both states are checked in every case.
  const Case cases[] = {
      {"DisableObjOnTriggerScript",
       [](GameObject* self, GameObject*) {
         return self->AddComponent<DisableObjOnTriggerScript>();
       },
       true, false},
      {"ObjectEnableOnTriggerScript (off)",
       [](GameObject* self, GameObject* target) {
         auto* c = self->AddComponent<ObjectEnableOnTriggerScript>();
         c->objectToEnable = {target, nullptr};  // an empty entry is skipped
         c->toSet = false;
         return c;
       },
       false, true},
      {"TriggerPopUpOnTriggerScript",
       [](GameObject* self, GameObject* target) {
         auto* c = self->AddComponent<TriggerPopUpOnTriggerScript>();
         c->objToDisable = {target};
         return c;
       },
       false, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    GameObject* self = Make("Volume");
    GameObject* target = Make("Target");
    Behaviour* volume = c.make(self, target);
    // These visitors must neither switch anything nor use up the volume's single firing, since the
    // player who comes after them still has to set it off.
    for (const char* tag : {"Enemy", "HitBox", "Untagged"}) {
      volume->OnTriggerEnter(Toucher(tag));
      EXPECT_TRUE(target->activeSelf()) << tag;
      EXPECT_TRUE(self->activeSelf()) << tag;
    }
    Collider* player = Toucher("Player");
    volume->OnTriggerEnter(player);
    EXPECT_EQ(target->activeSelf(), c.targetOnAfter);
    EXPECT_EQ(self->activeSelf(), c.selfOnAfter);
    // Put back as it was: a second walk-in changes nothing.
    target->SetActive(true);
    self->SetActive(true);
    // Both objects are on again, so a second firing would switch one of them off and be seen.
    volume->OnTriggerEnter(player);
    EXPECT_TRUE(target->activeSelf());
    EXPECT_TRUE(self->activeSelf());
  }
}

TEST_F(SetPiecesTest, ObjectMoverBobsOneUnitEachWayOverTwoPiSeconds) {
  GameObject* go = Make("Buoy");
  go->transform()->SetPosition({0, 5, 0});
  auto* mover = go->AddComponent<ObjectMover>();
  mover->mainDir = {0, 1, 0};
  StepFrames(1);  // starts: the start height is taken
  // The clock is read after the start height has been taken, so the loop below covers a full
  // period counted from that frame.
  const double t0 = Time::time();
  float lowest = 5.0f, highest = 5.0f;
  const double period = 2.0 * std::numbers::pi;
  while (Time::time() - t0 < period) {
    StepFrames(1);
    lowest = std::min(lowest, go->transform()->position().y);
    highest = std::max(highest, go->transform()->position().y);
  }
  // A sine is nearly flat at its turning points, so frame samples come within 0.001 of 6 and 4.
  // Through the middle it moves fastest, about one unit a second, which is why the last check
  // allows 0.02.
  EXPECT_NEAR(highest, 6.0f, 1e-3f);
  EXPECT_NEAR(lowest, 4.0f, 1e-3f);
  // One period on it stands where it started, within a frame's worth of motion.
  EXPECT_NEAR(go->transform()->position().y, 5.0f, 0.02f);
}

struct Diver {
  SkyDiveController* dive;
  FreelookCam_* cam;
  GameObject* button;
};

class SkydiveTest : public SetPiecesTest {
 protected:
  Diver MakeDiver(float timef = 1.0f) {
    GameObject* camObj = Make("Cam");
    auto* cam = camObj->AddComponent<FreelookCam_>();
    GameObject* button = Make("ParachuteBtn");
    // The button starts hidden, so finding it shown later means that the diver's OnEnable switched
    // it on.
    button->SetActive(false);
    // The diver is active when the component is added, before its camera, button and timef are
    // set. OnEnable is therefore called by hand once they are in place.
    auto* dive = Make("Diver")->AddComponent<SkyDiveController>();
    dive->PlayerCamera = cam;
    dive->ParachuteBTN = button;
    dive->timef = timef;
    button->AddComponent<Button>()->onClick.AddListener([dive] { dive->OpenParachute(); });
    dive->OnEnable();  // shown with its button, as at the jump
    StepFrames(1);
    return {dive, cam, button};
  }
};

TEST_F(SkydiveTest, TheCanopyOpensOnceByTriggerButtonOrKey) {
  enum Way { Trigger, ButtonClick, Key };
  auto open = [&](Diver& d, Way way) {
    switch (way) {
      case Trigger:
        d.dive->OnTriggerEnter(Toucher("openparachute"));
        break;
      case ButtonClick:
        UIAutomation::Click("ParachuteBtn");
        break;
      case Key:
        // The key is held for one frame and then released, so the following steps do not see it as
        // still pressed.
        rt().input().SetKey(KeyCode::Space, true);
        StepFrames(1);
        rt().input().SetKey(KeyCode::Space, false);
        break;
    }
    StepFrames(1);
  };
  // Each way gets its turn as the first one on a fresh diver, and afterwards all three are tried
  // again on the canopy that is already open.
  for (Way first : {Trigger, ButtonClick, Key}) {
    SCOPED_TRACE(first);
    Diver d = MakeDiver();
    EXPECT_TRUE(d.button->activeSelf());
    open(d, first);
    EXPECT_TRUE(d.dive->ParachuteOpened);
    EXPECT_TRUE(d.dive->once);
    EXPECT_FALSE(d.button->activeSelf());
    EXPECT_FLOAT_EQ(d.dive->PlayerMoveSpeed, 1.0f);
    for (Way again : {Trigger, ButtonClick, Key})
      open(d, again);
    EXPECT_FLOAT_EQ(d.dive->PlayerMoveSpeed, 1.0f) << "opened a second time";
    // The old set is switched off before the next pass. The button is found by its name, which the
    // next one shares, and Space is not addressed to one diver.
    d.dive->gameObject()->SetActive(false);
    d.button->SetActive(false);
    d.cam->gameObject()->SetActive(false);
  }
}

TEST_F(SkydiveTest, TheLandingVolumeActsOnlyUnderTheCanopy) {
  Diver d = MakeDiver();
  int landed = 0;
  d.dive->OnPlayerLandInvke.AddListener([&landed] { ++landed; });
  d.dive->OnTriggerEnter(Toucher("landing"));  // in free fall: nothing
  // Three seconds is longer than the two-second landing delay, so a landing wrongly begun in free
  // fall would have been counted by now.
  AdvanceGameSeconds(3.0f);
  EXPECT_EQ(landed, 0);
  d.dive->OpenParachute();
  d.dive->OnTriggerEnter(Toucher("landing"));
  // The flag that opening set is cleared as soon as the volume is touched, before the landing
  // event is due.
  EXPECT_FALSE(d.dive->once);
  // 1.9 s is just short of the delay and 0.2 s more makes 2.1 s, so the event has to come between
  // the two, about 2 s after the touch.
  AdvanceGameSeconds(1.9f);
  EXPECT_EQ(landed, 0);
  AdvanceGameSeconds(0.2f);
  EXPECT_EQ(landed, 1);
  d.dive->OnTriggerEnter(Toucher("landing"));  // landed already
  AdvanceGameSeconds(3.0f);
  EXPECT_EQ(landed, 1);
}

TEST_F(SkydiveTest, CameraDistanceFollowsTheBlendFactor) {
  struct Case {
    float timef, distance;
    bool keepsSetting;
  };
  // The distance goes from 8 to 12 by the factor: 0.5 gives 8 + 0.5 * 4 = 10, and 3.0 counts as 1
  // and gives 12. At 0.5 the blend never arrives, so it keeps writing 10 over the 0 set below; a
  // finished blend leaves that 0 alone.
  for (Case c : {Case{1.0f, 12.0f, false}, Case{0.5f, 10.0f, true}, Case{3.0f, 12.0f, false}}) {
    SCOPED_TRACE(c.timef);
    Diver d = MakeDiver(c.timef);
    EXPECT_FLOAT_EQ(d.cam->distance, 8.0f);
    d.dive->OpenParachute();
    StepFrames(3);
    EXPECT_FLOAT_EQ(d.cam->distance, c.distance);
    // A change that never finishes sets its distance again every frame.
    d.cam->distance = 0.0f;
    StepFrames(1);
    EXPECT_FLOAT_EQ(d.cam->distance, c.keepsSetting ? c.distance : 0.0f);
    d.dive->gameObject()->SetActive(false);
    d.cam->gameObject()->SetActive(false);
  }
}

TEST_F(SetPiecesTest, PlaneGroupsShowInTurnAndTheStoredIndexComesBackToZero) {
  struct Visit {
    int stored, shown, next;
  };
  // The groups do not come in the order of the stored number: 0 shows group 1, 1 shows group 0 and
  // 2 shows group 2. After 2 the index returns to 0, and a stored 7 is treated the same way.
  const Visit visits[] = {{0, 1, 1}, {1, 0, 2}, {2, 2, 0}, {7, 2, 0}};
  for (const Visit& v : visits) {
    SCOPED_TRACE(v.stored);
    PlayerPrefs::SetInt("planeSpawn", v.stored);
    GameObject* groups[3];
    GameObject* holder = Make("Spawner");
    // The spawner has to be inactive while its lists are filled, because the stored index is read
    // and the groups switched when it is created by the activation below.
    holder->SetActive(false);
    auto* spawner = holder->AddComponent<PlaneSpawner>();
    for (int g = 0; g < 3; ++g)
      groups[g] = Make("Group" + std::to_string(g));
    spawner->Plane_0 = {groups[0], nullptr};
    spawner->Plane_1 = {groups[1]};
    spawner->Plane_2 = {groups[2]};
    holder->SetActive(true);  // created: reads the store
    for (int g = 0; g < 3; ++g)
      EXPECT_EQ(groups[g]->activeSelf(), g == v.shown) << "group " << g;
    EXPECT_EQ(PlayerPrefs::GetInt("planeSpawn"), v.next);
  }
}

TEST_F(SetPiecesTest, ADecorativePlaneWithOneStartAndEndWaitsBetweenFlights) {
  GameObject* plane = Make("Jet");
  plane->SetActive(false);
  auto* route = Make("Route")->AddComponent<DummyPlaneMove>();
  Transform* point = Make("Point")->transform();
  point->SetPosition({10, 100, 10});
  route->PlaneObj = plane;
  // One entry in each list leaves no choice of route, and using the same point for both gives a
  // flight of no length, which ends on the frame it begins.
  route->StartPoints = {point};
  route->EndPoints = {point};
  StepFrames(1);
  AdvanceGameSeconds(0.2f);
  StepFrames(1);
  // It flew, reached its end on its first frame and hid again, and the next flight waits.
  EXPECT_TRUE(route->endReached);
  EXPECT_FALSE(route->isMoving);
  EXPECT_FALSE(plane->activeSelf());
  // The next flight is a pending timed call, so the hidden plane is waiting and has not stopped
  // for good.
  EXPECT_TRUE(route->IsInvoking("StartMove"));
  EXPECT_EQ(plane->transform()->position(), Vector3(10, 100, 10));
  AdvanceGameSeconds(0.25f);
  EXPECT_TRUE(route->endReached);  // and again
}

TEST_F(SetPiecesTest, TheAltitudeReadOutStopsAtZero) {
  GameObject* go = Make("Altitude");
  auto* text = go->AddComponent<Text>();
  auto* counter = go->AddComponent<HeightDropCountDown_Script>();
  counter->HeightTextToShow = text;
  counter->StartValue = 12;
  StepFrames(1);
  EXPECT_EQ(text->text, "12");
  counter->StartCounter();
  std::vector<std::string> shown;
  for (int i = 0; i < 60; ++i) {
    StepFrames(1);
    // Only a changed text is recorded, so the list holds the steps and not one entry a frame. The
    // empty check has to come first, as back() on an empty vector is undefined.
    if (shown.empty() || shown.back() != text->text) shown.push_back(text->text);
  }
  // The count falls by 5 at a time: 12, 7, 2. The next step would give -3 and is held at 0, where
  // the text stays for the remaining frames.
  EXPECT_EQ(shown, (std::vector<std::string>{"12", "7", "2", "0"}));
}

TEST_F(SetPiecesTest, ARunOverKillsOnlyAboveTwentyAndOnlyHitBoxes) {
  struct Case {
    float speed;
    const char* tag;
    int damageCalls;
  };
  // The limit itself does not kill: 20 sends nothing and 20.01 does. At 60 a Headshot collider is
  // still ignored, so the speed alone is not enough.
  const Case cases[] = {
      {20.0f, "HitBox", 0},   {20.01f, "HitBox", 1}, {60.0f, "HitBox", 1},
      {60.0f, "Headshot", 0}, {0.0f, "HitBox", 0},
  };
  GameObject* car = Make("Car");
  car->AddComponent<Rigidbody>();
  auto* controller = car->AddComponent<vehicle::CarController>();
  auto* things = car->AddComponent<CarScriptThings>();
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.speed) + " " + c.tag);
    GameObject* soldier = Make("Soldier");
    auto* probe = soldier->AddComponent<DamageProbe>();
    GameObject* bone = Make("Bone", c.tag);
    // The probe sits on the soldier and the collider on its child, so the damage has to travel
    // from the bone that was hit up to its parent.
    bone->transform()->SetParent(soldier->transform());
    auto* box = bone->AddComponent<BoxCollider>();
    // The speed is written straight into the controller, so the car need not move and the exact
    // limit can be tried.
    controller->speed = c.speed;
    things->OnTriggerEnter(box);
    EXPECT_EQ(probe->calls, c.damageCalls);
    if (c.damageCalls) {
      EXPECT_FLOAT_EQ(probe->last, 5000.0f);
    }
  }
}

TEST_F(SetPiecesTest, TweensEaseToTheirEndAndGoWithTheirObject) {
  GameObject* go = Make("Mover");
  int done = 0;
  // The false keeps this tween on game time. At a linear 10 units a second it is at 5 after half a
  // second, and the 0.2 allowed is 0.02 s of motion.
  tween::Move(go, {10, 0, 0}, 1.0f, {tween::Ease::Linear, false, [&done] { ++done; }});
  AdvanceGameSeconds(0.5f);
  EXPECT_NEAR(go->transform()->position().x, 5.0f, 0.2f);
  // On real time the tween runs through a pause.
  GameObject* other = Make("Turner");
  tween::Scale(other, {2, 2, 2}, 0.5f, {tween::kDefaultEase, true, nullptr});
  // Stopping game time holds the move at its middle while the scale tween, which takes 0.5 s of
  // real time, finishes within 0.6 s.
  Time::SetTimeScale(0.0f);
  AdvanceRealSeconds(0.6f);
  EXPECT_FLOAT_EQ(other->transform()->localScale().x, 2.0f);
  Time::SetTimeScale(1.0f);
  // The 0.5 s run before the pause and these 0.6 s make 1.1 s, past the move's one second. Its
  // callback must have run once, and the tween must no longer be listed.
  AdvanceGameSeconds(0.6f);
  EXPECT_FLOAT_EQ(go->transform()->position().x, 10.0f);
  EXPECT_EQ(done, 1);
  EXPECT_FALSE(tween::IsTweening(go));
  // The curves: from 0 to 1, the default one ahead of linear at the middle.
  for (tween::Ease e : {tween::Ease::Linear, tween::Ease::OutQuad, tween::Ease::InOutCubic,
                        tween::Ease::OutBounce}) {
    EXPECT_NEAR(tween::Evaluate(e, 0.0f), 0.0f, 1e-4f);
    EXPECT_NEAR(tween::Evaluate(e, 1.0f), 1.0f, 1e-4f);
  }
  EXPECT_GT(tween::Evaluate(tween::kDefaultEase, 0.5f), 0.5f);
}

}  // namespace
