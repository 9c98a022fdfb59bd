// Story levels in the real scenes, launched as the story menu launches them: each objective won
// by its objective (victory tag, results paid, the story progress moved on) and the bomb lost by
// its timer (the blast cutscene, then the mission-failed screen), with the zone's edge cases.
#include "content/scenes/StoryLevels.h"
#include "engine/nav/NavMesh.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIAutomation.h"
#include "game/ai/AIWrapperScript.h"
#include "game/player/PlayerPickUpItemScript.h"
#include "game/profile/MMDataPersistenceHolderScript.h"
#include "game/session/EpisodeModeHandler.h"
#include "game/session/GP_UIManagerScript.h"
#include "game/session/GameManagerScript.h"
#include "game/story/BossCutSceneHandler.h"
#include "game/story/CutsceneManager.h"
#include "game/story/StoryMode_handler.h"
#include "game/story/UI_fillbar.h"
#include "game/story/distortion_effect.h"
#include "game/story/mode_CaptureFlag.h"
#include "game/weapons/raycastfire.h"
#include "platform/tactical_ai/Soldier.h"
#include "tests/support/Combat.h"
#include "tests/support/GameTest.h"

using namespace engine;

namespace {

// Levels of each kind in the fifty (every fifth repeats the kind; every tenth is a boss).
constexpr int kDefuseLevel = 0;
// These are zero-based indexes, the same numbers that go into selectedMission and the "storymode"
// progress.
constexpr int kFlagLevel = 1;
constexpr int kRescueLevel = 2;
constexpr int kPlantLevel = 3;
constexpr int kClearLevel = 4;
// The tenth level. By the five-step pattern index 9 would be a clear-the-area level, as 4 is, but
// the boss takes its place.
constexpr int kBossLevel = 9;

// A test calls EnterStory first, which fills the pointers below, then notes coinsBefore if it
// expects a win, plays the objective and ends with ExpectWonAndPaid. The pointers belong to the
// scene just loaded, so another scene load calls for fetching them again.
class StoryScenarioTest : public gametest::GameTest {
 protected:
  // The menu, then story level `level` as its play button launches it, with that much story
  // progress behind the player.
  void EnterStory(int level) {
    // The menu comes first because the holder is taken from it, and because returning to the menu
    // clears isStoryMode. The choice is therefore written after the menu's first frame and before
    // the gameplay scene loads, which then starts with it in place.
    LoadScene(content::kMainMenuScene);
    StepFrames(1);
    // Progress equals the level being played, so a win has to move it to level + 1 and a loss has
    // to leave it at level.
    PlayerPrefs::SetInt("storymode", level);
    auto* holder = MMDataPersistenceHolderScript::Instance.get();
    ASSERT_NE(holder, nullptr);
    holder->selectedMode = 0;
    holder->selectedEpisode = 0;
    holder->selectedMission = level;
    holder->isStoryMode = true;
    LoadScene(content::kGameplayScenes[0]);
    StepFrames(1);
    session = GameManagerScript::Instance.get();
    ui = GP_UIManagerScript::instance.get();
    handler = StoryMode_handler::Instance.get();
    cutscenes = CutsceneManager::Instance.get();
    ASSERT_TRUE(session && ui && handler && cutscenes);
    shot = session->player->GetComponentInChildren<raycastfire>(true);
    // The objective is what is under test: the soldiers' rounds do not end it.
    session->isInvincible = true;
  }
  // A path that finds nothing also counts as not shown, so a check for false proves little unless
  // the object is known to exist.
  bool Shown(const std::string& path) {
    GameObject* go = UIAutomation::FindAny(path);
    return go && go->activeInHierarchy();
  }
  std::string Text(const std::string& path) { return UIAutomation::ReadText(path); }
  // Null when the object is missing or carries no zone, so callers assert the result before using
  // it.
  mode_CaptureFlag* ZoneNamed(const std::string& name) {
    GameObject* go = UIAutomation::FindAny(name);
    return go ? go->GetComponent<mode_CaptureFlag>() : nullptr;
  }
  // Puts the player on the spot (the zone's volume stands on the ground there).
  void PutPlayerAt(const Vector3& at) {
    // The session's own placement call takes a transform, so a throwaway object stands in for the
    // spot. It is raised 0.1 to start the player just above the ground.
    GameObject* mark = GameObject::Create("TestSpot");
    mark->transform()->SetPosition(at + Vector3(0, 0.1f, 0));
    session->ResetPlayerModelPosition(session->player.get(), mark->transform());
    Object::Destroy(mark);
  }
  // Takes any component, so a bare transform works as well. The height is replaced by 0, which
  // relies on the ground at the objectives lying at that level.
  Vector3 Ground(Component* zone) {
    Vector3 p = zone->transform()->position();
    p.y = 0;
    return p;
  }
  // Past the intro: the skip button, as a player taps it.
  void SkipIntro() {
    // The intro starts about a second into the level, so its skip button is not there to be
    // clicked any earlier.
    AdvanceGameSeconds(1.5f);
    ASSERT_TRUE(Shown("CutsceneCanvas"));
    Click("CutsceneCanvas/Skip");
    StepFrames(2);
    ASSERT_FALSE(Shown("CutsceneCanvas"));
  }
  // The victory tag's results: paid, and the story moved on from `level`.
  void ExpectWonAndPaid(int level) {
    // The wait for the tag runs on game time and the wait for the results on real time, because
    // the game clock may be held by then; the test of a fall after the win sets the time scale
    // back to 1 before going on. Call this straight after the objective is met.
    AdvanceGameSeconds(2.6f);
    ASSERT_TRUE(Shown("GameplayCanvas/VictoryTag"));
    AdvanceRealSeconds(6.0f);
    // The results may come up on either of two screens. Whichever one is open is used for the
    // checks below, and if neither is, the assert fails on the plain one.
    const bool box = Shown("InGameUI/MissionCompleteBox");
    const std::string screen = box ? "InGameUI/MissionCompleteBox" : "InGameUI/MissionComplete";
    ASSERT_TRUE(Shown(screen));
    EXPECT_EQ(PlayerPrefs::GetInt("storymode"), level + 1);
    EXPECT_EQ(PlayerPrefs::GetInt("Episode_0"), 0) << "a story win is not a campaign win";
    // 400 for each kill and 600 more for each headshot, so three kills with one headshot pay 1800,
    // and an objective won without a kill pays 0.
    const int pay = session->totalKilledEnemies * 400 + session->totalHeadshot * 600;
    EXPECT_EQ(Text(screen + "/Coins"), std::to_string(pay));
    // Needs coinsBefore to have been read before the win; left at 0, it would be right only for a
    // player who began with no coins.
    EXPECT_EQ(PlayerPrefs::GetInt("haveCoins"), coinsBefore + pay);
  }
  // Waits up to 30 seconds of game time for a soldier to be alive, so it can be called before a
  // wave has arrived. If none comes, the assert leaves this helper only, and a caller that loops
  // has to look for the failure itself.
  void KillOne() {
    const double until = rt().time().time + 30.0;
    while (gametest::LivingSoldiers().empty() && rt().time().time < until)
      StepFrames(1);
    auto living = gametest::LivingSoldiers();
    ASSERT_FALSE(living.empty());
    StepFrames(10);
    ASSERT_TRUE(gametest::KillSoldier(shot, living.front()));
  }

