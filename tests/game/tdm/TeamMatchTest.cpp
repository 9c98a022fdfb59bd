// A team match in the real battleground: the kill limit and the result screen it opens, the
// player's death and respawn, the bots' respawns, the clock, the kill points, who gets a
// companion's kill, and the result screen's ranking, coins and countdown.
#include <string>
#include <vector>

#include "content/Content.h"
#include "engine/nav/NavMesh.h"
#include "engine/render/Color.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIAutomation.h"
#include "game/ai/SoldierBullet.h"
#include "game/ai/SoldierHealth.h"
#include "game/ai/SoldierHitBox.h"
#include "game/ai/TDM_EnemyController.h"
#include "game/player/PlayerCompanionHandlerScript.h"
#include "game/player/playercontroller.h"
#include "game/profile/MMDataPersistenceHolderScript.h"
#include "game/profile/PrefsKeys.h"
#include "game/session/GameManagerScript.h"
#include "game/tdm/DTMManagerScript.h"
#include "game/tdm/TDMKillCalcScipt.h"
#include "game/tdm/TDMTimeHandlerScript.h"
#include "game/tdm/TDMVictoryDefeatScript.h"
#include "game/weapons/raycastfire.h"
#include "platform/tactical_ai/Soldier.h"
#include "tests/support/GameTest.h"

using namespace engine;
namespace k = prefs_keys;

namespace {

// Drives whole matches through the loaded scenes and reads the outcome from the match object, the
// HUD texts and the saved preferences. The fixture loads the menu, hands two name lists to the
// persistent holder, loads a battleground and keeps pointers to the match, session and player.
// Cases then step game time, real time or single frames, and the choice matters because an open
// result screen stops game time. A roster index ties things together: the same number picks a name
// here, a row of player data, a bot such as TeamA_2 and the identity a bullet carries. In the blue
// list, index 1 is the player's place.
const std::vector<std::string> kBlue = {"Viper", "Ace", "Ghost", "Nomad", "Havoc"};
const std::vector<std::string> kRed = {"Rook", "Saber", "Kestrel", "Blaze", "Onyx"};

// Also needs the parents to be active, so an active child under a hidden canvas reads as not
// shown. A path that finds nothing reads as not shown too.
bool Shown(const char* path) {
  GameObject* go = UIAutomation::FindAny(path);
  return go && go->activeInHierarchy();
}

std::string TextOf(const char* path) {
  GameObject* go = UIAutomation::FindAny(path);
  Text* t = go ? go->GetComponent<Text>() : nullptr;
  return t ? t->text : "<none>";
}

class TeamMatchTest : public gametest::GameTest {
 protected:
  // The menu (for its holder), then the battleground with the lobby's names handed over.
  void EnterMatch(const char* scene = content::kBattlegroundScenes[0]) {
    LoadScene(content::kMainMenuScene);
    StepFrames(1);
    holder = MMDataPersistenceHolderScript::Instance.get();
    ASSERT_NE(holder, nullptr);
    // The mode and the names have to be in the holder before the battleground loads, because the
    // match takes its rosters from them.
    holder->selectedMode = 1;
    holder->TeamBlueNames = kBlue;
    holder->TeamRedNames = kRed;
    LoadScene(scene);
    // The clock test counts on exactly these two frames: it expects 600 s less 2/60 s right after
    // EnterMatch.
    StepFrames(2);
    match = DTMManagerScript::Instance.get();
    ASSERT_NE(match, nullptr);
    session = GameManagerScript::Instance.get();
    player = session->player->GetComponent<playercontroller>();
  }
  // Every soldier of the match has come in (the last bot at 5.8 s).
  void WaitForTeams() { AdvanceGameSeconds(6.0f); }
  // Matches by the start of the name. Bots already marked for destruction are skipped, since a
  // destroyed object can still be found until the frame ends. Soldiers whose component was
  // disabled by FreezeSoldiers are still found.
  std::vector<GameObject*> Bots(const std::string& prefix) {
    std::vector<GameObject*> out;
    for (auto* s : Object::FindObjectsOfType<tactical_ai::Soldier>())
      if (s->gameObject()->name.rfind(prefix, 0) == 0 && !s->gameObject()->destroyPending())
        out.push_back(s->gameObject());
    return out;
  }
  // The exact comparison is needed because Bots matches prefixes. Null means that the bot is
  // absent or being destroyed, which the respawn tests use to show that it is not back yet.
  GameObject* Bot(const std::string& name) {
    for (GameObject* go : Bots(name))
      if (go->name == name) return go;
    return nullptr;
  }
  // The soldiers stand still, so a case's numbers are the case's own.
  void FreezeSoldiers() {
    // Reaches just the soldiers present at the moment of the call. One that comes in or respawns
    // later runs as normal unless it is disabled separately.
    for (auto* s : Object::FindObjectsOfType<tactical_ai::Soldier>())
      s->enabled = false;
  }
  // Goes through the match's own increments, so the HUD and the kill limit react. All of team A's
  // kills land before team B's, within one frame: at 50-50, A reaches the limit first, yet B's
  // last kill still counts before the delayed result is decided.
  void Kills(int a, int b) {
    for (int i = 0; i < a; ++i)
      match->DoIncrementInTeamAKills();
    for (int i = 0; i < b; ++i)
      match->DoIncrementInTeamBKills();
  }

