// Soldiers in the first mission: the level's spawner brings them in at the spawn points near
// the player; they notice the player, fight from cover and hurt him; the player's own hit-scan
// shot kills them one by one, each death is reported once, and the session's counter and
// victory follow.
#include <set>

#include "content/prefabs/Enemies.h"
#include "engine/audio/AudioService.h"
#include "engine/render/Color.h"
#include "engine/ui/Text.h"
#include "game/ai/AIWrapperScript.h"
#include "game/ai/SoldierHealth.h"
#include "game/player/playercontroller.h"
#include "game/session/EpisodeModeHandler.h"
#include "game/session/GP_UIManagerScript.h"
#include "game/session/GameManagerScript.h"
#include "game/weapons/raycastfire.h"
#include "platform/tactical_ai/HitDirectionIndicator.h"
#include "platform/tactical_ai/Soldier.h"
#include "tests/support/Combat.h"
#include "tests/support/GameTest.h"

using namespace engine;

namespace {

class SoldierScenarioTest : public gametest::GameTest {
 protected:
  void SetUp() override {
    EnterFirstMission();
    session = GameManagerScript::Instance.get();
    ASSERT_NE(session, nullptr);
    ASSERT_NE(session->player.get(), nullptr);
    player = session->player->GetComponent<playercontroller>();
    ASSERT_NE(player, nullptr);
    content::RegisterEnemyTemplates(session);
    indicator = session->player->GetComponent<tactical_ai::HitDirectionIndicator>();
    ASSERT_NE(indicator, nullptr) << "the player carries the HUD's hit-direction indicator";
    shot = session->player->GetComponentInChildren<raycastfire>(true);
    ASSERT_NE(shot, nullptr);
  }

  std::vector<tactical_ai::Soldier*> Living() { return gametest::LivingSoldiers(); }
  void Shoot(tactical_ai::Soldier* s, float damage) { gametest::ShootSoldier(shot, s, damage); }

