// The game's own bot package: targets and detection, aim, movement rhythm, the gun, bullets,
// health, and arming at pickups; then a battle in the arena level.
#include <functional>
#include <map>

#include "content/Builders.h"
#include "content/prefabs/DrovaneBots.h"
#include "engine/anim/Animator.h"
#include "engine/nav/NavMeshAgent.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "game/ai/drovane/AIAnimator.h"
#include "game/ai/drovane/AI_Manager.h"
#include "game/ai/drovane/Alert.h"
#include "game/ai/drovane/BaseEnemy.h"
#include "game/ai/drovane/BulletsScript.h"
#include "game/ai/drovane/EnemyMovement.h"
#include "game/ai/drovane/GunManager.h"
#include "game/ai/drovane/HealthManager.h"
#include "game/ai/drovane/Inventrory.h"
#include "game/ai/drovane/TargetID.h"
#include "game/ai/drovane/TargetManager.h"
#include "game/ai/drovane/pickablethings.h"
#include "tests/support/GameTest.h"

using namespace engine;
using namespace DrovaneAI;

namespace {

class BotPackageTest : public gametest::GameTest {
 protected:
  // A flat yard with a manager; `extra` places what the test needs.
  void Yard(std::function<void()> extra, bool manager = true) {
    // The builder runs later, inside LoadScene, so it holds its own copies of both arguments. A
    // test may call Yard repeatedly, as the distance test does, and gets a freshly built yard each
    // time.
    rt().RegisterScene("BotYard", [extra, manager](Scene&) {
      content::MakeFloor("Ground", {0, 0, 0}, 80, 80);
      if (manager) content::MakeBotManager();
      extra();
    });
    LoadScene("BotYard");
  }
  // Static, so that the scene lambdas can call it without capturing the fixture. The defaults give
  // an armed bot of priority 0.
  static GameObject* Bot(const std::string& name, int group, int id, Vector3 at, float yaw,
                         bool armed = true, int priority = 0) {
    content::BotSpec spec;
    spec.name = name;
    spec.group = group;
    spec.id = id;
    spec.position = at;
    spec.yaw = yaw;
    spec.armed = armed;
    spec.priority = priority;
    return content::MakeBot(spec);
  }
  template <class T>
  static T* Of(const std::string& name) {
    // A missing object and a missing component both give null, so callers that dereference the
    // result directly count on the bot being there.
    GameObject* go = GameObject::Find(name);
    return go ? go->GetComponent<T>() : nullptr;
  }
};

TEST_F(BotPackageTest, AnArmedBotStandingOnItsWeaponArmsHalfASecondLater) {
  Yard([] { Bot("A", 1, 1, {0, 0, 0}, 0); });
  auto* gun = Of<GunManager>("A");
  ASSERT_NE(gun, nullptr);
  StepFrames(3);
  // Having the weapon and being able to fire are separate stages: the first comes within three
  // frames, the second only after about half a second, and the sweep is enabled by then too.
  EXPECT_TRUE(gun->HaveWeapon);
  EXPECT_FALSE(gun->CanFire);
  AdvanceGameSeconds(0.6f);
  EXPECT_TRUE(gun->CanFire);
  EXPECT_TRUE(Of<Alert>("A")->isEnabled);
  EXPECT_EQ(Of<Animator>("A")->GetInteger("Weapon"), 2);
}

}  // namespace

