// Whole missions in the real scenes, from the menu to the results and on: an episode mission won
// wave by wave and followed by the next one through the loading overlay, a death that still
// pays, and the laid-out missions of the environment grid with their squads, reinforcements,
// extraction and garrison.
#include "engine/render/Camera.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIAutomation.h"
#include "game/ai/AIWrapperScript.h"
#include "game/frontend/LoadingScreen.h"
#include "game/profile/MMDataPersistenceHolderScript.h"
#include "game/session/EpisodeModeHandler.h"
#include "game/session/GP_UIManagerScript.h"
#include "game/session/GameManagerScript.h"
#include "game/session/LevelPlacemenetManager.h"
#include "game/weapons/raycastfire.h"
#include "platform/tactical_ai/Health.h"
#include "platform/tactical_ai/Soldier.h"
#include "tests/support/Combat.h"
#include "tests/support/GameTest.h"

using namespace engine;

namespace {

class MissionFlowTest : public gametest::GameTest {
 protected:
  // The menu, the campaign's mission list, and the given mission.
  void EnterGivenMission(int mission) {
    EnterMission(mission);
    Bind();
  }
  // A mission of the environment grid. Its menu screens come later; the menu holder carries
  // the choice in, as they will.
  void EnterLaidOut(int mission) {
    EnterLaidOutMission(mission);
    Bind();
  }
  void Bind() {
    session = GameManagerScript::Instance.get();
    ui = GP_UIManagerScript::instance.get();
    ASSERT_TRUE(session && ui);
    shot = session->player->GetComponentInChildren<raycastfire>(true);
    ASSERT_NE(shot, nullptr);
  }
  std::string Text(const std::string& path) { return UIAutomation::ReadText(path); }
  bool Shown(const std::string& path) {
    GameObject* go = UIAutomation::FindAny(path);
    return go && go->activeInHierarchy();
  }
  // Steps until a soldier is alive (or the time is up), then kills the first one.
  tactical_ai::Soldier* KillNext(float gameSecondsLimit = 30.0f) {
    const double until = rt().time().time + gameSecondsLimit;
    while (gametest::LivingSoldiers().empty() && rt().time().time < until)
      StepFrames(1);
    auto living = gametest::LivingSoldiers();
    if (living.empty()) return nullptr;
    StepFrames(10);  // a fresh soldier takes a few frames to stand up in the world
    EXPECT_TRUE(gametest::KillSoldier(shot, living.front()));
    return living.front();
  }