  MMDataPersistenceHolderScript* holder = nullptr;
  DTMManagerScript* match = nullptr;
  GameManagerScript* session = nullptr;
  playercontroller* player = nullptr;
};

TEST_F(TeamMatchTest, RostersComeFromTheLobbysNamesAndBothTeamsComeIn) {
  EnterMatch();
  ASSERT_EQ(match->teamAplayersData.size(), 5u);
  ASSERT_EQ(match->teamBplayersData.size(), 5u);
  EXPECT_EQ(match->teamAplayersData[1].playerName, "Ace");
  EXPECT_EQ(match->teamBplayersData[4].playerName, "Onyx");
  EXPECT_EQ(match->teamAplayersData[3].playerID, 3);
  EXPECT_EQ(PlayerPrefs::GetInt(k::isTDMT), 1);
  EXPECT_FLOAT_EQ(player->hitpoints, 100.0f);
  // The player's shots carry the player's roster index, which no companion has.
  EXPECT_EQ(player->rFire->playerID, 1);
  WaitForTeams();
  // Four against five, because the player fills roster index 1 and the companions take 0, 2, 3 and
  // 4.
  EXPECT_EQ(Bots("TeamA_").size(), 4u);
  EXPECT_EQ(Bots("TeamB_").size(), 5u);
  for (GameObject* bot : Bots("TeamA_")) {
    auto* companion = bot->GetComponent<PlayerCompanionHandlerScript>();
    ASSERT_NE(companion, nullptr);
    EXPECT_NE(companion->companionID, player->rFire->playerID);
    EXPECT_EQ(companion->companionName->text,
              kBlue[static_cast<std::size_t>(companion->companionID)]);
  }
}

TEST_F(TeamMatchTest, TheKillLimitOpensTheResultScreenTwoSecondsLater) {
  struct Case {
    int a, b;
    const char* screen;
    const char* title;
  };
  // The last case has no title to compare; the Defeat screen being shown is the whole check.
  const Case cases[] = {
      {50, 49, "TDMResultCanvas/Victory", "VICTORY"},
      {50, 50, "TDMResultCanvas/Victory", "DRAW"},
      {31, 50, "TDMResultCanvas/Defeat", nullptr},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.a) + "-" + std::to_string(c.b));
    EnterMatch();
    FreezeSoldiers();
    Kills(c.a, c.b);
    EXPECT_EQ(TextOf("InGameUI/HUD/TeamAKills"), std::to_string(c.a));
    EXPECT_FLOAT_EQ(match->teamAResultBar->GetFillAmount(), static_cast<float>(c.a) / 50.0f);
    // Stops just short of the two-second delay. The ten frames that follow add about 0.17 s at 60
    // frames a second, reaching about 2.07 s. They are counted as frames because game time stands
    // still once the result opens.
    AdvanceGameSeconds(1.9f);
    EXPECT_FALSE(Shown("TDMResultCanvas/Victory"));
    EXPECT_FALSE(Shown("TDMResultCanvas/Defeat"));
    StepFrames(10);
    EXPECT_TRUE(Shown(c.screen));
    EXPECT_TRUE(match->mainCanvas->enabled);
    EXPECT_FLOAT_EQ(Time::timeScale(), 0.0f);  // the result freezes the match
    if (c.title) {
      EXPECT_EQ(TextOf("TDMResultCanvas/Victory/Title"), c.title);
    }
    if (c.title && std::string(c.title) == "DRAW") {
      const Color yellow = DTMManagerScript::kDrawColor;
      EXPECT_FLOAT_EQ(match->victoryTag->color.g, yellow.g);
      EXPECT_FLOAT_EQ(match->victoryTag->color.b, yellow.b);
    }
  }
}

