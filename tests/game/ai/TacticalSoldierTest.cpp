// The tactical-AI soldier in a small walled yard: sight cone and line of sight, hearing,
// awareness when hit, fighting from cover, squads and the idle behaviours.
#include <algorithm>
#include <string>
#include <vector>

#include "content/Builders.h"
#include "content/prefabs/Enemies.h"
#include "engine/anim/Animator.h"
#include "engine/nav/NavMesh.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/Rigidbody.h"
#include "game/ai/HealthPlacer.h"
#include "game/ai/SoldierHealth.h"
#include "game/ai/SoldierHitBox.h"
#include "game/ai/SquadMemberSetter.h"
#include "platform/tactical_ai/Soldier.h"
#include "platform/tactical_ai/SquadFollower.h"
#include "platform/tactical_ai/SquadLeader.h"
#include "tests/support/GameTest.h"

using namespace engine;
using tactical_ai::IdleBehaviour;
using tactical_ai::Soldier;
using tactical_ai::SoldierState;

namespace {

// Whatever soldiers shoot at: a standing capsule tagged "Player" that counts its damage.
class DamageSink : public Behaviour {
  ENGINE_COMPONENT(DamageSink, Behaviour)

 public:
  float taken = 0.0f;
  // Registering the operation under the string "Damage" lets a message sent by that name reach
  // this component, so the string has to match what the shooter sends.
  static void DeclareOperations(OperationBuilder<DamageSink>& ops) {
    ops.Add("Damage", &DamageSink::Damage);
  }
  void Damage(float amount) { taken += amount; }
};

// Each test starts from the same baked yard and adds its own targets and soldiers. Positions in
// the tests depend on the boxes laid out in SetUp, so moving a box changes what several of them
// prove.
class TacticalSoldierTest : public gametest::GameTest {
 protected:
  void SetUp() override {
    content::MakeFloor("Ground", {0, 0, 0}, 60, 60);
    // A tall wall that stops sight, and a waist-high crate to crouch behind.
    content::MakeBox("Wall", {0, 1.5f, 10}, {8, 3, 0.5f});
    // Boxes are placed by their centre: this one covers x -13.2 to -10.8 and z 6.8 to 9.2, with
    // its top at 1.2 m. The wall above covers x -4 to 4 and is 3 m high.
    content::MakeBox("Crate", {-12, 0.6f, 8}, {2.4f, 1.2f, 2.4f});
    // The bake comes after the boxes so that paths lead round them. An assertion stops the test
    // here, since nothing that walks would mean anything without a mesh.
    ASSERT_TRUE(NavMesh::Bake());
  }

  // The object's position is at its feet and the capsule's centre is 1 m above it. The sink is
  // returned rather than the object, so a test can read the damage taken and still reach the
  // object through it.
  DamageSink* Target(Vector3 at) {
    GameObject* go = GameObject::Create("Target");
    go->tag = "Player";
    go->AddComponent<tactical_ai::SightTarget>();
    go->transform()->SetPosition(at);
    auto* capsule = go->AddComponent<CapsuleCollider>();
    capsule->center = {0, 1, 0};
    capsule->radius = 0.4f;
    return go->AddComponent<DamageSink>();
  }

  // Places a soldier with no rotation, facing +z, which is why the tests call a negative z
  // "behind". The idle way is written to the instance after creation, so a test can still change
  // other settings before it steps a frame.
  Soldier* SpawnSoldier(Vector3 at, IdleBehaviour idle = IdleBehaviour::Stand,
                        int kind = content::kEnemyAssault) {
    GameObject* go = Instantiate(content::EnemyPrefab(kind), at, Quat::identity);
    auto* s = go->GetComponent<Soldier>();
    s->idleBehaviour = idle;
    return s;
  }

