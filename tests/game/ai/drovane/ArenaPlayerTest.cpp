// The bot arena as a level of the menu's environment grid: the player's real shots kill bots
// (and count as the player's kills), the bots' bullets hurt the player, and the arena is cleared
// when the last bot is down.
#include "engine/nav/NavMeshAgent.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIAutomation.h"
#include "game/GameConstants.h"
#include "game/ai/BotPlayerBridge.h"
#include "game/ai/drovane/EnemyMovement.h"
#include "game/ai/drovane/GunManager.h"
#include "game/ai/drovane/HealthManager.h"
#include "game/player/camerarotate.h"
#include "game/player/playercontroller.h"
#include "game/profile/MMDataPersistenceHolderScript.h"
#include "game/profile/PrefsKeys.h"
#include "game/session/GameManagerScript.h"
#include "tests/support/GameTest.h"

using namespace engine;
using namespace DrovaneAI;

namespace {

class ArenaPlayerTest : public gametest::GameTest {
 protected:
  void SetUp() override {
    content::arenaOptions.bots = 2;
    content::arenaOptions.player = true;
    LoadScene(content::kMainMenuScene);
    StepFrames(1);
    Click("MenuCanvas/TopBar/Map");
    Click("MenuCanvas/Map/Environments");
    Click("MenuCanvas/EnvironmentGrid/Environment4");
    Click("Pages/Screen_1/1");
    ASSERT_TRUE(WaitForScene(content::kArenaScene));
    WaitForOverlay();
    session = GameManagerScript::Instance.get();
    ASSERT_NE(session, nullptr);
    pc = session->player->GetComponent<playercontroller>();
    ASSERT_NE(pc, nullptr);
    // Both bots have stood on their weapons and armed themselves.
    AdvanceGameSeconds(1.0f);
  }
  void TearDown() override { content::arenaOptions = {}; }

  // Holds a bot where the test wants it: no walking off, facing `yaw`.
  static GameObject* Pin(const std::string& name, Vector3 at, float yaw) {
    GameObject* bot = GameObject::Find(name);
    if (!bot) return nullptr;
    bot->GetComponent<EnemyMovement>()->InitializedAI = false;
    bot->GetComponent<NavMeshAgent>()->Warp(at);
    bot->transform()->SetRotation(Quat::Euler(0, yaw, 0));
    return bot;
  }

  GameManagerScript* session = nullptr;
  playercontroller* pc = nullptr;
};

TEST_F(ArenaPlayerTest, TheGridLeadsInAsTheEnvironmentMode) {
  auto* holder = MMDataPersistenceHolderScript::Instance.get();
  ASSERT_NE(holder, nullptr);
  EXPECT_EQ(holder->selectedMode, game::kModeEnvironmentGrid);
  EXPECT_EQ(holder->selectedEpisode, content::kArenaEnvironment);
  EXPECT_NE(GameObject::Find("Player"), nullptr);
  EXPECT_EQ(GameObject::Find("ArenaCamera"), nullptr);  // the player's eyes, not the overview
}

TEST_F(ArenaPlayerTest, ABotsBulletsGoThroughThePlayersOwnDamage) {
  // The west bot far off and asleep; the east one a stand-and-fire distance north of the
  // player, facing it, its movement goal (the other bot) alive so its gun works.
  Pin("WestBot1", {-26, 0, 14}, 90);
  GameObject* east = GameObject::Find("EastBot1");
  ASSERT_NE(east, nullptr);
  east->GetComponent<NavMeshAgent>()->Warp({3, 0, -4.5f});
  east->transform()->SetRotation(Quat::Euler(0, 180, 0));
  const float full = pc->hitpoints;
  for (int frame = 0; frame < 60 * 6 && pc->hitpoints >= full; ++frame)
    StepFrames(1);
  EXPECT_LT(pc->hitpoints, full);
  // Each round takes the bullet's own damage (16), not the package's doubled count.
  EXPECT_EQ(static_cast<int>(full - pc->hitpoints) % 16, 0) << full - pc->hitpoints;
  EXPECT_GT(east->GetComponent<GunManager>()->shotsFired, 0);
}

TEST_F(ArenaPlayerTest, ThePlayersShotsKillABotAndTheKillIsThePlayers) {
  const int killsBefore = PlayerPrefs::GetInt(prefs_keys::PlayerKills);
  // Asleep and unarmed for the shooting: the test is the player's shot, not a duel.
  GameObject* east = Pin("EastBot1", {0, 0, -9}, 0);
  ASSERT_NE(east, nullptr);
  east->GetComponent<GunManager>()->CanFire = false;
  GameObject* west = Pin("WestBot1", {-26, 0, 14}, 90);
  west->GetComponent<GunManager>()->CanFire = false;
  Ref<HealthManager> health(east->GetComponent<HealthManager>());
  auto* hits = east->GetComponent<BotPlayerHits>();
  // Eyes a little down, onto the chest of the bot eight metres ahead.
  if (auto* look = session->player->GetComponentInChildren<camerarotate>(true))
    look->rotationY = -5.0f;
  StepFrames(10);
  HoldButton(InputNames::Fire1, true);
  for (int frame = 0; frame < 60 * 10 && health && !health->dead; ++frame)
    StepFrames(1);
  HoldButton(InputNames::Fire1, false);
  ASSERT_TRUE(!health || health->dead) << "health left " << health->Health;
  EXPECT_TRUE(hits->killedByPlayer);
  EXPECT_EQ(PlayerPrefs::GetInt(prefs_keys::PlayerKills), killsBefore + 1);
  EXPECT_EQ(session->totalKilledEnemies, 1);
  AdvanceGameSeconds(0.2f);
  EXPECT_EQ(GameObject::Find("EastBot1"), nullptr);  // gone 0.1 s after its death
  EXPECT_EQ(UIAutomation::FindAny("InGameUI/HUD/Kills")->GetComponent<Text>()->text, "KILLS 1");
  EXPECT_EQ(UIAutomation::FindAny("InGameUI/HUD/BotsLeft")->GetComponent<Text>()->text, "BOTS 1/2");

  // A death by another hand is no kill of the player's, and the last one clears the arena.
  west->SendMessage("SetHitBy", 7);
  west->SendMessage("Damage", 5000.0f);
  EXPECT_FALSE(west->GetComponent<BotPlayerHits>()->killedByPlayer);
  AdvanceRealSeconds(3.0f);
  EXPECT_EQ(session->totalKilledEnemies, 1);
  GameObject* cleared = UIAutomation::FindAny("InGameUI/MissionComplete");
  ASSERT_NE(cleared, nullptr);
  EXPECT_TRUE(cleared->activeInHierarchy());
}

TEST_F(ArenaPlayerTest, APlayerKilledByTheBotsFailsTheArena) {
  GameObject* hitBox = UIAutomation::FindAny("Player/BotHitBox");
  ASSERT_NE(hitBox, nullptr);
  bulletinfo round;
  round.damage = pc->hitpoints + 1.0f;
  hitBox->SendMessage("Damage", round);
  EXPECT_LE(pc->hitpoints, 0.0f);
  AdvanceRealSeconds(4.0f);
  GameObject* failed = UIAutomation::FindAny("InGameUI/MissionFailed");
  ASSERT_NE(failed, nullptr);
  EXPECT_TRUE(failed->activeInHierarchy());
}

}  // namespace