TEST_F(TeamMatchTest, TheStatusRotatesToTheLeadingSide) {
  EnterMatch();
  FreezeSoldiers();
  Kills(5, 4);
  bool winning = false;
  // Polls for up to 600 frames, ten seconds at the default rate, and stops on the first frame that
  // reads WINNING, so the colour and logos below are checked in that same state. A score of 5-4 is
  // far from the kill limit, so no result screen interferes.
  for (int i = 0; i < 60 * 10 && !winning; ++i) {
    StepFrames(1);
    winning = match->statusTag->text == "WINNING";
  }
  EXPECT_TRUE(winning);
  EXPECT_FLOAT_EQ(match->statusTag->color.g, 1.0f);
  EXPECT_TRUE(match->teamLogos[0]->activeSelf());
  EXPECT_FALSE(match->teamLogos[1]->activeSelf());
}

TEST_F(TeamMatchTest, ThePlayerDiesAndComesBackAtATeamAPointInvincible) {
  EnterMatch();
  FreezeSoldiers();
  // Far above the 100 hitpoints, so one message kills. The death counts twice: as a kill for team
  // B and as a death in the player's own roster row, index 1.
  session->player->SendMessage("Damage", 5000.0f);
  StepFrames(1);
  EXPECT_FALSE(session->player->activeSelf());
  EXPECT_EQ(match->TeamBKills, 1);
  EXPECT_EQ(match->teamAplayersData[1].playerDeaths, 1);
  EXPECT_NE(GameObject::FindGameObjectWithTag("DeadPlayer"), nullptr);
  // With the frame above this makes about 4.92 s since the hit, and the next 0.2 s takes it to
  // about 5.12 s, so the respawn has to fall around the five-second mark.
  AdvanceGameSeconds(4.9f);
  EXPECT_FALSE(session->player->activeSelf());
  AdvanceGameSeconds(0.2f);
  EXPECT_TRUE(session->player->activeSelf());
  StepFrames(1);
  EXPECT_EQ(GameObject::FindGameObjectWithTag("DeadPlayer"), nullptr);
  EXPECT_FLOAT_EQ(player->hitpoints, 100.0f);
  // The match may pick any of team A's points, so being near one of them is enough.
  bool atTeamAPoint = false;
  for (auto& p : match->teamAPos)
    atTeamAPoint |= Vec3::Distance(p->position(), session->player->transform()->position()) < 0.5f;
  EXPECT_TRUE(atTeamAPoint);
  // Invincible for about 5 s: a hit does nothing, then the shield is gone.
  EXPECT_TRUE(session->isInvincible);
  session->player->SendMessage("Damage", 50.0f);
  EXPECT_FLOAT_EQ(player->hitpoints, 100.0f);
  // The respawn came at about 5 s and this wait ends about 4.93 s after it, with the shield still
  // up. The further 0.4 s ends about 5.33 s after it, with the shield down.
  AdvanceGameSeconds(4.8f);
  EXPECT_TRUE(session->isInvincible);
  AdvanceGameSeconds(0.4f);
  EXPECT_FALSE(session->isInvincible);
  EXPECT_FALSE(match->invincibleObj->activeSelf());
}