namespace {

TEST_F(BotPackageTest, DetectionPicksTheHighestPriorityOfAnotherGroupAndTheFirstOnATie) {
  // Mate and Twin have the highest priorities, 9 and 7, so they would win if group or identity
  // were ignored. That leaves Near and Far, tied at 2.
  Yard([] {
    Bot("A", 1, 1, {0, 0, 0}, 0);
    Bot("Mate", 1, 2, {0, 0, 6}, 0, false, 9);  // own group: never a target
    Bot("Near", 2, 3, {1, 0, 10}, 180, false, 2);
    Bot("Far", 2, 4, {-1, 0, 16}, 180, false, 2);
    Bot("Twin", 3, 1, {0, 0, 20}, 180, false, 7);  // own identity: never a target
  });
  AdvanceGameSeconds(0.7f);
  auto* alert = Of<Alert>("A");
  // Called by hand so that the sweep happens now and the checks do not depend on where the bot is
  // in its own rhythm.
  alert->Custom_Update();
  ASSERT_TRUE(alert->Target);
  EXPECT_EQ(alert->Target->gameObject()->name, "Near");
  EXPECT_EQ(alert->TargetList.size(), 2u);
  // The choice is also passed to the TargetManager, which is what turns the spine; the two must
  // agree after a successful sweep.
  EXPECT_EQ(Of<TargetManager>("A")->targetTransform.get(), alert->Target.get());
}

// What the sweep sees is what stands in it now: a target with a second shape is listed once, a
// bot that dies leaves its layer and the sweep at once, and one that comes in the same frame is
// seen.
TEST_F(BotPackageTest, TheSweepListsATargetOnceAndFollowsDeathsAndArrivals) {
  Yard([] {
    Bot("A", 1, 1, {0, 0, 0}, 0);
    GameObject* wide = Bot("Wide", 2, 3, {0, 0, 10}, 180, false, 2);
    // A second collider on the same bot. Counting shapes instead of targets would give a list of
    // three.
    wide->AddComponent<CapsuleCollider>()->radius = 0.6f;
    Bot("Other", 2, 4, {1, 0, 14}, 180, false, 1);
  });
  AdvanceGameSeconds(0.7f);
  auto* alert = Of<Alert>("A");
  alert->Custom_Update();
  ASSERT_EQ(alert->TargetList.size(), 2u);
  EXPECT_EQ(alert->Target->gameObject()->name, "Wide");
  HealthManager::SetLayerRecursively(GameObject::Find("Wide"), 0);  // as a death does
  alert->Custom_Update();
  ASSERT_EQ(alert->TargetList.size(), 1u);
  EXPECT_EQ(alert->Target->gameObject()->name, "Other");
  // No frame runs between creating this bot and the next sweep. Its priority of 5 beats the 1 of
  // Other, so it must become the target at once.
  Bot("Late", 2, 5, {-1, 0, 12}, 180, false, 5);
  alert->Custom_Update();
  EXPECT_EQ(alert->TargetList.size(), 2u);
  EXPECT_EQ(alert->Target->gameObject()->name, "Late");
}

TEST_F(BotPackageTest, ASweepOfOnlyFriendsClearsTheTargetButTheSpineKeepsItsLastOne) {
  Yard([] {
    Bot("A", 1, 1, {0, 0, 0}, 0);
    Bot("Mate", 1, 2, {0, 0, 8}, 0, false);
    Bot("Behind", 2, 3, {0, 0, -8}, 0, false);  // alive, out of the sweep
  });
  AdvanceGameSeconds(0.7f);
  auto* alert = Of<Alert>("A");
  auto* aim = Of<TargetManager>("A");
  // Set by hand because the sweep cannot reach a bot behind A. The sweep then meets only a
  // teammate and clears its own target, but it must not pass that null on to the aim.
  aim->SetTargetTransform(GameObject::Find("Behind")->transform());
  alert->Custom_Update();
  EXPECT_FALSE(alert->Target);
  EXPECT_EQ(aim->targetTransform->gameObject()->name, "Behind");
}

// Goals work the opposite way to detection: here the lowest number wins and groups do not matter.
// With priorities 5, 1 and 3 the answer goes from Low to Mid, and then to null.
TEST_F(BotPackageTest, GoalsGoToTheLowestPriorityOtherThanSelfAndSkipTheDestroyed) {
  Yard([] {
    Bot("A", 1, 1, {0, 0, 0}, 0, true, 5);
    Bot("Low", 2, 2, {10, 0, 0}, 0, false, 1);
    Bot("Mid", 1, 3, {-10, 0, 0}, 0, false, 3);
  });
  StepFrames(2);
  AI_Manager* manager = AI_Manager::inst.get();
  ASSERT_NE(manager, nullptr);
  TargetID* self = Of<TargetID>("A");
  EXPECT_EQ(manager->GetTargetlowPriority(self)->gameObject()->name, "Low");
  // Destruction needs the following frame to take effect, so each query comes after a step.
  Object::Destroy(GameObject::Find("Low"));
  StepFrames(1);
  EXPECT_EQ(manager->GetTargetlowPriority(self)->gameObject()->name, "Mid");  // a teammate too
  Object::Destroy(GameObject::Find("Mid"));
  StepFrames(1);
  EXPECT_EQ(manager->GetTargetlowPriority(self), nullptr);  // only itself is left
}

TEST_F(BotPackageTest, ASecondManagerGoesAndTheFirstStays) {
  Yard([] {});
  AI_Manager* first = AI_Manager::inst.get();
  // A Ref turns false once its object is destroyed, which is how the removal can be checked
  // without touching a dead pointer.
  Ref<GameObject> second = content::MakeBotManager();
  StepFrames(1);
  EXPECT_EQ(AI_Manager::inst.get(), first);
  EXPECT_FALSE(second);
}

TEST_F(BotPackageTest, WithoutAManagerBotsSayWhatIsMissingAndStandStill) {
  // The capture starts before the yard is loaded, so that messages written during loading are
  // caught as well.
  LogCapture log;
  Yard([] { Bot("A", 1, 1, {0, 0, 0}, 0); }, false);
  AdvanceGameSeconds(1.0f);
  EXPECT_TRUE(log.Contains("is not Configured!"));
  EXPECT_FALSE(Of<EnemyMovement>("A")->_Movetarget);
}

TEST_F(BotPackageTest, SpineAnglesAreResetPastTheirLimitNotClamped) {
  struct Case {
    float angle, expected;
  };
  // 45 is past the limit and gives 0, not 40, while 40 and -40 lie exactly on it and are kept. 350
  // is read as -10 and passes; 200 is out of range whichever way it is read.
  for (Case c : {Case{45, 0}, {-40, -40}, {40, 40}, {350, -10}, {200, 0}, {0, 0}})
    EXPECT_FLOAT_EQ(TargetManager::ResetIfTooHigh(c.angle, 40), c.expected) << c.angle;
}

TEST_F(BotPackageTest, AimingNeedsAGunThatCanFireAndStopsCloseOrReloading) {
  Yard([] {
    Bot("A", 1, 1, {0, 0, 0}, 0, false);
    Bot("B", 2, 2, {3, 0, 8}, 180, false);
  });
  StepFrames(2);
  auto* aim = Of<TargetManager>("A");
  auto* gun = Of<GunManager>("A");
  aim->Activate();
  EXPECT_FALSE(aim->isEnabled);  // unarmed: no effect
  // Set directly instead of going through a pickup, which leaves the ability to fire as the only
  // thing that changed between the two Activate calls.
  gun->CanFire = true;
  aim->Activate();
  EXPECT_TRUE(aim->isEnabled);
  Transform* spine = aim->spineBone.get();
  const Quaternion rest = spine->rotation();
  aim->SetTargetTransform(GameObject::Find("B")->transform());
  // Sixty updates within one frame, so the delta time is the same for each and the spine gets
  // close to its final angle without anything else in the scene moving.
  for (int i = 0; i < 60; ++i)
    aim->CustomLateUpdate();
  const float aimed = Quat::Angle(rest, spine->rotation());
  EXPECT_GT(aimed, 5.0f);  // turned toward B, off to the right
  gun->_isReloading = true;
  aim->CustomLateUpdate();
  // At 60 frames a second one step goes 10/60 of the way back, so a spine turned by 18 degrees
  // would be left at 15. The tolerance is half a degree.
  const float eased = Quat::Angle(rest, spine->rotation());
  // Back toward the pose at twice the aiming rate: 2 × 5 × dt of the way.
  EXPECT_NEAR(eased, aimed * (1.0f - 10.0f * Time::deltaTime()), 0.5f);
  gun->_isReloading = false;
  // Placed 0.9 m from the spine bone itself, not from the bot's feet, with reloading switched off
  // again so that closeness is the only reason left to ease back.
  GameObject::Find("B")->transform()->SetPosition(spine->position() + Vector3(0, 0, 0.9f));
  aim->CustomLateUpdate();
  EXPECT_LT(Quat::Angle(rest, spine->rotation()), eased);  // too close: easing back too
}

TEST_F(BotPackageTest, EngagementByDistanceBand) {
  // The band's limits, the distance to the target, and the expected Speed parameter and firing
  // flag.
  struct Case {
    float minD, maxD, distance, speed;
    bool firing;
  };
  const Case cases[] = {
      {0, 0, 5, 1, false},    // an unset band: always run at the target
      {5, 15, 20, 1, false},  // beyond: run forward, no fire
      {5, 15, 12, 0, true},   // inside: stand and fire
      {5, 15, 8, -1, true},   // too close: back off, firing as it was
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.distance);
    Yard([c] {
      Bot("A", 1, 1, {0, 0, 0}, 0, false);
      Bot("B", 2, 2, {0, 0, c.distance}, 180, false);
    });
    StepFrames(2);
    auto* hub = Of<BaseEnemy>("A");
    hub->minDistance = c.minD;
    hub->maxDistance = c.maxD;
    auto* gun = Of<GunManager>("A");
    gun->CanFire = true;
    // Raised before each case, so a false result shows the decision cleared it and a true one at 8
    // m shows that backing off left it alone.
    gun->_isFiring = true;  // the flag the back-off keeps
    Of<EnemyMovement>("A")->FaceToTarget(GameObject::Find("B")->transform());
    EXPECT_FLOAT_EQ(Of<Animator>("A")->GetFloat("Speed"), c.speed);
    EXPECT_EQ(gun->_isFiring, c.firing);
    // The pace is 4 times the direction, 4 forward and -4 back, but standing leaves it at 4
    // instead of setting it to zero.
    EXPECT_FLOAT_EQ(Of<EnemyMovement>("A")->_characterSpeed, c.speed == 0 ? 4.0f : 4.0f * c.speed);
  }
}