  GameManagerScript* session = nullptr;
  GP_UIManagerScript* ui = nullptr;
  StoryMode_handler* handler = nullptr;
  CutsceneManager* cutscenes = nullptr;
  raycastfire* shot = nullptr;
  int coinsBefore = 0;
};

TEST_F(StoryScenarioTest, BombDefusedWinsHidesTheCountdownAndStopsTheLimit) {
  EnterStory(kDefuseLevel);
  coinsBefore = PlayerPrefs::GetInt("haveCoins");
  EXPECT_EQ(handler->CurrentMode, StoryModeType::BombDiffuse);
  mode_CaptureFlag* zone = ZoneNamed("BombZone");
  ASSERT_NE(zone, nullptr);
  StepFrames(2);
  EXPECT_TRUE(Shown("StoryCanvas/Countdown"));
  // The intro plays with its caption, the controls hidden, and releases the first wave at its
  // end.
  AdvanceGameSeconds(1.2f);
  EXPECT_TRUE(Shown("CutsceneCanvas"));
  EXPECT_FALSE(Text("CutsceneCanvas/Caption").empty());
  // The object is asserted to exist first, since Shown would also return false for a wrong path.
  ASSERT_NE(UIAutomation::FindAny("ControllerCanvas/TouchControls/MoveControls"), nullptr);
  EXPECT_FALSE(Shown("ControllerCanvas/TouchControls/MoveControls"));
  AdvanceGameSeconds(5.5f);  // the intro began a second in, when the layout's opening woke
  // The two checks bracket the intro's end: it is still up about 6.7 seconds in and gone by about
  // 7.2.
  EXPECT_TRUE(Shown("CutsceneCanvas"));
  AdvanceGameSeconds(0.5f);
  EXPECT_FALSE(Shown("CutsceneCanvas"));
  EXPECT_TRUE(Shown("ControllerCanvas/TouchControls/MoveControls"));
  EXPECT_EQ(cutscenes->introEndsRun, 1);
  KillOne();

  PutPlayerAt(Ground(zone));
  AdvanceGameSeconds(0.5f);
  EXPECT_TRUE(Shown("StoryCanvas/DefuseBar"));
  // With the half second before it this makes 2.5 seconds in the zone, past the 2 seconds that a
  // stay takes.
  AdvanceGameSeconds(2.0f);
  EXPECT_TRUE(zone->objectiveWon);
  EXPECT_FALSE(Shown("StoryCanvas/Countdown"));
  EXPECT_FALSE(Shown("StoryCanvas/DefuseBar"));
  // Read once the zone is won. ExpectWonAndPaid lets more than 2.6 seconds pass, so a limit that
  // was still running would show a lower value afterwards.
  const float left = zone->staytime;
  ExpectWonAndPaid(kDefuseLevel);
  EXPECT_FLOAT_EQ(zone->staytime, left) << "the limit stops with the zone finished";
}

TEST_F(StoryScenarioTest, BombNotDefusedBlowsThenTheMissionFails) {
  EnterStory(kDefuseLevel);
  mode_CaptureFlag* zone = ZoneNamed("BombZone");
  ASSERT_NE(zone, nullptr);
  // Both the full limit and the time left are set, so the countdown starts from a known 300
  // whatever the level gave it.
  zone->FlagStayTime = zone->staytime = 300.0f;
  const double start = rt().time().time;
  // Never entered: the limit runs out two seconds early, at 298 s, showing the last seconds.
  while (!zone->timedOut && rt().time().time - start < 310.0)
    StepFrames(1);
  ASSERT_TRUE(zone->timedOut);
  EXPECT_NEAR(rt().time().time - start, 298.0, 0.1);
  const std::string shown = Text("StoryCanvas/Countdown/Time");
  // The limit ends with about two seconds left, right where the display changes from one second to
  // the next, so either reading is accepted.
  EXPECT_TRUE(shown == "00:02" || shown == "00:01") << shown;
  // The blast cutscene, then the mission-failed screen.
  EXPECT_TRUE(Shown("CutsceneCanvas"));
  EXPECT_TRUE(Shown("StoryLevels/Story_BombDiffuse/BombBlast"));
  EXPECT_FALSE(Shown("StoryLevels/Story_BombDiffuse/BombZone"));
  // Lets the blast cutscene play out; the failed screen is expected only after it.
  AdvanceGameSeconds(4.1f);
  StepFrames(2);
  EXPECT_TRUE(Shown("InGameUI/MissionFailed"));
  EXPECT_FALSE(Shown("CutsceneCanvas"));
  EXPECT_EQ(PlayerPrefs::GetInt("storymode"), kDefuseLevel);
}

TEST_F(StoryScenarioTest, LeavingTheZoneRestartsTheStay) {
  EnterStory(kFlagLevel);
  coinsBefore = PlayerPrefs::GetInt("haveCoins");
  EXPECT_EQ(handler->CurrentMode, StoryModeType::CaptureFlag);
  SkipIntro();
  mode_CaptureFlag* zone = ZoneNamed("FlagZone");
  ASSERT_NE(zone, nullptr);
  // The starting position, kept before the first move, serves later as a place outside the zone.
  const Vector3 away = session->player->transform()->position();
  PutPlayerAt(Ground(zone));
  AdvanceGameSeconds(1.5f);
  EXPECT_TRUE(Shown("StoryCanvas/CaptureBar"));
  // The stay counts down from 2 seconds, so after 1.5 about 0.5 is left.
  EXPECT_LT(zone->capturetime, 0.6f);
  PutPlayerAt(away);
  AdvanceGameSeconds(0.3f);
  // Stepping out puts the full stay back at once instead of pausing it.
  EXPECT_FLOAT_EQ(zone->capturetime, 2.0f);
  EXPECT_FALSE(Shown("StoryCanvas/CaptureBar"));
  // Back in: two whole seconds again.
  PutPlayerAt(Ground(zone));
  // Had the half second left from the first visit been kept, 1.7 seconds would already have won.
  // Only the further 0.6, 2.3 in all, may do so.
  AdvanceGameSeconds(1.7f);
  EXPECT_FALSE(zone->objectiveWon);
  AdvanceGameSeconds(0.6f);
  EXPECT_TRUE(zone->objectiveWon);
  ExpectWonAndPaid(kFlagLevel);
}

TEST_F(StoryScenarioTest, TheHostageIsMarchedInAndFreedByStandingWithThem) {
  EnterStory(kRescueLevel);
  coinsBefore = PlayerPrefs::GetInt("haveCoins");
  EXPECT_EQ(handler->CurrentMode, StoryModeType::RescueMission);
  GameObject* hostage = UIAutomation::FindAny("StoryLevels/Story_RescueMission/Hostage");
  ASSERT_NE(hostage, nullptr);
  // Taken before the intro is skipped, so the distance measured later covers the whole walk.
  const Vector3 from = hostage->transform()->position();
  SkipIntro();
  AdvanceGameSeconds(15.0f);
  mode_CaptureFlag* zone = ZoneNamed("RescueZone");
  ASSERT_NE(zone, nullptr);
  const Vector3 room = Ground(zone);
  Vector3 at = hostage->transform()->position();
  EXPECT_GT(Vec3::Distance(at, from), 5.0f) << "the hostage walks to the house";
  // Heights are left out on both sides, so only the distance across the floor counts.
  EXPECT_LT(Vec3::Distance(Vector3(at.x, 0, at.z), room), 2.5f);
  PutPlayerAt(room);
  AdvanceGameSeconds(2.5f);
  EXPECT_TRUE(zone->objectiveWon);
  ExpectWonAndPaid(kRescueLevel);
}

TEST_F(StoryScenarioTest, APlantedBombHeldUntilItBlowsWins) {
  EnterStory(kPlantLevel);
  coinsBefore = PlayerPrefs::GetInt("haveCoins");
  EXPECT_EQ(handler->CurrentMode, StoryModeType::BombPlant);
  // The other levels get their first wave when the intro ends; here the field has to stay empty
  // until the charge is down.
  AdvanceGameSeconds(3.0f);
  EXPECT_TRUE(gametest::LivingSoldiers().empty()) << "they come when the charge is planted";
  GameObject* site = UIAutomation::FindAny("StoryLevels/Story_BombPlant/BombSite");
  ASSERT_NE(site, nullptr);
  auto* charge = site->GetComponent<PlayerPickUpItemScript>();
  PutPlayerAt(Ground(site->transform()));
  AdvanceGameSeconds(0.5f);
  ASSERT_TRUE(Shown("StoryCanvas/PlantButton"));
  // Held with a thumb: a touch on the button drives the virtual button.
  HoldButton(content::kPlantButton, true);
  const double held = rt().time().time;
  // The loop stops as soon as the charge is complete, so the time measured below is the length of
  // the hold. The 5 second bound keeps a charge that does not finish from hanging the test.
  while (!charge->isComplete && rt().time().time - held < 5.0)
    StepFrames(1);
  HoldButton(content::kPlantButton, false);
  ASSERT_TRUE(charge->isComplete);
  EXPECT_NEAR(rt().time().time - held, 2.2, 0.3);
  EXPECT_FALSE(Shown("StoryCanvas/PlantButton"));
  EXPECT_TRUE(Shown("StoryCanvas/BombIcon"));
  // The handler is given one frame to notice the finished charge and move to stage 1.
  StepFrames(1);
  EXPECT_EQ(handler->plantStage, 1);
  EXPECT_TRUE(Shown("StoryCanvas/Planting"));
  // Stage 1 shows the planting for about three seconds; stage 2, with the bomb ticking, must
  // follow by 3.1.
  AdvanceGameSeconds(3.1f);
  EXPECT_EQ(handler->plantStage, 2);
  EXPECT_FALSE(Shown("StoryCanvas/Planting"));
  KillOne();
  // The full fuse is waited from here, on top of the time KillOne took, so the blast must have
  // come by the end of it.
  AdvanceGameSeconds(handler->_BlastAfter);
  EXPECT_EQ(handler->plantStage, 3);
  EXPECT_TRUE(Shown("StoryLevels/Story_BombPlant/PlantedBlast"));
  ExpectWonAndPaid(kPlantLevel);
}

TEST_F(StoryScenarioTest, AWonLevelStaysWonWhenThePlayerFallsAfterwards) {
  EnterStory(kRescueLevel);
  coinsBefore = PlayerPrefs::GetInt("haveCoins");
  SkipIntro();
  PutPlayerAt(Ground(ZoneNamed("RescueZone")));
  AdvanceGameSeconds(2.5f);
  ASSERT_TRUE(ZoneNamed("RescueZone")->objectiveWon);
  ExpectWonAndPaid(kRescueLevel);
  // Read after the results are paid, so a second payment or a deduction after the fall would both
  // show up.
  const int paid = PlayerPrefs::GetInt("haveCoins");
  // The soldiers are still about: leaving for the menu lets the game run while the overlay
  // loads, and the player goes down then.
  session->isInvincible = false;
  // Game time has to run again for the damage and anything that follows from it to play out in the
  // 4 seconds below.
  Time::SetTimeScale(1.0f);
  session->player->SendMessage("Damage", 100000.0f);
  AdvanceGameSeconds(4.0f);
  EXPECT_FALSE(Shown("InGameUI/MissionFailed"));
  EXPECT_EQ(PlayerPrefs::GetInt("haveCoins"), paid);
}

// This level uses the same zone component as the flag and the bomb, but here it serves only as the
// clock. The test stands in it for longer than a stay first, then wins by killing every enemy of
// the level.
TEST_F(StoryScenarioTest, ClearTheAreaIsWonByTheKillsAndItsZoneCapturesNothing) {
  EnterStory(kClearLevel);
  coinsBefore = PlayerPrefs::GetInt("haveCoins");
  EXPECT_EQ(handler->CurrentMode, StoryModeType::ClearArea);
  mode_CaptureFlag* zone = ZoneNamed("AreaClock");
  ASSERT_NE(zone, nullptr);
  PutPlayerAt(Ground(zone));
  AdvanceGameSeconds(4.0f);
  EXPECT_FALSE(zone->objectiveWon);
  // Four seconds inside take the 2 second stay to about -2, and the objective must still be open.
  EXPECT_LT(zone->capturetime, 0.0f) << "the stay falls below zero without effect";
  EXPECT_FALSE(Shown("StoryCanvas/CaptureBar"));
  const int total = session->totalInLevelEnemy;
  // A failed assert inside KillOne returns only from KillOne, so the loop checks for it. Otherwise
  // each remaining round would wait another 30 seconds for soldiers.
  for (int i = 0; i < total && !HasFatalFailure(); ++i)
    KillOne();
  ExpectWonAndPaid(kClearLevel);
}

TEST_F(StoryScenarioTest, ClearTheAreaStillFailsWhenItsClockRunsOut) {
  EnterStory(kClearLevel);
  mode_CaptureFlag* zone = ZoneNamed("AreaClock");
  ASSERT_NE(zone, nullptr);
  PutPlayerAt(Ground(zone));
  // The clock ends two seconds early, as the bomb's does: 5 seconds run out after 3, so 3.1 is
  // just past it. The player stands in the zone all the while, which must not save the level.
  zone->staytime = 5.0f;
  AdvanceGameSeconds(3.1f);
  EXPECT_TRUE(zone->timedOut);
  StepFrames(2);
  EXPECT_TRUE(Shown("InGameUI/MissionFailed"));
  EXPECT_EQ(PlayerPrefs::GetInt("storymode"), kClearLevel);
}

TEST_F(StoryScenarioTest, TheBossEntersWithItsBannerAndHisDeathWins) {
  EnterStory(kBossLevel);
  coinsBefore = PlayerPrefs::GetInt("haveCoins");
  AdvanceGameSeconds(1.5f);
  ASSERT_TRUE(Shown("StoryLevels/Story_Boss/BossEntrance"));
  // While the entrance plays the panels are made transparent, not switched off, so it is their
  // alpha that is checked, here and again once they are back.
  for (CanvasGroup* g : ui->HideScreenThingsForPanels)
    EXPECT_FLOAT_EQ(g->alpha, 0.0f);
  AdvanceGameSeconds(4.0f);
  EXPECT_FALSE(Shown("StoryLevels/Story_Boss/BossEntrance"));
  EXPECT_TRUE(Shown("StoryLevels/Story_Boss/BossIsComing"));
  for (CanvasGroup* g : ui->HideScreenThingsForPanels)
    EXPECT_FLOAT_EQ(g->alpha, 1.0f);
  // The boss comes with the first wave: bring him down.
  tactical_ai::Soldier* boss = nullptr;
  const double until = rt().time().time + 20.0;
  // The boss is told from the others by the isBoss flag on his wrapper, looked up from the soldier
  // through its parents. The search goes on frame by frame because he may not be in the first
  // group to appear.
  while (!boss && rt().time().time < until) {
    StepFrames(1);
    for (tactical_ai::Soldier* s : gametest::LivingSoldiers())
      if (auto* w = s->GetComponentInParent<AIWrapperScript>(); w && w->isBoss) boss = s;
  }
  ASSERT_NE(boss, nullptr);
  StepFrames(10);
  ASSERT_TRUE(gametest::KillSoldier(shot, boss));
  ExpectWonAndPaid(kBossLevel);
}

TEST_F(StoryScenarioTest, SkipEndsTheIntroNextFrameAndItsEndStepsRunAgainAtThePlayTime) {
  EnterStory(kFlagLevel);
  EpisodeModeHandler* episode = EpisodeModeHandler::Instance.get();
  ASSERT_NE(episode, nullptr);
  // Stops just after the intro starts, so the time taken below is within a few hundredths of a
  // second of its real beginning and can be measured against its 8 seconds.
  AdvanceGameSeconds(1.05f);  // the layout's opening event starts the 8 s intro
  ASSERT_TRUE(cutscenes->playing);
  const double began = rt().time().time;
  // Read before the skip, so that the wave released by the intro's end can be counted as exactly
  // one more.
  const int waves = episode->wavesRequested;
  Click("CutsceneCanvas/Skip");
  StepFrames(1);
  EXPECT_FALSE(cutscenes->playing);
  EXPECT_EQ(cutscenes->introEndsRun, 1);
  EXPECT_EQ(episode->wavesRequested, waves + 1);
  // The skip does not cancel the end steps due at 8 seconds. At 7.5 they must have run only once,
  // through the skip, and by 8.1 a second time.
  while (rt().time().time - began < 7.5)
    StepFrames(1);
  EXPECT_EQ(cutscenes->introEndsRun, 1);
  while (rt().time().time - began < 8.1)
    StepFrames(1);
  EXPECT_EQ(cutscenes->introEndsRun, 2) << "the play's own end steps, at its play time";
  // Its own release, and perhaps the next wave too: the counter's refresh counts as a death.
  EXPECT_GE(episode->wavesRequested, waves + 2);
}

TEST_F(StoryScenarioTest, TwoKillsASecondApartPlayOneDistortion) {
  EnterStory(kClearLevel);
  distortion_effect* effect = distortion_effect::Instance.get();
  ASSERT_NE(effect, nullptr);
  // Two soldiers up, killed a second apart.
  const double until = rt().time().time + 30.0;
  // Both soldiers must be alive before the first shot; waiting for the second one later could
  // stretch the gap past the effect's 3 seconds.
  while (gametest::LivingSoldiers().size() < 2 && rt().time().time < until)
    StepFrames(1);
  auto living = gametest::LivingSoldiers();
  ASSERT_GE(living.size(), 2u);
  StepFrames(10);
  ASSERT_TRUE(gametest::KillSoldier(shot, living[0]));
  const double first = rt().time().time;
  EXPECT_TRUE(effect->isActive);
  EXPECT_TRUE(Shown("DistortionCanvas/Effect"));
  AdvanceGameSeconds(1.0f);
  ASSERT_TRUE(gametest::KillSoldier(shot, living[1]));
  // The second kill falls inside the running effect and must not start another.
  EXPECT_EQ(effect->plays, 1);
  while (effect->isActive && rt().time().time - first < 5.0)
    StepFrames(1);
  // Measured from the first kill. An effect started over by the second kill would end at about 4
  // seconds, not 3.
  EXPECT_NEAR(rt().time().time - first, 3.0, 0.05);
  EXPECT_FALSE(Shown("DistortionCanvas/Effect"));
  EXPECT_EQ(effect->plays, 1);
}

TEST_F(StoryScenarioTest, EveryObjectiveIsReachableOnFootFromTheStart) {
  EnterStory(kDefuseLevel);
  StepFrames(2);
  const Vector3 start = session->player->transform()->position();
  for (const char* path :
       {"StoryLevels/Story_BombDiffuse/BombZone", "StoryLevels/Story_CaptureFlag/FlagZone",
        "StoryLevels/Story_RescueMission/RescueZone", "StoryLevels/Story_BombPlant/BombSite",
        "StoryLevels/Story_ClearArea/AreaClock", "StoryLevels/Story_Boss/AreaClock",
        "StoryLevels/Story_RescueMission/Hostage"}) {
    // The layouts not in play are asleep: their objects are found from the root down.
    Transform* root = UIAutomation::FindAny("StoryLevels")->transform();
    // Find works from the root down, so the "StoryLevels/" prefix is cut off; the full path is
    // kept in the list for the failure messages.
    Transform* target = root->Find(std::string(path).substr(std::string("StoryLevels/").size()));
    ASSERT_NE(target, nullptr) << path;
    Vector3 goal = target->position();
    // The goal is put at ground height, where the player walks, since a marker may stand above it.
    goal.y = 0;
    NavMeshPath route;
    EXPECT_TRUE(NavMesh::CalculatePath(start, goal, route)) << path;
    // Checked besides the returned value, so that a route which stops short of the objective does
    // not pass.
    EXPECT_EQ(route.status, NavMeshPathStatus::PathComplete) << path;
  }
}

TEST_F(StoryScenarioTest, ACampaignMissionHasNoStoryLayout) {
  // Mission 3 is also the index of a story level, but launched as a campaign mission it must bring
  // up neither the story handler nor its canvas.
  EnterMission(3);
  EXPECT_FALSE(StoryMode_handler::Instance);
  EXPECT_FALSE(Shown("StoryCanvas"));
  EXPECT_TRUE(Shown("MissionPlacement_1"));
}

}  // namespace