TEST_F(TeamMatchTest, RespawnedTeamBBotsGrowTougherByMatchesPlayed) {
  struct Case {
    int played;
    std::vector<float> extra;
  };
  // Each row lists the extra health of four successive respawns of one bot. The first is 10 in
  // every row; the step after it grows with the matches played: 10 for 0, 20 for 3 and 50 for 9.
  // With 9 played, the fourth respawn therefore has 100 + 160 = 260 health.
  const Case cases[] = {{0, {10, 20, 30, 40}}, {3, {10, 30, 50, 70}}, {9, {10, 60, 110, 160}}};
  for (const Case& c : cases) {
    SCOPED_TRACE("isTDMPlayed " + std::to_string(c.played));
    EnterMatch();
    // Set once the match has loaded but before any bot is removed, so the respawns have to work
    // with this value.
    PlayerPrefs::SetInt(k::isTDMPlayed, c.played);
    WaitForTeams();
    FreezeSoldiers();
    for (float extra : c.extra) {
      GameObject* bot = Bot("TeamB_3");
      ASSERT_NE(bot, nullptr);
      // Removing the object is enough to start a respawn and count a death; no damage is needed.
      // The bot must still be missing after about 9.92 s and be back by about 10.12 s.
      Object::Destroy(bot);
      StepFrames(1);
      AdvanceGameSeconds(9.9f);
      EXPECT_EQ(Bot("TeamB_3"), nullptr);
      AdvanceGameSeconds(0.2f);
      GameObject* back = Bot("TeamB_3");
      ASSERT_NE(back, nullptr);
      EXPECT_FLOAT_EQ(back->GetComponent<SoldierHealth>()->health, 100.0f + extra);
      EXPECT_EQ(back->GetComponent<TDM_EnemyController>()->companionID, 3);
      // The earlier freeze did not cover this new soldier, so it is stopped here before the next
      // round.
      back->GetComponent<tactical_ai::Soldier>()->enabled = false;
    }
    EXPECT_EQ(match->teamBplayersData[3].playerDeaths, 4);
  }
}

TEST_F(TeamMatchTest, ARemovedCompanionComesBackWithItsNameAndOneMoreDeath) {
  EnterMatch();
  WaitForTeams();
  FreezeSoldiers();
  GameObject* companion = Bot("TeamA_2");
  ASSERT_NE(companion, nullptr);
  Object::Destroy(companion);
  AdvanceGameSeconds(10.1f);
  GameObject* back = Bot("TeamA_2");
  ASSERT_NE(back, nullptr);
  EXPECT_EQ(back->GetComponent<PlayerCompanionHandlerScript>()->companionName->text, "Ghost");
  EXPECT_EQ(match->teamAplayersData[2].playerDeaths, 1);
  bool atTeamAPoint = false;
  // The returned companion is not frozen and may have taken a step since it came back, which the
  // tolerance of 1 leaves room for.
  for (auto& p : match->teamAPos)
    atTeamAPoint |= Vec3::Distance(p->position(), back->transform()->position()) < 1.0f;
  EXPECT_TRUE(atTeamAPoint);
}