TEST_F(BotPackageTest, MovementDecidesWhenTheDelayIsStrictlyPassed) {
  // Long frames make the sum easy to follow: each update adds 0.2 s, giving 0.2, 0.4 and 0.6
  // against a delay of 0.5.
  frameSeconds = 0.2f;
  Yard([] { Bot("A", 1, 1, {0, 0, 0}, 0, false); });
  StepFrames(1);
  auto* move = Of<EnemyMovement>("A");
  move->currentDelay = 0.0f;
  move->Custom_Update();
  move->Custom_Update();
  EXPECT_NEAR(move->currentDelay, 0.4f, 1e-5f);
  move->Custom_Update();  // 0.6 > 0.5: a decision, and the timer starts over
  EXPECT_FLOAT_EQ(move->currentDelay, 0.0f);
  // There is no other bot in the yard to go for, so the decision comes out as idling.
  EXPECT_TRUE(move->Idle);
}

TEST_F(BotPackageTest, AnimationOperationsWriteTheirParameters) {
  Yard([] { Bot("A", 1, 1, {0, 0, 0}, 0, false); });
  StepFrames(1);
  auto* anim = Of<AIAnimator>("A");
  auto* animator = Of<Animator>("A");
  anim->Anims_Cover(true);
  EXPECT_TRUE(animator->GetBool("Crouch"));
  // Running at 0.3 sets the agent's speed to 1.2, that is 4 times 0.3. Standing then clears the
  // animator's Speed but not the agent's.
  anim->Anims_Run(0.3f);
  anim->Anims_Stand();
  EXPECT_FLOAT_EQ(animator->GetFloat("Speed"), 0.0f);
  EXPECT_NEAR(Of<NavMeshAgent>("A")->speed, 1.2f, 1e-5f);  // standing keeps the last pace
  anim->Anims_Reload(true);
  // The inverse kinematics are off for as long as the reload lasts and come back when it ends.
  EXPECT_FALSE(anim->ikActive);
  anim->Anims_Reload(false);
  EXPECT_TRUE(anim->ikActive);
}