  // Steps whole frames and asks the predicate after each one, returning true at the first success
  // and false when time runs out. A predicate that returns false throughout turns this into a
  // sampler over a fixed time, which several tests use.
  template <class F>
  bool RunUntil(F&& done, float seconds) {
    // The cast drops a part frame. A time shorter than one frame gives no steps, and the result is
    // then false without the predicate being asked.
    const int frames = static_cast<int>(seconds / frameSeconds);
    for (int i = 0; i < frames; ++i) {
      StepFrames(1);
      if (done()) return true;
    }
    return false;
  }
};

TEST_F(TacticalSoldierTest, SeesOnlyWhatIsInItsConeInRangeAndInTheClear) {
  struct Case {
    const char* what;
    Vector3 target;
    float sightRange;
    bool sees;
  };
  // The first target is about 7.8 m away and short of the wall. The second is on a line straight
  // through it. The last is about 11.3 m away with no wall between, beyond its shortened range of
  // 10 m.
  const Case cases[] = {
      {"in front, in the open", {5, 0, 6}, 45, true},
      {"behind the wall", {0, 0, 16}, 45, false},
      {"behind its back", {0, 0, -8}, 45, false},
      {"out of range", {8, 0, 8}, 10, false},
  };
  for (const Case& c : cases) {
    DamageSink* target = Target(c.target);
    Soldier* s = SpawnSoldier({0, 0, 0});
    s->sightRange = c.sightRange;
    // Sight is given half a second of game time, so a negative case means the soldier had time to
    // look and still did not engage.
    AdvanceGameSeconds(0.5f);
    EXPECT_EQ(s->state() == SoldierState::Engage, c.sees) << c.what;
    EXPECT_EQ(s->target() == target->gameObject(), c.sees) << c.what;
    // Both go at once rather than at the end of a frame. A target left over from one case could be
    // seen by the next soldier and spoil a case that expects no sight.
    Object::DestroyImmediate(s->gameObject());
    Object::DestroyImmediate(target->gameObject());
  }
}

// What a soldier fights is what its enemy tags name, read afresh as tags change; another
// soldier of its own side in plain view is never a target.
TEST_F(TacticalSoldierTest, FightsWhatItsEnemyTagsNameAsTagsChange) {
  DamageSink* target = Target({3, 0, 6});
  // Target() has already tagged it "Player", so the tag is replaced before the soldiers exist and
  // no frame runs with the old one.
  target->gameObject()->tag = "Civilian";
  Soldier* s = SpawnSoldier({0, 0, 0});
  Soldier* comrade = SpawnSoldier({-2, 0, 5});
  AdvanceGameSeconds(0.5f);
  EXPECT_NE(s->state(), SoldierState::Engage);
  EXPECT_EQ(s->target(), nullptr);

  // Nothing but the tag changes here: the same two objects stand in the same places, so engaging
  // now can only come from the tag being read again.
  target->gameObject()->tag = "Player";
  AdvanceGameSeconds(0.5f);
  EXPECT_EQ(s->state(), SoldierState::Engage);
  EXPECT_EQ(s->target(), target->gameObject());
  EXPECT_NE(comrade->target(), s->gameObject());
  EXPECT_NE(s->target(), comrade->gameObject());
}

TEST_F(TacticalSoldierTest, HearsShotsNearbyAndTurnsOnWhoeverHurtsIt) {
  DamageSink* target = Target({0, 0, -8});  // behind it: unseen
  Soldier* near = SpawnSoldier({0, 0, 0});
  Soldier* far = SpawnSoldier({20, 0, -20});
  // The shot at (5, 0, 5) is about 29 m from this soldier, well outside 10 m, and about 7 m from
  // the near one.
  far->hearingRange = 10.0f;
  StepFrames(2);
  Soldier::ReportShot({5, 0, 5});
  // No frame is stepped after the report, so these checks also hold ReportShot to changing the
  // states within the call itself.
  EXPECT_EQ(near->state(), SoldierState::Investigate);
  EXPECT_EQ(far->state(), SoldierState::Idle);
  const Vector3 start = near->transform()->position();
  AdvanceGameSeconds(1.0f);
  EXPECT_GT(Vec3::Distance(near->transform()->position(), start), 1.0f) << "goes to look";

  // A hit from behind: it knows where the attacker is, turns round and fires back.
  far->GetComponent<SoldierHealth>()->Damage(10.0f);
  // The damage call carries only an amount and no attacker, yet the state and target must be right
  // as soon as it returns.
  EXPECT_EQ(far->state(), SoldierState::Engage);
  EXPECT_EQ(far->target(), target->gameObject());
  ASSERT_TRUE(RunUntil([&] { return target->taken > 0.0f; }, 15.0f));
}

TEST_F(TacticalSoldierTest, SearchesFromWhatItHeardNeverFromWhereTheUnseenPlayerIs) {
  // From the soldier's post the line to this target crosses the wall at about x = -1.25, inside
  // its span of -4 to 4, so sight is blocked. If the soldier drifted toward the target, it would
  // know something it had not sensed.
  Target({0, 0, 12});  // right behind the wall, and never heard
  const Vector3 home{-20, 0, -20};
  Soldier* s = SpawnSoldier(home, IdleBehaviour::Search);
  // The later shot is about 35.4 m from the post, so this range must stay above that for it to be
  // heard.
  s->hearingRange = 40.0f;
  s->searchRadius = 6.0f;
  float strayed = 0.0f;
  // That is 15 seconds of frames at 60 a second. The largest distance is kept over the whole time,
  // because a check of the final position alone could miss a trip out and back.
  for (int i = 0; i < 15 * 60; ++i) {
    StepFrames(1);
    strayed = std::max(strayed, Vec3::Distance(s->transform()->position(), home));
  }
  EXPECT_LT(strayed, 9.0f) << "keeps to its post";
  EXPECT_EQ(s->state(), SoldierState::Idle);

  // A shot heard: it looks there, then sweeps the ground around it.
  const Vector3 heard{15, 0, -15};
  Soldier::ReportShot(heard);
  EXPECT_EQ(s->state(), SoldierState::Investigate);
  // Enough time to walk some 35 m, look, and fall back to idle. Sampling starts only after this,
  // so the walk itself does not count as straying.
  AdvanceGameSeconds(25.0f);
  EXPECT_EQ(s->state(), SoldierState::Idle);
  float farthest = 0.0f;
  for (int i = 0; i < 10 * 60; ++i) {
    StepFrames(1);
    farthest = std::max(farthest, Vec3::Distance(s->transform()->position(), heard));
  }
  // The radius of 6 m plus 3 m of slack. The old post is about 35 m from the shot, so passing this
  // means the centre of the search has moved.
  EXPECT_LT(farthest, 9.0f) << "searches around the shot it heard";
}

TEST_F(TacticalSoldierTest, AnOpenFighterOutOfSightClosesInFromTheSide) {
  DamageSink* target = Target({0, 0, 20});  // behind the wall
  Soldier* s = SpawnSoldier({0, 0, -15});
  // The target is 35 m away. With 60 m of sight, distance is no obstacle and the wall alone hides
  // it.
  s->sightRange = 60.0f;
  StepFrames(2);
  s->GetComponent<SoldierHealth>()->Damage(1.0f);  // knows where the shooter is
  ASSERT_EQ(s->state(), SoldierState::Engage);
  float wide = 0.0f;
  ASSERT_TRUE(RunUntil(
      [&] {
        // The absolute value accepts either side, and the widest point is recorded up to and
        // including the frame in which the target comes into view.
        wide = std::max(wide, std::abs(s->transform()->position().x));
        return s->targetVisible();
      },
      20.0f));
  // The straight way round the wall passes its end at about 4.5 m.
  EXPECT_GT(wide, 6.0f) << "takes a side instead of the straight line";
  EXPECT_TRUE(RunUntil([&] { return target->taken > 0.0f; }, 15.0f));
}

TEST_F(TacticalSoldierTest, TacticalSoldierTakesCoverBehindTheCratePeeksAndFires) {
  DamageSink* target = Target({-12, 0, 24});
  Soldier* s = SpawnSoldier({-6, 0, 2});
  s->SetTacticalBehaviour();
  // The crate's centre is about 8.5 m from the soldier, inside this radius. The target stands at z
  // = 24 beyond the crate, so the sheltered side is the one with the lower z.
  s->coverSearchRadius = 10.0f;
  ASSERT_TRUE(RunUntil([&] { return s->inCover(); }, 12.0f))
      << "state " << static_cast<int>(s->state()) << " cover " << s->hasCover();
  const Vector3 cover = s->coverPoint();
  EXPECT_LT(cover.z, 8.0f) << "on the soldier's side of the crate";
  EXPECT_LT(std::abs(cover.x + 12.0f), 2.5f);

  bool crouched = false, peeked = false;
  // Starts above any real head height so that the first crouched sample replaces it. With no
  // crouched sample it stays at 10 and the height check fails as well.
  float headWhileCrouched = 10.0f;
  Transform* head = s->transform()->Find("Body/Head");
  ASSERT_NE(head, nullptr);
  // The result is dropped on purpose: the predicate returns false each time, so the full 8 seconds
  // are sampled and both crouching and peeking have time to occur.
  RunUntil(
      [&] {
        if (s->inCover() && s->crouching()) {
          crouched = true;
          headWhileCrouched = std::min(headWhileCrouched, head->position().y);
        }
        peeked |= s->inCover() && !s->crouching();
        return false;
      },
      8.0f);
  EXPECT_TRUE(crouched);
  EXPECT_TRUE(peeked);
  EXPECT_LT(headWhileCrouched, 1.2f) << "the crate hides the crouching head";
  EXPECT_GT(s->shotsFired(), 0);
  EXPECT_GT(target->taken, 0.0f);
  // A tactical soldier in the open, with nowhere to hide, still fights.
  Object::DestroyImmediate(s->gameObject());
  Soldier* open = SpawnSoldier({20, 0, 20});
  open->SetTacticalBehaviour();
  // The wall and the crate are both well over 3 m from this soldier, so the search has nothing to
  // find.
  open->coverSearchRadius = 3.0f;
  Target({20, 0, 30});
  EXPECT_TRUE(RunUntil([&] { return open->shotsFired() > 0; }, 8.0f));
  EXPECT_FALSE(open->hasCover());
}

// Gunfire that never stops, from a point the soldier cannot reach (the top of the crate): the
// look ends 20 s after it began and the soldier goes back to its idle way.
TEST_F(TacticalSoldierTest, ALookAtAPointEndsInTimeHoweverMuchGunfireRenewsIt) {
  Soldier* s = SpawnSoldier({-12, 0, 0});
  const Vector3 crateTop{-12, 1.2f, 8};
  s->Alert(crateTop);
  StepFrames(1);
  ASSERT_EQ(s->state(), SoldierState::Investigate);
  // Each pass lets a second go by and then renews the alert, so after 19 passes the look is 19 s
  // and one frame old while the latest alert is brand new.
  for (int second = 0; second < 19; ++second) {
    AdvanceGameSeconds(1.0f);
    s->Alert(crateTop);
  }
  EXPECT_EQ(s->state(), SoldierState::Investigate);
  // This takes the look to just over 20.2 s. The last alert is only 1.2 s old, so a timer
  // restarted by each alert would still be running and the state would still be Investigate.
  AdvanceGameSeconds(1.2f);
  EXPECT_EQ(s->state(), SoldierState::Idle);
}

TEST_F(TacticalSoldierTest, SquadFollowsItsLeaderInFormationAndSharesAlarms) {
  Soldier* leader = SpawnSoldier({-20, 0, -20}, IdleBehaviour::Stand);
  // The points are set now but have no effect while the leader stands; they come into use when its
  // idle way is switched to Patrol further down.
  leader->patrolPoints = {{-20, 0, -5}, {-5, 0, -20}};
  auto* captain = leader->gameObject()->AddComponent<tactical_ai::SquadLeader>();
  std::vector<Soldier*> members;
  GameObject* squad = GameObject::Create("Squad");
  // The setter's object stays inactive until its captain and members are filled in. Activating it
  // then does the enlisting, which the size check right after confirms.
  squad->SetActive(false);
  auto* setter = squad->AddComponent<SquadMemberSetter>();
  setter->captain = captain;
  for (Vector3 at : {Vector3(-24, 0, -22), Vector3(-16, 0, -24)}) {
    Soldier* m = SpawnSoldier(at);
    members.push_back(m);
    setter->squadMembers.push_back(m->gameObject()->AddComponent<tactical_ai::SquadFollower>());
  }
  squad->SetActive(true);
  ASSERT_EQ(captain->members.size(), 2u);

  AdvanceGameSeconds(6.0f);
  // Pairs member i with slot i, so it relies on the captain holding the followers in the order
  // they were pushed to the setter.
  auto offSlot = [&](std::size_t i) {
    return Vec3::Distance(members[i]->transform()->position(),
                          captain->SlotPosition(static_cast<int>(i)));
  };
  for (std::size_t i = 0; i < members.size(); ++i)
    EXPECT_LT(offSlot(i), 1.0f) << "member " << i;
  EXPECT_GT(
      Vec3::Distance(members[0]->transform()->position(), members[1]->transform()->position()),
      2.0f)
      << "the slots are apart";

  // On the move the squad comes along.
  leader->idleBehaviour = IdleBehaviour::Patrol;
  const Vector3 start0 = members[0]->transform()->position();
  AdvanceGameSeconds(8.0f);
  EXPECT_GT(Vec3::Distance(members[0]->transform()->position(), start0), 5.0f);
  for (std::size_t i = 0; i < members.size(); ++i)
    EXPECT_LT(offSlot(i), 5.0f) << "member " << i;

  // Only the second member hears it; the whole squad goes.
  leader->hearingRange = 0.1f;
  // With both ranges at 0.1 m, neither the leader nor the first member can hear a shot beside the
  // second one. All three states are read without a frame between, so the alarm must spread within
  // the report.
  members[0]->hearingRange = 0.1f;
  Soldier::ReportShot(members[1]->transform()->position() + Vector3(3, 0, 0));
  EXPECT_EQ(leader->state(), SoldierState::Investigate);
  EXPECT_EQ(members[0]->state(), SoldierState::Investigate);
  EXPECT_EQ(members[1]->state(), SoldierState::Investigate);
}

TEST_F(TacticalSoldierTest, IdleBehavioursPatrolWanderAndStand) {
  struct Case {
    IdleBehaviour idle;
    const char* what;
  };
  for (const Case c : {Case{IdleBehaviour::Patrol, "patrol"}, Case{IdleBehaviour::Wander, "wander"},
                       Case{IdleBehaviour::Stand, "stand"}}) {
    const Vector3 home{15, 0, -15};
    Soldier* s = SpawnSoldier(home, c.idle);
    // Every case gets the same points and radius, so the idle way alone accounts for the different
    // movement. Both points are 10 m from home, too far for a soldier that stays within its 5 m
    // wander radius.
    s->patrolPoints = {{15, 0, -5}, {25, 0, -15}};
    s->wanderRadius = 5.0f;
    // One entry for each patrol point, starting huge so that the first sample replaces it. Keeping
    // the minima apart makes a patrol that visits only one point fail.
    std::vector<float> closest(s->patrolPoints.size(), 1e9f);
    float farthest = 0.0f;
    RunUntil(
        [&] {
          const Vector3 p = s->transform()->position();
          for (std::size_t i = 0; i < closest.size(); ++i)
            closest[i] = std::min(closest[i], Vec3::Distance(p, s->patrolPoints[i]));
          farthest = std::max(farthest, Vec3::Distance(p, home));
          return false;
        },
        25.0f);
    EXPECT_EQ(s->state(), SoldierState::Idle) << c.what;
    if (c.idle == IdleBehaviour::Patrol) {
      for (float d : closest)
        EXPECT_LT(d, 1.0f) << "patrol reaches every point";
    } else if (c.idle == IdleBehaviour::Wander) {
      EXPECT_GT(farthest, 1.0f) << "wanders";
      EXPECT_LT(farthest, 5.0f + 1.0f) << "stays near home";
    } else {
      EXPECT_LT(farthest, 0.1f) << "stands";
    }
    Object::DestroyImmediate(s->gameObject());
  }
}

TEST_F(TacticalSoldierTest, HealthPlacerWiresEveryBoneAsAHitBoxOfItsSoldier) {
  GameObject* root = GameObject::Create("Rigged");
  // Kept inactive while the rig is put together, so that the placer finds the complete set of
  // bones when the root is activated.
  root->SetActive(false);
  auto* health = root->AddComponent<SoldierHealth>();
  auto* soldier = root->AddComponent<Soldier>();
  GameObject* model = content::MakeObject("Model", root->transform());
  auto* animator = model->AddComponent<Animator>();
  std::vector<GameObject*> bones;
  for (const char* name : {"Hips", "Spine", "Head"}) {
    GameObject* bone = content::MakeObject(name, model->transform());
    bone->AddComponent<BoxCollider>();
    bone->AddComponent<Rigidbody>();
    bones.push_back(bone);
  }
  // One bone already has a hit box of its own: it is kept, and pointed at this soldier.
  auto* own = bones[2]->AddComponent<SoldierHitBox>();
  // A multiplier unlike the usual one shows that the placer left this box's settings alone; the
  // final damage check depends on it.
  own->damageMultiplyer = 3.0f;
  root->AddComponent<HealthPlacer>();
  root->SetActive(true);

  EXPECT_EQ(health->animator.get(), animator);
  EXPECT_EQ(soldier->animator.get(), animator);
  ASSERT_EQ(health->rigidbodies.size(), 3u);
  EXPECT_EQ(health->colliders.size(), 3u);
  for (GameObject* bone : bones) {
    // Looked up by the base type, which also finds the SoldierHitBox added by hand to the third
    // bone.
    auto* box = bone->GetComponent<tactical_ai::HitBox>();
    ASSERT_NE(box, nullptr) << bone->name;
    EXPECT_EQ(box->health.get(), health) << bone->name;
    EXPECT_EQ(bone->tag, "HitBox") << bone->name;
    EXPECT_TRUE(bone->GetComponent<Rigidbody>()->isKinematic) << bone->name;
  }
  EXPECT_EQ(bones[2]->GetComponent<tactical_ai::HitBox>(), own);
  // The wired bones pass damage on, times their multiplier.
  const float before = health->health;
  // 10 points times the multiplier of 3 take 30 from the soldier's health, not from anything on
  // the bone.
  bones[2]->SendMessage("Damage", 10.0f);
  EXPECT_FLOAT_EQ(health->health, before - 30.0f);
}

}  // namespace