// A kill is credited to whoever fired: a companion's bullet to the companion, the player's shot
// to the player (whose kills also count in the profile and on the point counter).
TEST_F(TeamMatchTest, ACompanionsBulletCreditsTheCompanionNeverThePlayer) {
  EnterMatch();
  WaitForTeams();
  FreezeSoldiers();
  // Later checks compare with this starting value, so they do not depend on what the profile
  // already holds.
  const int lifetime = PlayerPrefs::GetInt(k::PlayerKills);
  GameObject* target = Bot("TeamB_2");
  ASSERT_NE(target, nullptr);
  // The companion with index 0 fires its own round at the bot's chest.
  GameObject* shooter = Bot("TeamA_0");
  ASSERT_NE(shooter, nullptr);
  // The round comes from the soldier's own prefab field, which ties the shot to index 0 even
  // though the frozen soldier never fires.
  const Prefab round = shooter->GetComponent<tactical_ai::Soldier>()->bulletPrefab;
  const Vector3 chest = target->transform()->position() + Vector3(0, 1.3f, 0);
  const Vector3 from = chest + Vector3(0, 0, -3);
  // At 1 health a single hit kills, so the case does not hinge on the bullet's damage.
  target->GetComponent<SoldierHealth>()->health = 1.0f;
  GameObject* bullet = Instantiate(round, from, Quat::LookRotation(chest - from));
  auto* b = bullet->GetComponent<SoldierBullet>();
  ASSERT_TRUE(b->isTDM);
  EXPECT_EQ(b->enemyID, 0);
  StepFrames(10);
  EXPECT_TRUE(target->GetComponent<SoldierHealth>()->isDead());
  EXPECT_EQ(match->TeamAKills, 1);
  EXPECT_EQ(match->teamAplayersData[0].playerKills, 1);
  EXPECT_EQ(match->teamAplayersData[1].playerKills, 0);
  EXPECT_EQ(PlayerPrefs::GetInt(k::PlayerKills), lifetime);
  EXPECT_FALSE(Shown("InGameUI/PointAdderHolder/KillPoints"));
  // The feed names the companion (blue index 0) and its victim (red index 2).
  EXPECT_TRUE(Shown("InGameUI/KillFeed/Slide0"));
  EXPECT_EQ(TextOf("InGameUI/KillFeed/Slide0/Killer"), "Viper");
  EXPECT_EQ(TextOf("InGameUI/KillFeed/Slide0/Victim"), "Kestrel");

  // The player's own shot on another bot.
  GameObject* second = Bot("TeamB_4");
  // The shooter has to be recorded before the damage arrives, because the kill is credited to
  // whoever was set last. The kill is then counted within the Damage call: the checks below run
  // without stepping a frame.
  second->BroadcastMessage("SetHitBy", player->rFire->playerID);
  second->GetComponentInChildren<SoldierHitBox>()->Damage(5000.0f);
  EXPECT_EQ(match->TeamAKills, 2);
  EXPECT_EQ(match->teamAplayersData[1].playerKills, 1);
  EXPECT_EQ(PlayerPrefs::GetInt(k::PlayerKills), lifetime + 1);
  EXPECT_TRUE(Shown("InGameUI/PointAdderHolder/KillPoints"));
  // The second kill takes the next slide instead of replacing the first.
  EXPECT_EQ(TextOf("InGameUI/KillFeed/Slide1/Killer"), "Ace");
  EXPECT_EQ(TextOf("InGameUI/KillFeed/Slide1/Victim"), "Onyx");
  // Team B's rounds carry team B's index in the other identity.
  auto* red = Instantiate(Bot("TeamB_3")->GetComponent<tactical_ai::Soldier>()->bulletPrefab)
                  ->GetComponent<SoldierBullet>();
  EXPECT_TRUE(red->isTDM_1);
  EXPECT_FALSE(red->isTDM);
  EXPECT_EQ(red->enemyID_1, 3);
}

TEST_F(TeamMatchTest, KillPointsAddUpAndHideAfterTheLastKill) {
  EnterMatch();
  GameObject* points = UIAutomation::FindAny("InGameUI/PointAdderHolder/KillPoints");
  ASSERT_NE(points, nullptr);
  points->SetActive(true);
  EXPECT_EQ(TextOf("InGameUI/PointAdderHolder/KillPoints"), "50+");
  AdvanceGameSeconds(1.0f);
  // Adds 50 and restarts the wait before hiding. The counter is still up 2.4 s after it first
  // appeared, which is 1.4 s after this kill, and gone at 1.6 s after it. Showing it again starts
  // from 50, not from the old total.
  points->GetComponent<TDMKillCalcScipt>()->InCreaseDamagepoint();
  EXPECT_EQ(TextOf("InGameUI/PointAdderHolder/KillPoints"), "100+");
  AdvanceGameSeconds(1.4f);
  EXPECT_TRUE(points->activeSelf());
  AdvanceGameSeconds(0.2f);
  EXPECT_FALSE(points->activeSelf());
  points->SetActive(true);
  EXPECT_EQ(TextOf("InGameUI/PointAdderHolder/KillPoints"), "50+");
}