TEST_F(BotPackageTest, TheGunFiresEveryTwentyFifthFrameAndReloadsThroughItsAnimation) {
  Yard([] {
    Bot("A", 1, 1, {0, 0, 0}, 0);
    Bot("Goal", 2, 2, {25, 0, -25}, 180, false);  // out of the line of fire
  });
  AdvanceGameSeconds(0.7f);
  auto* gun = Of<GunManager>("A");
  ASSERT_TRUE(gun->CanFire);
  auto* move = Of<EnemyMovement>("A");
  move->InitializedAI = false;  // hold it still; the gun still needs a live goal
  // With the sweep off and movement held, the goal assigned on the next line stays as it is, and
  // the flag written in the loop is the only firing order.
  Of<Alert>("A")->isEnabled = false;
  move->_Movetarget = GameObject::Find("Goal")->transform();
  gun->_isFiring = true;
  std::vector<int> shotFrames;
  for (int frame = 0; frame < 400 && shotFrames.size() < 11; ++frame) {
    const int before = gun->shotsFired;
    // Rewritten before every frame, so the gun is told to fire whenever it is not reloading and
    // other code cannot hold the flag down for long.
    gun->_isFiring = !gun->_isReloading;
    StepFrames(1);
    if (gun->shotsFired > before) shotFrames.push_back(frame);
  }
  ASSERT_GE(shotFrames.size(), 11u) << ::testing::PrintToString(shotFrames);
  // Counted in frames rather than seconds, so the spacing would not change with the frame length.
  EXPECT_EQ(shotFrames[1] - shotFrames[0], 25);
  // The eleventh shot waits for the reload: its animation's two events empty and refill.
  EXPECT_GT(shotFrames[10] - shotFrames[9], 60);
  // The loop stops at the eleventh shot, the first from a refilled magazine: ten rounds less one.
  EXPECT_EQ(gun->bulletsLeft, 9);
}

