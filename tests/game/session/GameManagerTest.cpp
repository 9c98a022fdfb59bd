// The mission session in the real first gameplay scene: tallies, last-enemy flag, streaks,
// headshots, team-deathmatch mode and the item reward.
#include "engine/render/Color.h"
#include "engine/ui/Text.h"
#include "game/player/playercontroller.h"
#include "game/player/playerrotate.h"
#include "game/profile/MMDataPersistenceHolderScript.h"
#include "game/session/EpisodeModeHandler.h"
#include "game/session/GP_UIManagerScript.h"
#include "game/session/GameManagerScript.h"
#include "tests/support/GameTest.h"

using namespace engine;

namespace {

// Feeds deaths and headshots to the session of a loaded mission and reads the outcome from its
// tallies, the HUD texts, PlayerPrefs and the time scale. Kill wraps ReportEnemyDeath, the entry
// for deaths, while headshots go in separately through TriggerHeadshot. Delayed effects are
// checked by advancing game time, or real time where the game clock may be stopped. The mode and
// the selected mission live in the persistent holder, so tests change them there. RewardTest runs
// the same setup over a table of missions.
class GameManagerTest : public gametest::GameTest {
 protected:
  void SetUp() override {
    EnterFirstMission();
    // The instances can be fetched only once the mission's scene has been entered, and the
    // assertion stops a test before it would use a null session.
    session = GameManagerScript::Instance.get();
    ASSERT_NE(session, nullptr);
    holder = MMDataPersistenceHolderScript::Instance.get();
    // The level start (placing the player) counts the HUD cash up; let it finish.
    AdvanceRealSeconds(0.6f);
  }
  // The mission's count is drawn when the scene loads; most cases want a fixed one.
  void FiveEnemies() {
    // The total is held by both the session and the episode handler; they agree after loading, so
    // both have to change together.
    session->totalInLevelEnemy = 5;
    session->emHandler->enemiesInSelectedLevel = 5;
  }
  void Kill(bool byPlayer = true) {
    EnemyDeath d;
    d.killedByPlayer = byPlayer;
    session->ReportEnemyDeath(d);
  }
  std::string Counter() { return session->enemiesCounter->text; }