TEST_F(TeamMatchTest, TheClockReadsEachPartRoundedAndEndsTheMatch) {
  // Minutes and seconds are rounded separately. For 59.6, the minutes are 59.6 / 60 = 0.99, giving
  // 01, and the seconds give 60. For 125.2, they are 2.09 and 5.2, giving 02:05.
  const std::pair<float, const char*> reads[] = {
      {600.0f, "10:00"}, {59.6f, "01:60"}, {61.0f, "01:01"}, {0.0f, "00:00"}, {125.2f, "02:05"}};
  for (auto [seconds, text] : reads)
    EXPECT_EQ(TDMTimeHandlerScript::Format(seconds), text) << seconds;
  EnterMatch();
  FreezeSoldiers();
  auto* clock = Object::FindObjectOfType<TDMTimeHandlerScript>();
  // Two frames in: the clock has run their time only.
  EXPECT_NEAR(clock->time, 600.0f - 2.0f / 60.0f, 1e-3f);
  // Frame time, not frames: longer frames run the same clock.
  frameSeconds = 1.0f / 20.0f;
  AdvanceGameSeconds(30.0f);
  EXPECT_NEAR(clock->time, 570.0f, 0.1f);
  // Level at the end, whatever the soldiers did meanwhile.
  match->TeamAKills = match->TeamBKills = 7;
  // After 0.9 s about 0.1 s is left. At 20 frames a second the four frames below are worth up to
  // 0.2 s, enough to pass zero.
  clock->time = 1.0f;
  AdvanceGameSeconds(0.9f);
  EXPECT_FALSE(clock->timesUp);
  StepFrames(4);  // the frozen result stops game time: count frames from here
  EXPECT_TRUE(clock->timesUp);
  EXPECT_TRUE(Shown("TDMResultCanvas/Victory"));
  // When time runs out the title is "Draw" and the colour comes from the clock; a draw at the kill
  // limit reads "DRAW" and uses the match's own colour.
  EXPECT_EQ(TextOf("TDMResultCanvas/Victory/Title"), "Draw");
  EXPECT_FLOAT_EQ(match->victoryTag->color.r, clock->drawColor.r);
}

TEST_F(TeamMatchTest, TheResultScreenPaysByTheResultAndMarksTheBestPlayer) {
  struct Case {
    int a, b;
    const char* screen;
    int banner;
    const char* picture;
    int coins;
    const char* data;
  };
  const Case cases[] = {
      {50, 37, "TDMResultCanvas/Victory", 0, "tag_win", 5000, "TeamAWins"},
      {20, 20, "TDMResultCanvas/Victory", 0, "tag_draw", 3500, "DrawResult"},
      {12, 50, "TDMResultCanvas/Defeat", 1, "tag_loss", 2500, "TeamBWins"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.screen + std::string(" ") + c.picture);
    EnterMatch();
    FreezeSoldiers();
    // The preferences must be set before the screen is activated, because activation itself pays
    // the coins and counts the match. The first case goes from 100 to 5100 coins and from 2 to 3
    // matches.
    PlayerPrefs::SetInt(k::haveCoins, 100);
    PlayerPrefs::SetInt(k::isTDMPlayed, 2);
    // Written straight to the counters, bypassing the increments, so the kill limit does not open
    // a screen of its own before the case does.
    match->TeamAKills = c.a;
    match->TeamBKills = c.b;
    // Team A's best and team B's best both have 12: team A's stays the best player.
    match->teamAplayersData[3].playerKills = 12;
    match->teamAplayersData[1].playerKills = 4;
    match->teamBplayersData[2].playerKills = 12;
    GameObject* screen = UIAutomation::FindAny(c.screen);
    screen->SetActive(true);
    auto* result = screen->GetComponent<TDMVictoryDefeatScript>();
    EXPECT_EQ(PlayerPrefs::GetInt(k::haveCoins), 100 + c.coins);
    EXPECT_EQ(PlayerPrefs::GetInt(k::isTDMPlayed), 3);
    EXPECT_TRUE(result->tags[static_cast<std::size_t>(c.banner)]->activeSelf());
    EXPECT_EQ(result->taG->sprite.name, c.picture);
    EXPECT_TRUE(screen->transform()->Find(c.data)->gameObject()->activeSelf());
    // Rows are ranked by kills: index 3 with 12 comes first, then index 1 with 4. The 12 kills
    // show as a score of 60, which works out at five a kill.
    EXPECT_EQ(result->TeamAPlayers[0].playerName, "Nomad");
    EXPECT_EQ(result->TeamAPlayers[1].playerName, "Ace");
    EXPECT_EQ(result->teamAPlayersScore[0]->text, "60");
    EXPECT_TRUE(result->isATeam);
    // This is the row in the ranked list, not the roster index, which would be 3. Child 5 of a row
    // is the best-player badge, and on a tie just team A's first row shows it.
    EXPECT_EQ(result->savehighkillID, 0);
    EXPECT_TRUE(result->TeamAListHolder[0]->transform()->GetChild(5)->gameObject()->activeSelf());
    EXPECT_FALSE(result->TeamBListHolder[0]->transform()->GetChild(5)->gameObject()->activeSelf());
    EXPECT_EQ(result->teamBtotalKills->text, std::to_string(c.b));
  }
}