TEST_F(BotPackageTest, HitsCountDoubleAndTheSeventhKillsAndRetargetsTheKiller) {
  Yard([] {
    Bot("Shooter", 1, 1, {-20, 0, 0}, 0);
    Bot("Victim", 2, 2, {0, 0, 0}, 0, false);
  });
  StepFrames(2);
  auto* health = Of<HealthManager>("Victim");
  // A damage of 16 costs 32, so the first hit takes 200 down to 168. After six hits 8 points are
  // left and the bot lives; the seventh brings it to -24.
  bulletinfo hit{16.0f, Of<BaseEnemy>("Shooter")};
  GameObject::Find("Victim")->SendMessage("Damage", hit);
  EXPECT_FLOAT_EQ(health->Health, 168.0f);
  for (int i = 0; i < 5; ++i)
    health->Damage(hit);
  EXPECT_FALSE(health->dead);
  // Aimed at the victim just before the fatal hit, so that the empty target checked below can only
  // be the result of the death.
  Of<TargetManager>("Shooter")->SetTargetTransform(GameObject::Find("Victim")->transform());
  health->Damage(hit);
  EXPECT_FLOAT_EQ(health->Health, -24.0f);
  EXPECT_TRUE(health->dead);
  EXPECT_EQ(GameObject::Find("Victim")->layer, 0);
  EXPECT_FALSE(Of<TargetManager>("Shooter")->targetTransform);
  AdvanceGameSeconds(0.15f);
  EXPECT_EQ(GameObject::Find("Victim"), nullptr);
}

TEST_F(BotPackageTest, BulletsMarkWallsInFrontOfTheSurfaceAndExpire) {
  Yard([] {
    content::MakeBox("Wall", {0, 1.5f, 10}, {6, 3, 1});
    GameObject::Find("Wall")->tag = "Untagged";
  });
  Prefab mark("Mark", [] { return GameObject::Create("Mark"); });
  // Builds a throwaway prefab for each shot. Everything is captured by reference, which works
  // because both shots are fired while the test's locals are alive.
  auto fire = [&](Vector3 from, Vector3 dir) {
    Prefab round("Round", [&] {
      GameObject* go = GameObject::Create("Round");
      auto* b = go->AddComponent<BulletsScript>();
      b->speed = 60.0f;
      b->missEffect = mark;
      return go;
    });
    return Instantiate(round, from, Quat::LookRotation(dir));
  };
  Ref<GameObject> atWall = fire({0, 1.5f, 0}, {0, 0, 1});
  Ref<GameObject> intoSky = fire({0, 1.5f, 0}, {0, 1, 0});
  // The wall's near face is at z = 9.5, which a round at 60 m/s reaches in about 0.16 s. The mark
  // must sit 0.01 m in front of it so that it does not lie in the surface.
  AdvanceGameSeconds(0.25f);
  GameObject* m = GameObject::Find("Mark");
  ASSERT_NE(m, nullptr);
  EXPECT_NEAR(m->transform()->position().z, 9.5f - 0.01f, 1e-3f);
  AdvanceGameSeconds(0.5f);
  EXPECT_FALSE(atWall);
  EXPECT_TRUE(intoSky);
  // This brings the total to 3.15 s, just past the lifetime of a round that hits nothing.
  AdvanceGameSeconds(2.4f);
  EXPECT_FALSE(intoSky);  // three seconds and it is gone
}