  GameManagerScript* session = nullptr;
  GP_UIManagerScript* ui = nullptr;
  raycastfire* shot = nullptr;
};

TEST_F(MissionFlowTest, AnEpisodeMissionWonWaveByWaveThenNextStartsTheFollowingOne) {
  EnterGivenMission(19);  // a set piece with a fixed eight: more than one wave can hold
  // The soldiers drawn below must not hang on how many draws the way in took (the loading
  // overlay's tip and length): a boss among the first ones would end the mission in one wave.
  Random::InitState(3);
  PlayerPrefs::SetInt("Episode_0", 19);
  PlayerPrefs::SetInt("haveCoins", 1000);
  EXPECT_EQ(Text("GameplayCanvas/EpisodeHUD/MissionCounter"), "1-20");
  EpisodeModeHandler* episode = EpisodeModeHandler::Instance.get();
  ASSERT_NE(episode, nullptr);
  const int total = session->totalInLevelEnemy;
  ASSERT_EQ(total, 8);

  // Nobody before the first wave is called, three seconds after the layout wakes it (half a
  // second of that went by under the loading overlay's fade).
  AdvanceGameSeconds(2.0f);
  EXPECT_TRUE(gametest::LivingSoldiers().empty());

  // Kill them as they come, one at a time; each wave takes 3 to 7 from the held-back ones. The
  // mission is won at the last kill, or earlier if a boss goes down.
  std::vector<int> waves;
  int held = episode->onHoldEnemies;
  int killed = 0;
  bool bossDown = false;
  while (!bossDown && killed < total) {
    StepFrames(1);
    if (episode->onHoldEnemies < held) {
      waves.push_back(held - episode->onHoldEnemies);
      held = episode->onHoldEnemies;
    }
    auto living = gametest::LivingSoldiers();
    if (living.empty()) {
      ASSERT_LT(rt().time().time, 300.0) << "the mission stalled at " << killed << " kills";
      continue;
    }
    StepFrames(10);  // a fresh soldier takes a few frames to stand up in the world
    ASSERT_TRUE(gametest::KillSoldier(shot, living.front()));
    bossDown = living.front()->GetComponentInParent<AIWrapperScript>()->isBoss;
    ++killed;
    EXPECT_EQ(session->totalKilledEnemies, killed);
    EXPECT_EQ(Text("GameplayCanvas/EpisodeHUD/EnemiesCounter"),
              std::to_string(killed) + "/" + std::to_string(total));
    EXPECT_EQ(Time::timeScale() < 1.0f, bossDown || killed == total) << "kill " << killed;
  }
  ASSERT_GE(waves.size(), 2u);
  for (std::size_t i = 0; i + 1 < waves.size(); ++i)
    EXPECT_TRUE(waves[i] >= 3 && waves[i] <= 7) << "wave " << i << " brought " << waves[i];

  // Slow motion, then the victory tag two and a half seconds of game time after the win.
  AdvanceGameSeconds(2.3f);
  EXPECT_FALSE(Shown("GameplayCanvas/VictoryTag"));
  AdvanceGameSeconds(0.4f);
  EXPECT_TRUE(Shown("GameplayCanvas/VictoryTag"));
  EXPECT_FLOAT_EQ(Time::timeScale(), 0.0f);

  // The results (no reward box on this mission): counted up in real time, paid, progressed.
  AdvanceRealSeconds(2.5f);
  ASSERT_TRUE(Shown("InGameUI/MissionComplete"));
  EXPECT_FALSE(Shown("InGameUI/MissionCompleteBox"));
  EXPECT_EQ(PlayerPrefs::GetInt("Episode_0"), 20);
  AdvanceRealSeconds(3.0f);
  const int pay = killed * 400 + session->totalHeadshot * 600;
  EXPECT_EQ(Text("InGameUI/MissionComplete/Kills"), std::to_string(killed));
  EXPECT_EQ(Text("InGameUI/MissionComplete/Coins"), std::to_string(pay));
  EXPECT_EQ(PlayerPrefs::GetInt("haveCoins"), 1000 + pay);

  // Next goes through the loading overlay and lays out mission 21 in a fresh copy of the scene.
  GameManagerScript* before = session;
  Click("InGameUI/MissionComplete/Next");
  ASSERT_NE(LoadingScreen::instance.get(), nullptr);
  EXPECT_TRUE(LoadingScreen::instance->loading());
  EXPECT_EQ(GameManagerScript::Instance.get(), before);  // not yet: the overlay runs first
  ASSERT_TRUE(WaitForNewSession(before));
  EXPECT_EQ(MMDataPersistenceHolderScript::Instance->selectedMission, 20);
  EXPECT_EQ(Text("GameplayCanvas/EpisodeHUD/MissionCounter"), "1-21");
  EXPECT_EQ(GameManagerScript::Instance->totalKilledEnemies, 0);
  EXPECT_FLOAT_EQ(Time::timeScale(), 1.0f);
}

TEST_F(MissionFlowTest, ADeathShowsTheFailedScreenThreeSecondsLaterAndStillPaysForTheKills) {
  EnterGivenMission(0);
  ASSERT_NE(KillNext(), nullptr);
  const int coins = PlayerPrefs::GetInt("haveCoins");
  session->DoPlayerDie();
  AdvanceRealSeconds(2.7f);
  EXPECT_FALSE(Shown("InGameUI/MissionFailed"));
  AdvanceRealSeconds(0.6f);
  ASSERT_TRUE(Shown("InGameUI/MissionFailed"));
  EXPECT_FALSE(Shown("InGameUI/MissionComplete"));
  AdvanceRealSeconds(3.0f);
  EXPECT_EQ(Text("InGameUI/MissionFailed/Kills"), "1");
  EXPECT_EQ(Text("InGameUI/MissionFailed/Coins"), "400");
  EXPECT_EQ(PlayerPrefs::GetInt("haveCoins"), coins + 400);
  EXPECT_EQ(PlayerPrefs::GetInt("Episode_0"), 0);
}

// The courtyard: the layout places the player, its squad wakes after three seconds, two
// reinforcements come on kill thresholds, and the results follow the last kill.
TEST_F(MissionFlowTest, ALaidOutMissionBringsItsSquadThenReinforcementsThenTheResults) {
  EnterLaidOut(0);
  EXPECT_FALSE(Shown("MissionPlacement_1"));  // the episode waves stay asleep
  EXPECT_FALSE(Shown("GameplayCanvas/EpisodeHUD"));
  ASSERT_NE(LevelPlacemenetManager::Instance.get(), nullptr);
  EXPECT_TRUE(Shown("LaidOutMissions/Layout_1_Courtyard"));
  EXPECT_FALSE(Shown("LaidOutMissions/Layout_2_Breakout"));
  StepFrames(2);
  const Vector3 at = session->player->transform()->position();
  EXPECT_NEAR(at.x, -30.0f, 0.5f);
  EXPECT_NEAR(at.z, -32.0f, 0.5f);

  AdvanceGameSeconds(2.8f);
  EXPECT_TRUE(gametest::LivingSoldiers().empty());
  AdvanceGameSeconds(0.4f);
  EXPECT_EQ(gametest::LivingSoldiers().size(), 2u);  // the shotgunner follows two seconds later
  AdvanceGameSeconds(2.2f);
  ASSERT_EQ(gametest::LivingSoldiers().size(), 3u);
  for (auto* s : gametest::LivingSoldiers()) {
    const float hp = s->GetComponentInParent<tactical_ai::Health>()->health;
    EXPECT_TRUE(hp >= 250.0f && hp < 400.0f) << hp;  // the squad's 50 is drawn up to 250..399
  }
  ASSERT_NE(KillNext(), nullptr);
  ASSERT_NE(KillNext(), nullptr);
  // Two down: the rifleman comes a second later, with the 300 he was given.
  AdvanceGameSeconds(1.2f);
  auto living = gametest::LivingSoldiers();
  ASSERT_EQ(living.size(), 2u);
  bool rifleman = false;
  for (auto* s : living)
    rifleman |= s->GetComponentInParent<tactical_ai::Health>()->health == 300.0f;
  EXPECT_TRUE(rifleman);
  for (int kill = 3; kill <= 5; ++kill)
    ASSERT_NE(KillNext(), nullptr) << "kill " << kill;
  EXPECT_EQ(session->totalKilledEnemies, 5);
  EXPECT_TRUE(gametest::LivingSoldiers().empty());

  // All five down: the results four seconds later; they pay, and the campaign stays put.
  const int coins = PlayerPrefs::GetInt("haveCoins");
  AdvanceGameSeconds(3.8f);
  EXPECT_FALSE(Shown("InGameUI/MissionComplete"));
  AdvanceGameSeconds(0.4f);
  ASSERT_TRUE(Shown("InGameUI/MissionComplete"));
  AdvanceRealSeconds(3.0f);
  EXPECT_EQ(PlayerPrefs::GetInt("haveCoins"), coins + 5 * 400);
  EXPECT_EQ(PlayerPrefs::GetInt("Episode_0"), 0);

  // Next asks for the menu and the reload in one step; the reload is the later request and wins,
  // so the grid's next layout follows.
  GameManagerScript* before = session;
  Click("InGameUI/MissionComplete/Next");
  ASSERT_TRUE(WaitForNewSession(before));
  EXPECT_EQ(SceneManager::GetActiveScene()->name, content::kGameplayScenes[0]);
  EXPECT_EQ(MMDataPersistenceHolderScript::Instance->selectedMission, 1);
  EXPECT_TRUE(Shown("LaidOutMissions/Layout_2_Breakout"));
}

// The breakout ends at the extraction point, which opens when the guards are down; walking in
// hands the camera to the closing shot, and the results follow it.
TEST_F(MissionFlowTest, ALaidOutMissionEndsAtTheExtractionPointOnceTheGuardsAreDown) {
  EnterLaidOut(1);
  EXPECT_TRUE(Shown("LaidOutMissions/Layout_2_Breakout/Barricades"));
  EXPECT_FALSE(Shown("Level/Ladder"));
  for (int kill = 1; kill <= 4; ++kill)
    ASSERT_NE(KillNext(), nullptr) << "kill " << kill;
  StepFrames(1);
  ASSERT_TRUE(Shown("LaidOutMissions/Layout_2_Breakout/Extraction"));
  Transform* exit =
      UIAutomation::FindAny("LaidOutMissions/Layout_2_Breakout/Extraction")->transform();
  session->ResetPlayerFPSPosition(exit);
  StepFrames(3);
  EXPECT_TRUE(Shown("LaidOutMissions/Layout_2_Breakout/ExtractionCutscene"));
  EXPECT_FALSE(session->PlayerFpsCam->gameObject()->activeInHierarchy());
  EXPECT_FALSE(Shown("LaidOutMissions/Layout_2_Breakout/Barricades"));
  AdvanceGameSeconds(6.8f);  // the two-second shot, then five seconds to the results
  EXPECT_FALSE(Shown("InGameUI/MissionComplete"));
  AdvanceGameSeconds(0.4f);
  EXPECT_TRUE(Shown("InGameUI/MissionComplete"));
}

// The outpost's garrison arrives with its sandbags from the game holder; four kills clear the
// base.
TEST_F(MissionFlowTest, TheOutpostGarrisonComesFromItsGameHolderAndFourKillsClearTheBase) {
  EnterLaidOut(2);
  EXPECT_FALSE(Shown("LaidOutMissions/Layout_3_Outpost/Sandbags"));
  AdvanceGameSeconds(4.2f);
  EXPECT_TRUE(Shown("LaidOutMissions/Layout_3_Outpost/Sandbags"));
  EXPECT_NE(GameObject::Find("OutpostGarrison"), nullptr);
  LevelPlacemenetManager* placement = LevelPlacemenetManager::Instance.get();
  for (int kill = 1; kill <= 4; ++kill) {
    EXPECT_FALSE(placement->isCompleted);
    ASSERT_NE(KillNext(), nullptr) << "kill " << kill;
  }
  StepFrames(1);
  EXPECT_TRUE(placement->isCompleted);
  AdvanceGameSeconds(4.2f);
  EXPECT_TRUE(Shown("InGameUI/MissionComplete"));
}

}  // namespace