  GameManagerScript* session = nullptr;
  MMDataPersistenceHolderScript* holder = nullptr;
};

TEST_F(GameManagerTest, SceneStartsTheEpisodeMission) {
  // Mission 0 of a random-count list: 0 / 3 + 3, plus 0 or 1.
  EXPECT_EQ(session->totalInLevelEnemy, session->emHandler->enemiesInSelectedLevel);
  EXPECT_GE(session->totalInLevelEnemy, 3);
  EXPECT_LE(session->totalInLevelEnemy, 4);
  EXPECT_EQ(session->missionCounter->text, "1-1");
  EXPECT_TRUE(session->missionPlacementHolder[0]->activeSelf());
  EXPECT_TRUE(session->episodeModeUIData[0]->activeSelf());
  EXPECT_FLOAT_EQ(Time::timeScale(), 1.0f);
}

TEST_F(GameManagerTest, FourthOfFiveKillsRaisesTheLastBulletAndTheFifthWins) {
  FiveEnemies();
  for (int i = 0; i < 3; ++i)
    Kill();
  // The flag is scheduled when one enemy is left: with five in the level, three kills are still
  // too few and the fourth sets it off.
  EXPECT_FALSE(session->IsInvoking("startSlomo"));
  EXPECT_EQ(Counter(), "3/5");
  Kill(false);  // whoever kills it, it counts
  EXPECT_TRUE(session->IsInvoking("startSlomo"));
  EXPECT_FALSE(session->_LastBullet);
  // The flag comes up about a second after the kill, so it is still false just above and true
  // after 1.05 s.
  AdvanceGameSeconds(1.05f);
  EXPECT_TRUE(session->_LastBullet);
  EXPECT_TRUE(session->slomoOn);

  Kill();
  const double killedAt = rt().time().time;
  EXPECT_EQ(Counter(), "5/5");
  EXPECT_FLOAT_EQ(Time::timeScale(), 0.05f);
  EXPECT_TRUE(session->enemiesCounter->color == Color(0, 1, 0, 1));
  // Five deaths were reported but one was not the player's, so the player's own tally is 4 while
  // the counter reads 5/5.
  EXPECT_EQ(PlayerPrefs::GetInt("PlayerKills"), 4);
  GameObject* tag = GP_UIManagerScript::instance->soloVictoryTag.get();
  AdvanceGameSeconds(2.4f);
  EXPECT_FALSE(tag->activeSelf());
  // The tag comes 2.5 s of game time after the last kill, and then freezes the game.
  for (int i = 0; i < 600 && !tag->activeSelf(); ++i)
    StepFrames(1);
  EXPECT_TRUE(tag->activeSelf());
  // The loop above ends on the frame that shows the tag, so the clock is read within a frame of
  // its appearance; 600 steps bound the wait if it never comes.
  EXPECT_NEAR(rt().time().time - killedAt, 2.5, 0.05);
}

TEST_F(GameManagerTest, ReplacingThePlayerCountsOnceAndRaisesTheFlagWithOneEnemy) {
  auto* em = session->emHandler.get();
  // With one enemy in total and one alive, a single removal empties the wave and also leaves the
  // level at its last enemy.
  session->totalInLevelEnemy = 1;
  em->aliveEnemies = 1;
  Text* cashText = GP_UIManagerScript::instance->inGameCashCount.get();
  const int cash = ParseIntOrZero(cashText->text);
  Transform* spawn = GameObject::Find("MissionPlacement_1/PlayerSpawns")->transform()->GetChild(0);
  // Moved away first, so that the distance check proves the reset did the placing.
  session->player->transform()->SetPosition({5, 0, 5});
  session->ResetPlayerFPSPosition(spawn);
  EXPECT_NEAR(Vec3::Distance(session->player->transform()->position(), spawn->position()), 0,
              1e-4f);
  EXPECT_TRUE(session->player->activeSelf());
  EXPECT_TRUE(session->player->GetComponent<playercontroller>()->enabled);
  EXPECT_EQ(em->aliveEnemies, 0);
  EXPECT_EQ(em->wavesRequested, 1);  // it was the last alive one: the next wave is asked for
  // The same all-but-one rule as with five enemies: 1 - 1 = 0, so the flag is due before anybody
  // has been killed.
  EXPECT_TRUE(session->IsInvoking("startSlomo"));
  // No kill yet: the HUD's cash display shows no gain (it counts up by 500 per kill).
  AdvanceRealSeconds(0.55f);
  EXPECT_EQ(ParseIntOrZero(cashText->text), cash);
  EXPECT_FALSE(GP_UIManagerScript::instance->cashAnimText->activeSelf());
  Kill();
  // The display counts up over real time, so the sum is read only after it has had time to finish.
  AdvanceRealSeconds(0.55f);
  EXPECT_EQ(ParseIntOrZero(cashText->text), cash + 500);
}

TEST_F(GameManagerTest, HeadshotBannerBlocksASecondHeadshotButNotKills) {
  session->TriggerHeadshot();
  EXPECT_EQ(session->totalHeadshot, 1);
  EXPECT_TRUE(session->headshot->activeSelf());
  Kill();
  EXPECT_EQ(session->totalKilledEnemies, 1);
  // Refused because the banner is still up, so the total stays at 1; the kill in between was
  // counted all the same.
  session->TriggerHeadshot();
  EXPECT_EQ(session->totalHeadshot, 1);
  AdvanceGameSeconds(1.0f);  // the banner has its moment, then goes by itself
  EXPECT_FALSE(session->headshot->activeSelf());
  session->TriggerHeadshot();
  EXPECT_EQ(session->totalHeadshot, 2);
}

// The counter runs 1, 2, 3 and falls back to 0 on the fourth call, which leaves the old text
// standing. The fifth call starts again at 1 and clears it.
TEST_F(GameManagerTest, KillStreakMessages) {
  Text* streak = session->doubleKillTM.get();
  session->SetDoubleKillCount();
  EXPECT_EQ(streak->text, "");
  EXPECT_FALSE(streak->gameObject()->activeSelf());
  session->SetDoubleKillCount();
  EXPECT_EQ(streak->text, "Double Kill");
  EXPECT_TRUE(streak->gameObject()->activeSelf());
  session->SetDoubleKillCount();
  EXPECT_EQ(streak->text, "Tripple Kill");
  session->SetDoubleKillCount();
  EXPECT_EQ(session->killCount_, 0);  // silent reset
  EXPECT_EQ(streak->text, "Tripple Kill");
  session->SetDoubleKillCount();
  EXPECT_EQ(session->killCount_, 1);
  EXPECT_EQ(streak->text, "");
  // A second kill shows the message; once it has gone the streak is over.
  session->SetDoubleKillCount();
  ASSERT_TRUE(streak->gameObject()->activeSelf());
  AdvanceGameSeconds(3.2f);
  EXPECT_FALSE(streak->gameObject()->activeSelf());
  EXPECT_EQ(session->killCount_, 0);
  // The streak stood at 2 before the message went. Had it survived, this call would read "Tripple
  // Kill"; the empty text shows a first kill again.
  session->SetDoubleKillCount();
  EXPECT_EQ(streak->text, "");
}

TEST_F(GameManagerTest, TeamDeathmatchLeavesTheMissionTalliesAlone) {
  FiveEnemies();
  // Switching the holder is enough even though the scene was loaded as an episode mission, because
  // the mode counts at the time of the report.
  holder->selectedMode = game::kModeTeamDeathmatch;
  const std::string before = Counter();
  // Five kills would win the episode mission, so an unchanged counter and a time scale of 1 show
  // that none of them reached its tallies.
  for (int i = 0; i < 5; ++i)
    Kill();
  EXPECT_EQ(Counter(), before);
  EXPECT_FLOAT_EQ(Time::timeScale(), 1.0f);
  EXPECT_FALSE(session->IsInvoking("startSlomo"));
  EXPECT_EQ(PlayerPrefs::GetInt("PlayerKills"), 0);
  session->TriggerHeadshot();
  EXPECT_EQ(session->totalHeadshot, 0);
}

TEST_F(GameManagerTest, WeaponPickupDropsOnceAtATime) {
  EnemyDeath d;
  d.killedByPlayer = true;
  d.position = {3, 0, 4};
  session->ReportEnemyDeath(d);
  EXPECT_TRUE(session->weaponPickUp->activeSelf());
  EXPECT_NEAR(Vec3::Distance(session->weaponPickHolder->transform()->position(), {3, 0, 4}), 0,
              1e-5f);
  // The first pickup is still lying there, so this death must not move it: x stays 3 and does not
  // become 9.
  d.position = {9, 0, 9};
  session->ReportEnemyDeath(d);
  EXPECT_NEAR(session->weaponPickHolder->transform()->position().x, 3.0f, 1e-5f);
}

// One row of the reward table: the mission finished, what was owned before, and the caption and
// stored values expected after the claim. A row without key text neither sets nor checks an
// ownership flag.
struct RewardCase {
  int mission;
  int ownedFlag;  // the weapon's ownership before the reward, where it is a weapon
  const char* caption;
  const char* key;
  int expectedKey;
  int grenades;
  int primary;
};

class RewardTest : public GameManagerTest, public ::testing::WithParamInterface<RewardCase> {};

TEST_P(RewardTest, ItemPanelCaptionAndGrant) {
  const RewardCase& c = GetParam();
  holder->selectedMission = c.mission;
  // Ownership has to be stored before the reward is chosen, since it decides the item: mission 2
  // gives the CARBINO when the flag is 0 and two grenades when it is 1.
  if (c.key[0]) PlayerPrefs::SetInt(c.key, c.ownedFlag);
  ASSERT_TRUE(session->giveReward());
  // giveReward only announces the panel, which opens about a second later and stops the game,
  // hence the wait in real time.
  AdvanceRealSeconds(1.05f);
  EXPECT_FLOAT_EQ(Time::timeScale(), 0.0f);
  EXPECT_TRUE(GP_UIManagerScript::instance->isGamePause);
  EXPECT_TRUE(session->rewardPanel->activeSelf());
  EXPECT_EQ(session->rewardItemText->text, c.caption);
  // Claiming closes the panel and leads on to the victory tag, so a won mission with an item
  // passes through here before its results.
  Click("GameplayCanvas/RewardPanel/Claim");
  EXPECT_FALSE(session->rewardPanel->activeSelf());
  EXPECT_TRUE(GP_UIManagerScript::instance->soloVictoryTag->activeSelf());
  EXPECT_EQ(PlayerPrefs::GetInt("haveGrenades"), c.grenades);
  if (c.key[0]) {
    EXPECT_EQ(PlayerPrefs::GetInt(c.key), c.expectedKey);
  }
  // A granted weapon also becomes the primary one, 9 for the CARBINO and 17 for the AM-RIFLE; the
  // grenade rows expect 0.
  EXPECT_EQ(PlayerPrefs::GetInt("PrimaryWeaponID"), c.primary);
}

// The scene's rewardLevelIDs are {1, 2, 4, 6, 8, 10, 12, 14}: mission 2 is item 1 (CARBINO).
INSTANTIATE_TEST_SUITE_P(
    Items, RewardTest,
    ::testing::Values(RewardCase{1, 0, "Get 2 Grenades.", "", 0, 2, 0},
                      RewardCase{2, 0, "Get CARBINO Rifle", "CARBINO", 1, 0, 9},
                      RewardCase{2, 1, "Get 2 Grenades.", "CARBINO", 1, 2, 0},
                      RewardCase{12, 0, "Get AM-Rifle.", "AM-RIFLE", 1, 0, 17}));

TEST_F(GameManagerTest, MissionWithoutAnItemShowsNoPanel) {
  holder->selectedMission = 3;
  EXPECT_FALSE(session->giveReward());
  // Longer than the delay of about a second before a reward panel opens, so one opening late would
  // be caught.
  AdvanceRealSeconds(1.5f);
  EXPECT_FALSE(session->rewardPanel->activeSelf());
  EXPECT_FLOAT_EQ(Time::timeScale(), 1.0f);
}

TEST_F(GameManagerTest, KillZoneEndsThePlayer) {
  session->DoPlayerDie();
  EXPECT_FLOAT_EQ(session->player->GetComponent<playercontroller>()->hitpoints, -1.0f);
  // The value must reach the player's rotator unscaled: 1.7 in, 1.7 out.
  session->ToSetTouchSensitivity(1.7f);
  EXPECT_FLOAT_EQ(session->playerRotator->normalSens, 1.7f);
}

}  // namespace