TEST_F(BotPackageTest, APickupGoesToWhoeverTouchesItFirst) {
  Yard([] {
    Bot("Assigned", 1, 1, {-10, 0, 0}, 0, false);
    Bot("Passer", 2, 2, {8, 0, 0}, 0, false);
    content::MakeWeaponPickup("Crate", {0, 0, 0});
  });
  // Long enough for each bot to make a movement decision, which needs its delay to pass half a
  // second.
  AdvanceGameSeconds(0.6f);
  auto* assigned = Of<EnemyMovement>("Assigned");
  auto* passer = Of<EnemyMovement>("Passer");
  // The first to ask got the only pickup; the other stands with no goal.
  EnemyMovement* owner = assigned->_Movetarget ? assigned : passer;
  // Roles are worked out from who has a goal, so the test does not depend on which bot happened to
  // ask first.
  EnemyMovement* other = owner == assigned ? passer : assigned;
  ASSERT_TRUE(owner->_Movetarget);
  EXPECT_FALSE(other->_Movetarget);
  // The other walks over it first.
  other->InitializedAI = false;
  other->transform()->SetPosition({0, 1.2f, 0.5f});
  StepFrames(3);
  EXPECT_TRUE(other->GetComponent<GunManager>()->HaveWeapon);
  EXPECT_EQ(GameObject::Find("Crate"), nullptr);
  // The goal was the pickup itself, so when the passer takes it the owner is left without one.
  EXPECT_FALSE(owner->_Movetarget);
  AdvanceGameSeconds(0.6f);
  EXPECT_TRUE(other->GetComponent<GunManager>()->CanFire);
}

// Two groups of four in the arena fight to the end: every death once, killers move on, the
// unarmed arm themselves.
TEST_F(BotPackageTest, TwoGroupsOfFourFightToTheEndInTheArena) {
  // Set before the scene is loaded, so that it is built with these numbers.
  content::arenaOptions.bots = 8;
  content::arenaOptions.player = false;
  LoadScene(content::kArenaScene);
  // The Refs turn false as bots are destroyed, which lets the loop below skip those that are gone.
  std::vector<Ref<HealthManager>> all;
  for (auto* h : Object::FindObjectsOfType<HealthManager>())
    all.emplace_back(h);
  ASSERT_EQ(all.size(), 8u);
  int unarmedAtStart = 0;
  for (auto* g : Object::FindObjectsOfType<GunManager>())
    unarmedAtStart += GameObject::Find("Pickup_" + g->gameObject()->name) != nullptr;
  EXPECT_EQ(unarmedAtStart, 2);
  std::map<HealthManager*, int> deaths;
  // Indexed by group number, so slot 0 is not used. The starting values only need to be above zero
  // to let the loop begin; each frame counts afresh.
  int alive[3] = {4, 4, 4};
  for (int frame = 0; frame < 60 * 240 && alive[1] > 0 && alive[2] > 0; ++frame) {
    StepFrames(1);
    alive[1] = alive[2] = 0;
    for (auto& h : all) {
      if (!h) continue;
      if (h->dead) {
        // Counts the frames in which a dead bot is still present. The pointer serves only as a key
        // and is not followed once the bot is gone.
        ++deaths[h.get()];
        continue;
      }
      ++alive[h->GetComponent<TargetID>()->GroupID];
    }
  }
  EXPECT_TRUE(alive[1] == 0 || alive[2] == 0) << alive[1] << " vs " << alive[2];
  EXPECT_GE(deaths.size(), 4u);
  for (auto& [h, frames] : deaths)
    EXPECT_LE(frames, 7) << "a dead bot lingered";  // gone 0.1 s after its death
  int armed = 0;
  for (auto* g : Object::FindObjectsOfType<GunManager>())
    armed += g->CanFire;
  // One side is at zero when the fight is decided, so the larger count is the number of survivors.
  // Each of them must be able to fire, including any that began without a weapon.
  EXPECT_EQ(armed, std::max(alive[1], alive[2]));
}

}  // namespace