namespace {

// Next past the last layout would leave the player in an empty compound: the layouts start over.
TEST_F(MissionFlowTest, PastTheLastLayoutTheLayoutsStartOver) {
  EnterLaidOut(3);
  EXPECT_TRUE(Shown("LaidOutMissions/Layout_1_Courtyard"));
  EXPECT_EQ(LevelPlacemenetManager::Instance->enemyInSelectedLevel, 5);
  AdvanceGameSeconds(3.5f);
  EXPECT_FALSE(gametest::LivingSoldiers().empty());
}

}  // namespace

namespace {

// A kill by headshot is the player's kill like any other: it counts in the lifetime kills.
TEST_F(MissionFlowTest, AHeadshotKillIsThePlayersKill) {
  EnterGivenMission(0);
  for (int i = 0; i < 60 * 30 && gametest::LivingSoldiers().empty(); ++i)
    StepFrames(1);
  auto living = gametest::LivingSoldiers();
  ASSERT_FALSE(living.empty());
  StepFrames(10);
  const int kills = PlayerPrefs::GetInt("PlayerKills");
  ASSERT_TRUE(gametest::ShootSoldier(shot, living.front(), 50.0f, "Body/Head"));
  EXPECT_EQ(living.front()->state(), tactical_ai::SoldierState::Dead);
  EXPECT_EQ(session->totalHeadshot, 1);
  EXPECT_EQ(session->totalKilledEnemies, 1);
  EXPECT_EQ(PlayerPrefs::GetInt("PlayerKills"), kills + 1);
}

}  // namespace