  GameManagerScript* session = nullptr;
  playercontroller* player = nullptr;
  tactical_ai::HitDirectionIndicator* indicator = nullptr;
  raycastfire* shot = nullptr;
};

TEST_F(SoldierScenarioTest, SoldiersTakeCoverAndHurtThePlayerThenEachKillCountsOnceToVictory) {
  const int total = session->totalInLevelEnemy;
  ASSERT_GT(total, 0);
  const int killsBefore = PlayerPrefs::GetInt("PlayerKills");

  // The first wave arrives at the spawn points; the later missions' cover fighters are what
  // this mission gets here.
  std::set<const tactical_ai::Soldier*> seen;
  bool engaged = false, covered = false, crouched = false;
  float lowest = player->hitpoints;
  for (int frame = 0; frame < 60 * 90 && !(covered && crouched && lowest < player->maxhitpoints &&
                                           indicator->registeredShots() > 0);
       ++frame) {
    StepFrames(1);
    for (auto* s : Living()) {
      if (seen.insert(s).second) s->gameObject()->SendMessage("SetTacticalBehaviour");
      engaged |=
          s->state() == tactical_ai::SoldierState::Engage && s->target() == session->player.get();
      covered |= s->inCover();
      crouched |= s->inCover() && s->crouching();
    }
    lowest = std::min(lowest, player->hitpoints);
  }
  ASSERT_FALSE(seen.empty()) << "no soldier was spawned";
  EXPECT_TRUE(engaged) << "no soldier noticed the player";
  EXPECT_TRUE(covered) << "no soldier took cover";
  EXPECT_TRUE(crouched);
  EXPECT_LT(lowest, player->maxhitpoints) << "the player was never hurt";
  EXPECT_GT(indicator->registeredShots(), 0);
  EXPECT_GT(player->hitpoints, 0.0f);
  // Their shots are heard from where they stand.
  int heard = 0;
  for (const auto& play : rt().Service<AudioService>().plays())
    heard += play.clip.rfind("Enemy_", 0) == 0 && play.clip.ends_with("_fire") && play.oneShot;
  EXPECT_GT(heard, 0) << "the soldiers fired in silence";

  // The player kills every soldier the level sends, wave after wave.
  int killed = 0;
  AIWrapperScript* last = nullptr;
  for (int frame = 0; frame < 60 * 60 && session->totalKilledEnemies < total; ++frame) {
    StepFrames(1);
    for (auto* s : Living()) {
      const int before = session->totalKilledEnemies;
      // The boss wears shields and far more health than the rest.
      for (int n = 0; n < 10 && s->state() != tactical_ai::SoldierState::Dead; ++n)
        Shoot(s, 400.0f);
      ASSERT_EQ(s->state(), tactical_ai::SoldierState::Dead);
      EXPECT_EQ(s->GetComponent<SoldierHealth>()->hitBy, shot->playerID);
      EXPECT_EQ(session->totalKilledEnemies, before + 1);
      // The dead body takes two more shots: nothing is counted again.
      Shoot(s, 400.0f);
      Shoot(s, 400.0f);
      EXPECT_EQ(session->totalKilledEnemies, before + 1);
      last = s->GetComponent<AIWrapperScript>();
      ++killed;
    }
  }
  EXPECT_EQ(killed, total);
  EXPECT_EQ(session->totalKilledEnemies, total);
  EXPECT_EQ(PlayerPrefs::GetInt("PlayerKills"), killsBefore + total);
  EXPECT_EQ(session->enemiesCounter->text, std::to_string(total) + "/" + std::to_string(total));
  EXPECT_TRUE(session->enemiesCounter->color == Color(0, 1, 0, 1));
  ASSERT_NE(last, nullptr);
  int smoking = 0;
  for (auto& smoke : last->smokeHolder)
    smoking += smoke && smoke->activeSelf() ? 1 : 0;
  EXPECT_EQ(smoking, 1) << "the last enemy shows one smoke";

  // The victory tag follows; the bodies go a while later.
  GameObject* tag = GP_UIManagerScript::instance->soloVictoryTag.get();
  ASSERT_NE(tag, nullptr);
  AdvanceRealSeconds(4.0f);
  EXPECT_TRUE(tag->activeSelf());
}

// The soldiers carry catalogue firearms and fire at their pace: the sniper rifle a round per
// bolt, the machine gun in long bursts (the heavy's and the boss's gear), the shotgun between
// pumps, the carbine in short bursts.
TEST_F(SoldierScenarioTest, EachSoldierFiresItsWeaponsCadence) {
  session->emHandler->allEnemiesSpawned = true;  // this test brings its own soldiers
  session->isInvincible = true;
  for (auto* s : Living())
    Object::Destroy(s->gameObject());
  struct Case {
    int kind;  // -1: the heavy
    const char* weapon;
    const char* sound;
    int fewest, most;  // rounds in the ten seconds after the first
  };
  const Case cases[] = {
      {content::kEnemyRifle, "L96-SNIPER", "gunshot sniper", 3, 5},
      {-1, "DAEWOO-K3", "gunshot heavy", 30, 60},
      {content::kEnemyShotgun, "ITHACA", "gunshot shotgun", 5, 8},
      {content::kEnemyAssault, "CQ-16", "gunshot rifle", 20, 40},
  };
  const Vector3 at = session->player->transform()->position();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.weapon);
    const Prefab kit = c.kind < 0 ? content::HeavyPrefab() : content::EnemyPrefab(c.kind);
    GameObject* go = Instantiate(kit, at + Vector3(0, 0, 8), Quat::Euler(0, 180, 0));
    auto* soldier = go->GetComponent<tactical_ai::Soldier>();
    ASSERT_NE(go->transform()->Find(std::string("Body/Weapon/") + c.weapon), nullptr);
    EXPECT_EQ(soldier->fireSound->sound, c.sound);
    go->GetComponent<SoldierHealth>()->health = 1e6f;
    for (int i = 0; i < 60 * 20 && soldier->shotsFired() == 0; ++i)
      StepFrames(1);
    ASSERT_GT(soldier->shotsFired(), 0) << "it never fired";
    const int first = soldier->shotsFired();
    AdvanceGameSeconds(10.0f);
    const int rounds = soldier->shotsFired() - first;
    EXPECT_TRUE(rounds >= c.fewest && rounds <= c.most) << rounds << " rounds";
    Object::Destroy(go);
    StepFrames(1);
  }
}

}  // namespace