TEST_F(TeamMatchTest, NobodyWithAKillMeansNoBadgeAndTheCountdownReturnsToTheMenu) {
  EnterMatch();
  FreezeSoldiers();
  GameObject* screen = UIAutomation::FindAny("TDMResultCanvas/Victory");
  screen->SetActive(true);
  auto* result = screen->GetComponent<TDMVictoryDefeatScript>();
  // With no kills on either side there is no best player, and -1 stands for that.
  EXPECT_EQ(result->savehighkillID, -1);
  for (auto& row : result->TeamAListHolder)
    EXPECT_FALSE(row->transform()->GetChild(5)->gameObject()->activeSelf());
  EXPECT_EQ(result->timer->text, "10 Sec.");
  // Real seconds, so the countdown does not depend on game time. A step lasts about three of them:
  // 9 shows after 3 s, 1 after 27 s, and the end comes at 30 s. The waits here reach 3.05, 29.05
  // and 30.05 s.
  AdvanceRealSeconds(3.05f);
  EXPECT_EQ(result->timer->text, "9 Sec");
  AdvanceRealSeconds(26.0f);
  EXPECT_EQ(result->timer->text, "1 Sec");
  AdvanceRealSeconds(1.0f);
  StepFrames(2);
  EXPECT_TRUE(WaitForScene(content::kMainMenuScene));
  StepFrames(2);
  // The menu goes straight to the battleground choice for the next match.
  EXPECT_TRUE(Shown("MenuCanvas/Battlegrounds"));
  EXPECT_FALSE(Shown("MenuCanvas/MainScreen"));
  // The holder is the same object fetched in EnterMatch, so it has to outlive the scene changes.
  // By now the menu has used up the request for another match.
  EXPECT_FALSE(holder->isTDMNextMatch);
}

TEST_F(TeamMatchTest, EverySpawnPointReachesEveryOtherOnEachBattleground) {
  for (const char* scene : content::kBattlegroundScenes) {
    SCOPED_TRACE(scene);
    EnterMatch(scene);
    std::vector<Vector3> points;
    for (auto& p : match->teamAPos)
      points.push_back(p->position());
    for (auto& p : match->teamBPos)
      points.push_back(p->position());
    // Four points a team. The loops below then try 64 ordered pairs on each battleground, so both
    // directions of a route are covered.
    ASSERT_EQ(points.size(), 8u);
    for (const Vector3& from : points)
      for (const Vector3& to : points) {
        NavMeshPath path;
        // Both conditions are needed, because a path can be found and still stop short of its
        // target; just a complete one counts as reaching it.
        EXPECT_TRUE(NavMesh::CalculatePath(from, to, path) &&
                    path.status == NavMeshPathStatus::PathComplete)
            << "from " << from.x << "," << from.z << " to " << to.x << "," << to.z;
      }
  }
}

}  // namespace
