// The set pieces in the real Env_2: the drop from the plane into the on-foot mission and its
// win, driving the jeep through a soldier and getting out, a vehicle wrecked under its driver,
// and the navigation coverage of the landing area.
#include <memory>
#include <set>

#include "apps/autopilot/Autopilot.h"
#include "engine/audio/AudioSource.h"
#include "engine/nav/NavMesh.h"
#include "engine/nav/NavMeshAgent.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Camera.h"
#include "engine/render/MeshRenderer.h"
#include "engine/ui/Image.h"
#include "engine/ui/UIAutomation.h"
#include "game/frontend/SoundManagerScript.h"
#include "game/profile/MMDataPersistenceHolderScript.h"
#include "game/session/AnimationEventScripts.h"
#include "game/session/EnemySpawner.h"
#include "game/session/EpisodeDataSpawner.h"
#include "game/session/EpisodeModeHandler.h"
#include "game/session/GP_UIManagerScript.h"
#include "game/session/GameManagerScript.h"
#include "game/session/TriggerScripts.h"
#include "game/setpieces/CarScriptThings.h"
#include "game/setpieces/ControlSwitcher.h"
#include "game/setpieces/PlaneMove.h"
#include "game/setpieces/SkyDiveController.h"
#include "game/weapons/raycastfire.h"
#include "platform/hud_markers/HudNavigation.h"
#include "platform/tactical_ai/Health.h"
#include "platform/tactical_ai/Soldier.h"
#include "platform/vehicle/CarController.h"
#include "tests/support/Combat.h"
#include "tests/support/GameTest.h"

using namespace engine;

namespace {

// Plays the second gameplay scene as a player would and checks what the session, the vehicles, the
// props and the screen show after each step. Each test calls EnterEnv2 first, which loads the
// scene and fills the pointers the other helpers use. Tests that begin on foot then wait out the
// plane, the dive and the landing, because the player object stays inactive until the skydiver is
// down. From there the player is teleported into trigger volumes, frames are stepped so the
// triggers can answer, and the results are read back by object path.
class SetPiecesScenarioTest : public gametest::GameTest {
 protected:
  // Goes through the main menu because the mode is chosen on the persistence holder before the
  // gameplay scene loads. The single frame after each load lets the new scene's objects run once
  // before they are read.
  void EnterEnv2() {
    LoadScene(content::kMainMenuScene);
    StepFrames(1);
    MMDataPersistenceHolderScript::Instance->selectedMode = 0;
    LoadScene(content::kGameplayScenes[1]);
    StepFrames(1);
    session = GameManagerScript::Instance.get();
    ASSERT_NE(session, nullptr);
    // The true argument includes inactive children, which is needed here because the player is
    // still switched off while the plane flies.
    shot = session->player->GetComponentInChildren<raycastfire>(true);
    plane = Find("Drop/TransportPlane")->GetComponent<PlaneMove>();
    dive = Find("Drop/Skydiver")->GetComponent<SkyDiveController>();
  }
  // A missing object is recorded as a failure under its path, but null is still returned and the
  // test goes on. Callers that dereference the result at once therefore depend on the path being
  // in the scene.
  GameObject* Find(const std::string& path) {
    GameObject* go = UIAutomation::FindAny(path);
    EXPECT_NE(go, nullptr) << path;
    return go;
  }
  // A missing object counts as not shown, so a false result covers one that is gone as well as one
  // that is inactive or sits under an inactive parent.
  bool Shown(const std::string& path) {
    GameObject* go = UIAutomation::FindAny(path);
    return go && go->activeInHierarchy();
  }
  // Tests the condition before stepping, so one that already holds returns true without advancing
  // a frame. The limit is measured in game time, not in frames or real seconds.
  template <class F>
  bool StepUntil(F done, float gameSeconds) {
    const double until = rt().time().time + gameSeconds;
    while (!done()) {
      if (rt().time().time > until) return false;
      StepFrames(1);
    }
    return true;
  }
  // The whole drop, as nobody touches anything: the jump point, the canopy's height, the ground.
  void RideTheDrop() {
    // The stages are awaited in the order they happen, each with its own limit, so a drop that
    // stalls fails at the stage where it stopped.
    ASSERT_TRUE(StepUntil([&] { return plane->Jumped; }, 30.0f));
    ASSERT_TRUE(StepUntil([&] { return dive->ParachuteOpened; }, 40.0f));
    ASSERT_TRUE(StepUntil([&] { return session->player->activeSelf(); }, 40.0f));
  }
  // The player standing at the object at `path` (in a trigger volume, say).
  void StandAt(const std::string& path, Vector3 offset = {0, 0, 0}) {
    GameObject* at = GameObject::Create("StandHere");
    // Multiplying by (1, 0, 1) drops the object's height, and 0.1 is added back so the player
    // starts just above the ground. An object at (4, 3, 7) with no offset puts the player at (4,
    // 0.1, 7).
    at->transform()->SetPosition(Find(path)->transform()->position() * Vector3(1, 0, 1) + offset +
                                 Vector3(0, 0.1f, 0));
    session->ResetPlayerFPSPosition(at->transform());
    // The teleport alone proves nothing: these frames give the volume at the new place time to
    // notice the player before the caller checks the outcome.
    StepFrames(5);
  }
  // Beside a parked dummy, inside its approach volume.
  void WalkUpTo(const std::string& dummy, int frames = 5) {
    Transform* spot = Find(dummy)->transform();
    GameObject* at = GameObject::Create("WalkUp");
    // The offset is turned by the dummy's own rotation, so the player lands 2.4 to its side
    // whichever way it is parked. An unrotated dummy at (10, 0, 5) gives (12.4, 0.1, 5).
    at->transform()->SetPosition(spot->position() + spot->rotation() * Vector3(2.4f, 0.1f, 0));
    session->ResetPlayerFPSPosition(at->transform());
    StepFrames(frames);
  }

  // Borrowed from the loaded scene and not owned here. They are null until EnterEnv2 has run and
  // must not be used after another scene replaces this one.
  GameManagerScript* session = nullptr;
  raycastfire* shot = nullptr;
  PlaneMove* plane = nullptr;
  SkyDiveController* dive = nullptr;
};

// Follows one mission from the plane to the results screen, checking at each handover that the
// next camera, body or button has come on and the previous one has gone.
TEST_F(SetPiecesScenarioTest, PlaneJumpParachuteLandingThenTheMissionIsWon) {
  EnterEnv2();
  AdvanceGameSeconds(1.0f);
  EXPECT_FALSE(session->player->activeSelf()) << "on foot before the drop";
  EXPECT_TRUE(Shown("Drop/TransportPlane/PlaneCamera"));
  ASSERT_TRUE(StepUntil([&] { return plane->Jumped; }, 30.0f));
  EXPECT_FALSE(Shown("Drop/TransportPlane/PlaneCamera"));
  EXPECT_TRUE(Shown("Drop/Skydiver"));
  EXPECT_TRUE(Shown("Drop/SkydiveCamera"));
  EXPECT_TRUE(Shown("GameplayCanvas/ParachuteBtn"));
  EXPECT_FALSE(Shown("Vehicles"));
  // Taken at the moment of the jump, so the check below measures the free fall itself: after a
  // jump at 300 the canopy has to open below 250.
  const float jumpHeight = dive->transform()->position().y;
  ASSERT_TRUE(StepUntil([&] { return dive->ParachuteOpened; }, 40.0f));
  EXPECT_LT(dive->transform()->position().y, jumpHeight - 50.0f);
  EXPECT_FALSE(Shown("GameplayCanvas/ParachuteBtn"));
  // The altitude read-out counts down and never shows a negative number.
  const std::string altitude = UIAutomation::ReadText("GameplayCanvas/Altitude");
  EXPECT_FALSE(altitude.empty());
  EXPECT_NE(altitude.front(), '-');
  EXPECT_TRUE(gametest::LivingSoldiers().empty()) << "the first wave waits for the landing";
  // The vehicles are hidden during the drop and woken by the landing, so their appearance serves
  // as the moment of touchdown from which the two seconds are counted.
  ASSERT_TRUE(StepUntil([&] { return Shown("Vehicles"); }, 40.0f));
  // Two seconds after touching down the player takes over where the skydiver stood.
  const Vector3 landedAt = dive->transform()->position();
  EXPECT_FALSE(session->player->activeSelf());
  // The two waits bracket the handover: at 1.9 s the player must still be off, and at 2.1 s it
  // must be on.
  AdvanceGameSeconds(1.9f);
  EXPECT_FALSE(session->player->activeSelf());
  AdvanceGameSeconds(0.2f);
  ASSERT_TRUE(session->player->activeSelf());
  EXPECT_FALSE(Shown("Drop/Skydiver"));
  EXPECT_LT(Vec3::Distance(session->player->transform()->position(), landedAt), 2.0f);

  // The on-foot mission: its waves come in and it is won at the last kill.
  const int total = session->totalInLevelEnemy;
  // With a total of zero the loop below would not run at all, and the mission would seem to be won
  // without a kill.
  ASSERT_GT(total, 0);
  int killed = 0;
  while (killed < total) {
    // Soldiers arrive in waves, so the field can be empty between kills. The wait bridges that
    // gap, and its limit turns a wave that never comes into a failure giving the count so far.
    ASSERT_TRUE(StepUntil([] { return !gametest::LivingSoldiers().empty(); }, 60.0f))
        << "the mission stalled at " << killed << " kills";
    // A soldier that has just appeared needs a few frames to take its place in the world before it
    // can be shot. The list is read again afterwards, so the target is one still alive now.
    StepFrames(10);
    tactical_ai::Soldier* next = gametest::LivingSoldiers().front();
    ASSERT_TRUE(gametest::KillSoldier(shot, next));
    ++killed;
    // Compared after each kill, not just at the end, so a kill counted twice or not at all is
    // caught where it happens.
    EXPECT_EQ(session->totalKilledEnemies, killed);
  }
  AdvanceGameSeconds(2.7f);
  EXPECT_TRUE(Shown("GameplayCanvas/VictoryTag"));
  // Counted in real seconds, so the length of the wait does not depend on the time scale the
  // victory sets.
  AdvanceRealSeconds(2.5f);
  ASSERT_TRUE(Shown("InGameUI/MissionComplete") || Shown("InGameUI/MissionCompleteBox"));

  // An animated panel's sound events stay silent beside the mission-complete screen.
  SoundManagerScript* sound = SoundManagerScript::Instance.get();
  ASSERT_TRUE(sound && sound->soundSource);
  auto* events =
      GameObject::Create("PanelAnimation")->AddComponent<GenericAnimatorEventActionScript>();
  // One clip makes index 0 a valid entry, so the silence checked below cannot come from an empty
  // list.
  events->clips = {std::make_shared<AudioClip>()};
  const int before = sound->soundSource->oneShotCount();
  events->TriggetSFX(0);
  EXPECT_EQ(sound->soundSource->oneShotCount(), before);
}

TEST_F(SetPiecesScenarioTest, DriveTheJeepRunASoldierOverAndGetOutAtTheExitPoint) {
  EnterEnv2();
  RideTheDrop();
  ControlSwitcher* switcher = ControlSwitcher::instance.get();
  ASSERT_NE(switcher, nullptr);
  // Getting out while on foot does nothing.
  const Vector3 standing = session->player->transform()->position();
  // Called directly, since the button that normally leads here belongs to the car controls and
  // those are not up on foot.
  switcher->OutFromCar();
  StepFrames(1);
  EXPECT_LT(Vec3::Distance(session->player->transform()->position(), standing), 0.5f);
  EXPECT_FALSE(switcher->isCarControllerOn);

  // Walking up to the parked jeep: the drivable jeep stands where it stood, at rest.
  WalkUpTo("Vehicles/DummyJeep_1");
  GameObject* jeep = EpisodeDataSpawner::Instance->JeepCarController.get();
  GameObject* dummy = Find("Vehicles/DummyJeep_1");
  ASSERT_TRUE(jeep->activeSelf());
  EXPECT_FALSE(EpisodeDataSpawner::Instance->MonsterTruckCarController->activeSelf());
  // The dummy's body has to vanish as the drivable jeep appears, or two jeeps would stand in the
  // same place.
  EXPECT_FALSE(Shown("Vehicles/DummyJeep_1/Body"));
  // Heights are masked out on both sides, so only the position on the ground is compared.
  EXPECT_LT(Vec3::Distance(jeep->transform()->position() * Vector3(1, 0, 1),
                           dummy->transform()->position() * Vector3(1, 0, 1)),
            0.3f);
  EXPECT_LT(Vec3::Magnitude(jeep->GetComponent<Rigidbody>()->velocity()), 1.0f);
  EXPECT_TRUE(Shown("GameplayCanvas/CarSit"));
  // The shared instance must already point at the swapped-in jeep, because the sit-in button acts
  // on whichever vehicle is current.
  EXPECT_EQ(CarScriptThings::instance.get(), jeep->GetComponent<CarScriptThings>());

  // In: the car controls, not the foot ones.
  Click("GameplayCanvas/CarSit");
  StepFrames(1);
  EXPECT_TRUE(switcher->isCarControllerOn);
  EXPECT_FALSE(session->player->activeSelf());
  EXPECT_TRUE(Shown("GameplayCanvas/CarControls/GetOut"));
  EXPECT_TRUE(Shown("GameplayCanvas/CarControls/DriveHint")) << "the first drive has its hint";
  EXPECT_TRUE(Shown("CarCamera"));
  int faces = 0;
  // Each visible head adds one, so 0 + 1 + 0 passes, while a driver with no face or with two
  // fails.
  for (int i = 0; i < 3; ++i)
    faces += Shown("Vehicles/Jeep/Driver/Head_" + std::to_string(i));
  EXPECT_EQ(faces, 1) << "the driver wears one face";

  // A soldier in the road ahead, and the throttle down.
  ASSERT_TRUE(StepUntil([] { return !gametest::LivingSoldiers().empty(); }, 30.0f));
  tactical_ai::Soldier* victim = gametest::LivingSoldiers().front();
  auto* health = victim->GetComponent<tactical_ai::Health>();
  ASSERT_NE(health, nullptr);
  // Far enough along the jeep's own heading for it to gather speed before it meets the soldier.
  const Vector3 ahead = jeep->transform()->position() + jeep->transform()->forward() * 18.0f;
  ASSERT_TRUE(victim->agent);
  victim->agent->Warp({ahead.x, 0.0f, ahead.z});
  victim->agent->isStopped = true;
  const int killsBefore = session->totalKilledEnemies;
  auto* car = jeep->GetComponent<vehicle::CarController>();
  // The axis keeps this value from frame to frame until it is set back to zero after the kill.
  SetAxis("Vertical", 1.0f);
  float topSpeed = 0.0f;
  ASSERT_TRUE(StepUntil(
      [&] {
        // Updated inside the condition, ahead of the death check, so the speed on the frame that
        // ends the wait is counted too.
        topSpeed = std::max(topSpeed, car->speed);
        // It stands its ground in the road: its squad's orders would walk it aside.
        if (!health->isDead()) victim->agent->Warp({ahead.x, 0.0f, ahead.z});
        return health->isDead();
      },
      8.0f))
      << "top speed " << topSpeed;
  SetAxis("Vertical", 0.0f);
  // Compared with the vehicle's own threshold, so the test still holds if that constant is
  // retuned.
  EXPECT_GT(topSpeed, CarScriptThings::kRunOverSpeed);
  // The extra second leaves time for a second report of the same death to show up in the count.
  AdvanceGameSeconds(1.0f);
  EXPECT_EQ(session->totalKilledEnemies, killsBefore + 1) << "one kill, reported once";

  // Out at the jeep's exit point.
  AdvanceGameSeconds(3.0f);  // rolls to a stop
  Click("GameplayCanvas/CarControls/GetOut");
  StepFrames(2);
  EXPECT_FALSE(switcher->isCarControllerOn);
  ASSERT_TRUE(session->player->activeSelf());
  EXPECT_FALSE(car->canControl);
  EXPECT_FALSE(car->engineRunning);
  // The exit point is a child of the jeep and moves with it, so it is read only now that the ride
  // is over.
  Transform* exit = jeep->transform()->Find("ExitPoint");
  EXPECT_LT(Vec3::Distance(session->player->transform()->position() * Vector3(1, 0, 1),
                           exit->position() * Vector3(1, 0, 1)),
            1.0f);
  EXPECT_FALSE(Shown("CarCamera"));
  // Reads the hint's own flag, since Shown would also be false merely because a parent of the hint
  // is inactive.
  EXPECT_FALSE(Find("GameplayCanvas/CarControls/DriveHint")->activeSelf()) << "once only";
  // On foot again the player stands where it got out: nothing of the ride carries it on.
  const Vector3 outAt = session->player->transform()->position();
  AdvanceGameSeconds(3.0f);
  EXPECT_LT(Vec3::Distance(session->player->transform()->position() * Vector3(1, 0, 1),
                           outAt * Vector3(1, 0, 1)),
            0.3f);
}

// The first hit of 60 leaves 40 and only brings smoke. The second takes more than is left, so the
// truck is swapped for its wreck and the driver is set down beside it.
TEST_F(SetPiecesScenarioTest, AVehicleHitTwiceSmokesThenIsWreckedWithTheDriverPutOutFirst) {
  EnterEnv2();
  RideTheDrop();
  // No frames are stepped here, so that the wait below can stop on the very first frame that shows
  // the button.
  WalkUpTo("Vehicles/DummyTruck_1", /*frames=*/0);
  // The sit-in button pressed on the very frame it shows, before the truck swapped in has
  // heard of the player from its own volume: it is the truck that is driven.
  ASSERT_TRUE(StepUntil([&] { return Shown("GameplayCanvas/CarSit"); }, 1.0f));
  GameObject* truck = EpisodeDataSpawner::Instance->MonsterTruckCarController.get();
  ASSERT_TRUE(truck->activeSelf());
  Click("GameplayCanvas/CarSit");
  StepFrames(1);
  auto* things = truck->GetComponent<CarScriptThings>();
  EXPECT_EQ(CarScriptThings::instance.get(), things);
  EXPECT_TRUE(truck->GetComponent<vehicle::CarController>()->canControl);
  GameObject* hitBox = truck->transform()->Find("HitBox")->gameObject();
  hitBox->SendMessage("Damage", 60.0f);
  StepFrames(2);
  EXPECT_FLOAT_EQ(things->Health, 40.0f);
  EXPECT_TRUE(Shown("Vehicles/MonsterTruck/Smoke"));
  EXPECT_TRUE(ControlSwitcher::instance->isCarControllerOn);
  // Read before the second hit, while the truck is still in use, as the place where the driver
  // should be put out.
  const Vector3 exit = truck->transform()->Find("ExitPoint")->position();
  hitBox->SendMessage("Damage", 60.0f);
  StepFrames(1);  // the hit box passes it on at the end of the frame
  EXPECT_TRUE(things->Destroyed);
  EXPECT_FALSE(truck->activeSelf());
  // An object is active in the hierarchy only if its parents are too, so the wreck must not hang
  // under the truck, which has just been switched off.
  EXPECT_TRUE(things->destroyedVehicle->activeInHierarchy());
  Transform* fire = things->destroyedVehicle->transform()->Find("Fire");
  ASSERT_NE(fire, nullptr);
  EXPECT_TRUE(fire->gameObject()->activeInHierarchy()) << "the wreck burns";
  EXPECT_FALSE(ControlSwitcher::instance->isCarControllerOn);
  ASSERT_TRUE(session->player->activeSelf());
  // A player left parented to the truck would be hidden along with it even though its own flag
  // says active.
  EXPECT_EQ(session->player->transform()->parent(), nullptr);
  EXPECT_LT(Vec3::Distance(session->player->transform()->position() * Vector3(1, 0, 1),
                           exit * Vector3(1, 0, 1)),
            1.0f);
}

TEST_F(SetPiecesScenarioTest, TheOutOfBoundsVolumePutsThePlayerBackEveryTime) {
  EnterEnv2();
  RideTheDrop();
  auto* reset = Find("Props/OutOfBounds")->GetComponent<PlayerResetPositionScript>();
  ASSERT_NE(reset, nullptr);
  // The children of this holder are the places where the player may be put back.
  Transform* spawns = EpisodeModeHandler::Instance->PSpawnHolder->transform();
  GameObject* away = GameObject::Create("Away");
  away->transform()->SetPosition({25, 0.1f, 25});
  Collider* body = session->player->GetComponent<Collider>();
  ASSERT_NE(body, nullptr);
  // The second round shows that the volume works again after it has been used once.
  for (int visit = 0; visit < 2; ++visit) {
    session->ResetPlayerFPSPosition(away->transform());
    StepFrames(1);
    // The trigger is called by hand with the player's own collider, so the outcome does not depend
    // on crossing the volume's edge.
    reset->OnTriggerEnter(body);
    StepFrames(1);
    // Any of the spawn points is a valid answer, so the closest one is measured. The huge start
    // value also makes the check fail if the holder has no children.
    float nearest = 1e9f;
    for (int i = 0; i < spawns->childCount(); ++i)
      nearest = std::min(nearest, Vec3::Distance(session->player->transform()->position(),
                                                 spawns->GetChild(i)->position()));
    EXPECT_LT(nearest, 1.0f) << "visit " << visit;
  }
}

// The steps follow the player's route, and several depend on the one before, such as the quiet
// notice that stays up until the alarm. Moving a step changes what the later checks find.
TEST_F(SetPiecesScenarioTest, TheCompoundsPropsAreScriptedByThePlayersSteps) {
  EnterEnv2();
  // In the plane the briefing holds the altitude back; the jump takes the briefing away.
  StepFrames(2);
  EXPECT_TRUE(Shown("GameplayCanvas/RideBriefing"));
  EXPECT_TRUE(Shown("GameplayCanvas/RideBriefing/Tip")) << "a first-time player gets the tip";
  EXPECT_EQ(Find("GameplayCanvas/RideBriefing/Flag")->GetComponent<Image>()->sprite.name,
            "flag_compound");
  EXPECT_FALSE(Shown("GameplayCanvas/Altitude"));
  ASSERT_TRUE(StepUntil([&] { return plane->Jumped; }, 30.0f));
  StepFrames(2);
  EXPECT_FALSE(Shown("GameplayCanvas/RideBriefing"));
  EXPECT_TRUE(Shown("GameplayCanvas/Altitude"));
  // A single limit covers both the dive and the canopy ride, equal to the two 40 s stages of
  // RideTheDrop.
  ASSERT_TRUE(StepUntil([&] { return session->player->activeSelf(); }, 80.0f));

  // The landing woke the vehicles, the parked ones in one of their paints, and the rally marker.
  for (const char* body :
       {"Vehicles/DummyJeep_1/Body", "Vehicles/DummyTruck_1/Body", "Vehicles/DummyJeep_2/Body"}) {
    // Which paint a parked vehicle gets is not fixed, so any one of the three is accepted.
    const Color c = Find(body)->GetComponent<MeshRenderer>()->material.color;
    EXPECT_TRUE(c == Color(0.3f, 0.33f, 0.2f) || c == Color(0.55f, 0.5f, 0.35f) ||
                c == Color(0.25f, 0.28f, 0.3f))
        << body;
  }
  EXPECT_TRUE(Shown("Props/RallyPoint"));
  EXPECT_TRUE(Shown("Props/CautionTape"));
  EXPECT_TRUE(Shown("GameplayCanvas/AllQuiet"));

  // Through the tape: it comes down.
  StandAt("Props/CautionTape");
  EXPECT_FALSE(Shown("Props/CautionTape"));

  // Into the yard: the alarm, its siren, lamps and the fighting beyond the wall.
  SoundManagerScript* sound = SoundManagerScript::Instance.get();
  ASSERT_TRUE(sound && sound->soundSource);
  StandAt("Props/AlarmTrigger");
  EXPECT_TRUE(Shown("Props/Siren"));
  EXPECT_TRUE(Find("Props/Siren")->GetComponent<AudioSource>()->isPlaying());
  EXPECT_FALSE(Shown("GameplayCanvas/AllQuiet"));
  for (int i = 0; i < 3; ++i)
    EXPECT_TRUE(Shown("Props/AlarmLamps/AlarmLamp_" + std::to_string(i))) << i;
  auto* gunfire = Find("Props/Siren/DistantGunfire_0")->GetComponent<AudioSource>();
  EXPECT_GE(gunfire->pitch, 0.7f);
  EXPECT_LE(gunfire->volume, 0.09f);
  // The flash must be off at first, come on within 1.5 s and be off again 2.6 s later, just past
  // its 2.5 s.
  EXPECT_FALSE(Shown("Props/Siren/ShellFlash"));
  ASSERT_TRUE(StepUntil([&] { return Shown("Props/Siren/ShellFlash"); }, 1.5f));
  AdvanceGameSeconds(2.6f);
  EXPECT_FALSE(Shown("Props/Siren/ShellFlash")) << "the flash lasts 2.5 s";

  // At the house's door the shutter rolls up with its rattle, and is gone when the clip ends.
  const int rattles = sound->soundSource->oneShotCount();
  StandAt("Props/HouseShutterTrigger");
  EXPECT_GT(sound->soundSource->oneShotCount(), rattles);
  EXPECT_TRUE(Shown("Props/HouseShutter"));
  AdvanceGameSeconds(1.3f);
  EXPECT_FALSE(Shown("Props/HouseShutter"));
  EXPECT_FALSE(Shown("Props/ShutterRollingUp"));

  // Standing on the rally point takes its marker away.
  StandAt("Props/RallyPoint");
  EXPECT_FALSE(Shown("Props/RallyPoint"));

  // A kill moves the cleared bar on.
  EXPECT_EQ(UIAutomation::ReadText("GameplayCanvas/ClearedBar/Percent"), "0%");
  ASSERT_TRUE(StepUntil([] { return !gametest::LivingSoldiers().empty(); }, 30.0f));
  StepFrames(10);
  ASSERT_TRUE(gametest::KillSoldier(shot, gametest::LivingSoldiers().front()));
  StepFrames(2);
  EXPECT_TRUE(Shown("Props/CrateDrop/CrateBox")) << "the supply crate lands where it fell";
  // Integer division drops the fraction, as the bar's text is expected to do: with 12 enemies one
  // kill reads 8%, not 8.33%.
  const int expected = 100 / session->totalInLevelEnemy;
  EXPECT_EQ(UIAutomation::ReadText("GameplayCanvas/ClearedBar/Percent"),
            std::to_string(expected) + "%");
}

// The only test here in which the autopilot plays: it steers through the input system, and the
// test just steps frames and judges it by its log and the state of the scene.
TEST_F(SetPiecesScenarioTest, TheAutopilotRidesTheDropDrivesToTheRallyPointAndWins) {
  auto pilot = std::make_shared<drovane::Autopilot>();
  EnterEnv2();
  // The pilot is shared with the input system, so the test can still read its log while it drives.
  rt().input().AddDriver(pilot);
  // Matches part of a line, so the log may carry other text around the words looked for.
  auto logHas = [&](const std::string& line) {
    for (const std::string& l : pilot->log())
      if (l.find(line) != std::string::npos) return true;
    return false;
  };
  auto tail = [&] {
    std::string out;
    const auto& log = pilot->log();
    // Starts 30 lines from the end, or at 0 for a shorter log. The size is compared first because
    // it is unsigned: 10 - 30 would wrap to a huge index instead of going negative.
    for (std::size_t i = log.size() > 30 ? log.size() - 30 : 0; i < log.size(); ++i)
      out += "  " + log[i] + "\n";
    return out;
  };
  bool drove = false;
  // Stops after 18,000 frames, so a pilot that gets stuck fails the checks below instead of
  // running forever.
  for (int i = 0; i < 60 * 300 && !pilot->missionOver(); ++i) {
    StepFrames(1);
    // Remembered once seen, because the pilot has left the vehicle again by the time the loop
    // ends.
    drove = drove || (ControlSwitcher::instance && ControlSwitcher::instance->isCarControllerOn);
  }
  EXPECT_TRUE(logHas("jump")) << tail();
  EXPECT_TRUE(logHas("parachute open")) << tail();
  EXPECT_TRUE(drove) << tail();
  EXPECT_TRUE(logHas("out at the marker")) << tail();
  EXPECT_FALSE(Shown("Props/RallyPoint")) << "it got out on the rally point";
  // The end of the mission is required first, so that a mission which ran out of time is not
  // reported as one that was lost.
  ASSERT_TRUE(pilot->missionOver()) << tail();
  EXPECT_TRUE(pilot->missionWon()) << tail();
}

TEST_F(SetPiecesScenarioTest, FromTheLandingAreaEverySpawnPointAndVehicleExitIsReachable) {
  EnterEnv2();
  ASSERT_TRUE(NavMesh::isBaked());
  NavMeshHit start;
  const Vector3 landing = Find("Drop/LandingZone")->transform()->position();
  // The start is sought within 4 of a point 14 short of the landing zone's centre along z, and the
  // paths below all begin at the mesh position found there.
  ASSERT_TRUE(NavMesh::SamplePosition({landing.x, 0, landing.z - 14.0f}, start, 4.0f));

  std::vector<std::pair<std::string, Vector3>> goals;
  // Inactive spawners are included, because the level may not have switched them on this early.
  for (auto* spawner : Object::FindObjectsOfType<EnemySpawner>(true))
    goals.emplace_back(spawner->name(), spawner->transform()->position());
  if (GameObject* points = EpisodeModeHandler::Instance->SSpawnHolder.get())
    for (int i = 0; i < points->transform()->childCount(); ++i) {
      Transform* p = points->transform()->GetChild(i);
      goals.emplace_back(p->gameObject()->name, p->position());
    }
  // Each drivable vehicle's exit point, wherever a dummy of any kind puts it.
  EpisodeDataSpawner* level = EpisodeDataSpawner::Instance.get();
  // Either car is tried at each dummy, so three dummies give six goals.
  for (GameObject* car : {level->JeepCarController.get(), level->MonsterTruckCarController.get()}) {
    const Vector3 local = car->transform()->Find("ExitPoint")->localPosition();
    for (auto* things : Object::FindObjectsOfType<CarScriptThings>(true)) {
      if (!things->IsDummyCar) continue;
      Transform* spot = things->transform();
      // The exit's local offset is turned and moved as if the car stood at the dummy. For an
      // unrotated dummy at (10, 0, 5), a local exit of (-2, 0, 0) gives (8, 0, 5).
      goals.emplace_back(car->name + " at " + spot->gameObject()->name,
                         spot->position() + spot->rotation() * local);
    }
  }
  // Guards the loop below, which would pass without checking anything if the searches above found
  // nothing.
  ASSERT_GE(goals.size(), 14u);
  for (const auto& [name, at] : goals) {
    NavMeshHit end;
    // A goal off the mesh ends the test, since there is no end point to plan to. An incomplete
    // path is only recorded, so one run lists each goal that is cut off.
    ASSERT_TRUE(NavMesh::SamplePosition({at.x, 0, at.z}, end, 2.0f)) << name << " is off the mesh";
    NavMeshPath path;
    ASSERT_TRUE(NavMesh::CalculatePath(start.position, end.position, path)) << name;
    // Checked besides the return value, because a path can be found and still stop short of its
    // goal.
    EXPECT_EQ(path.status, NavMeshPathStatus::PathComplete) << name;
  }
}

}  // namespace
