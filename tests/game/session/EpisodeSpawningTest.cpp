// Episode spawning in the real gameplay scene: the mission's enemy count, waves at the spawn
// points near the player (or the fallback points), and the level start that leads to them.
#include <cmath>
#include <set>

#include "game/profile/MMDataPersistenceHolderScript.h"
#include "game/session/EnemySpawner.h"
#include "game/session/EnemySpawningPointDetector.h"
#include "game/session/EpisodeModeHandler.h"
#include "game/session/GameManagerScript.h"
#include "platform/tactical_ai/Health.h"
#include "platform/tactical_ai/Soldier.h"
#include "tests/support/GameTest.h"

using namespace engine;

namespace {

// Tests how enemies enter the gameplay scene: waves from the episode handler, single soldiers from
// EnemySpawner objects, and the share of soldiers who fight from cover in a later mission.
// SpawnEnemy takes a wave out of onHoldEnemies at once, but the soldiers appear a real second
// later, so tests call it, advance the real clock and then count. The first fixture swaps in a
// named dummy template to make its waves countable; the other two keep the game's own soldiers,
// because they look at health and behaviour.
class EpisodeSpawningTest : public gametest::GameTest {
 protected:
  void SetUp() override {
    EnterFirstMission();
    session = GameManagerScript::Instance.get();
    episode = EpisodeModeHandler::Instance.get();
    holder = MMDataPersistenceHolderScript::Instance.get();
    ASSERT_TRUE(session && episode && holder);
    // A stand-in soldier template, so the waves are countable.
    session->Enemies = {Prefab("Dummy", [] { return GameObject::Create("DummySoldier"); })};
  }
  // Finds the wave by exact name, so a spawned copy has to keep its template's name. Objects
  // waiting to be destroyed are still in the list and are left out.
  std::vector<GameObject*> Spawned() {
    std::vector<GameObject*> out;
    for (GameObject* go : rt().objects())
      if (go->name == "DummySoldier" && !go->destroyPending()) out.push_back(go);
    return out;
  }
  GameManagerScript* session = nullptr;
  EpisodeModeHandler* episode = nullptr;
  MMDataPersistenceHolderScript* holder = nullptr;
};

TEST_F(EpisodeSpawningTest, EnemyCountRules) {
  holder->DesignLevel(50);
  std::set<int> seen;
  // Sixty draws make it all but certain that both counts come up, which the exact set below needs.
  for (int i = 0; i < 60; ++i)
    seen.insert(EpisodeModeHandler::EnemyCountFor(10, holder));
  EXPECT_EQ(seen, (std::set<int>{6, 7}));                           // 10 / 3 + 3, plus 0 or 1
  EXPECT_TRUE(seen.count(holder->MissionData[10].enemiesInLevel));  // the draw is kept

  // A fixed count of 25 is not used as it stands but gives a draw from 11 to 17, while the 8
  // further down is returned unchanged.
  holder->MissionData[5] = LevelStats("Level_6", 25, false);
  for (int i = 0; i < 40; ++i) {
    int n = EpisodeModeHandler::EnemyCountFor(5, holder);
    ASSERT_GE(n, 11);
    ASSERT_LE(n, 17);
  }
  holder->MissionData[6] = LevelStats("Level_7", 8, false);
  EXPECT_EQ(EpisodeModeHandler::EnemyCountFor(6, holder), 8);

  // Missions past the list's end reuse entries 20..39.
  holder->selectedMission = 60;
  episode->OnEnable();
  EXPECT_GE(episode->selectedLevelCount, 20);
  EXPECT_LE(episode->selectedLevelCount, 39);
  // The whole mission starts on hold; waves then take their soldiers from this number.
  EXPECT_EQ(episode->onHoldEnemies, episode->enemiesInSelectedLevel);
}

TEST_F(EpisodeSpawningTest, AWaveBringsThreeToSevenAtTheFallbackPointsWithoutADetector) {
  episode->detector = nullptr;
  // Points collected while the level started would otherwise still be there to use.
  episode->EnemiesSpawnPoints.clear();
  episode->allEnemiesSpawned = false;
  // More than the largest wave of 7, so the supply does not cut the wave short.
  episode->onHoldEnemies = 20;
  // The level may already have counted enemies, so only the rise is compared.
  const int alive = episode->aliveEnemies;
  episode->SpawnEnemy();
  EXPECT_TRUE(Spawned().empty());  // each one comes a second later, in real time
  // With the game clock stopped, the soldiers can only come through a delay in real time.
  Time::SetTimeScale(0.0f);
  AdvanceRealSeconds(1.05f);
  std::vector<GameObject*> wave = Spawned();
  ASSERT_GE(wave.size(), 3u);
  ASSERT_LE(wave.size(), 7u);
  EXPECT_EQ(episode->aliveEnemies, alive + static_cast<int>(wave.size()));
  EXPECT_EQ(episode->onHoldEnemies, 20 - static_cast<int>(wave.size()));
  std::set<std::pair<int, int>> fallback;
  for (int i = 0; i < episode->SSpawnHolder->transform()->childCount(); ++i) {
    Vector3 p = episode->SSpawnHolder->transform()->GetChild(i)->position();
    // Positions are compared in whole units of x and z, so height does not matter.
    fallback.insert({static_cast<int>(p.x), static_cast<int>(p.z)});
  }
  for (GameObject* go : wave) {
    Vector3 p = go->transform()->position();
    EXPECT_TRUE(fallback.count({static_cast<int>(p.x), static_cast<int>(p.z)}))
        << p.x << "," << p.z;
  }
}

TEST_F(EpisodeSpawningTest, WavesStopWhenNothingIsLeftToSpawn) {
  // Fewer than the smallest wave of three: the wave takes just these 2 and marks the mission as
  // fully spawned.
  episode->onHoldEnemies = 2;
  episode->allEnemiesSpawned = false;
  episode->SpawnEnemy();
  EXPECT_TRUE(episode->allEnemiesSpawned);
  EXPECT_EQ(episode->onHoldEnemies, 0);
  AdvanceRealSeconds(1.1f);
  // Counted once the last two have arrived, so a late arrival cannot pass for a new wave.
  const std::size_t n = Spawned().size();
  episode->SpawnEnemy();
  AdvanceRealSeconds(1.1f);
  EXPECT_EQ(Spawned().size(), n);
}

TEST_F(EpisodeSpawningTest, LevelStartPlacesThePlayerLoadsTheControlsAndStartsTheWaves) {
  StepFrames(5);  // the controls scene loads in the background
  EXPECT_NE(SceneManager::GetSceneByName(content::kControllerScene), nullptr);
  // The spawn point detector on the player sees the level's layer-26 points in its radius.
  auto* detector = session->player->GetComponent<EnemySpawningPointDetector>();
  ASSERT_NE(detector, nullptr);
  EXPECT_FALSE(detector->GetEnemiesSpawningPoints().empty());
  const int before = episode->wavesRequested;
  // 2 s + 3 s = 5 s, with half a second to spare. The soldiers of that wave still need their own
  // real second after it.
  AdvanceGameSeconds(5.5f);  // wave 1 wakes after 2 s, the session spawns 3 s after that
  EXPECT_EQ(episode->wavesRequested, before + 1);
  AdvanceRealSeconds(1.1f);
  EXPECT_GE(Spawned().size(), 3u);
  for (GameObject* go : Spawned())
    EXPECT_LE(Vec3::Distance(go->transform()->position(), session->player->transform()->position()),
              detector->radius + 1.0f);
}

}  // namespace

namespace {

class EnemySpawnerTest : public gametest::GameTest {};

TEST_F(EnemySpawnerTest, LowHealthIsRaisedToADrawAndHigherHealthIsKept) {
  EnterFirstMission();
  // One value on each side of 200: 150 is replaced by a whole number from 250 up to but not
  // including 400, and 300 stays.
  for (float configured : {150.0f, 300.0f}) {
    SCOPED_TRACE(configured);
    GameObject* point = GameObject::Create("SpawnerPoint");
    // Inactive while its fields are set, so the spawner does not wake with its defaults.
    point->SetActive(false);
    auto* spawner = point->AddComponent<EnemySpawner>();
    spawner->isPistol = true;
    spawner->isPatrol = true;
    spawner->health = configured;
    spawner->spawnTime = 0.5f;
    point->transform()->SetPosition({4, 0.1f, -20});
    point->SetActive(true);
    AdvanceGameSeconds(0.6f);
    ASSERT_TRUE(spawner->spawned);
    EXPECT_FALSE(point->activeSelf());  // a spawner makes one soldier, then switches off
    auto* health = spawner->spawned->GetComponentInChildren<tactical_ai::Health>(true);
    ASSERT_NE(health, nullptr);
    if (configured < 200.0f) {
      EXPECT_GE(health->health, 250.0f);
      EXPECT_LT(health->health, 400.0f);
      // A number equal to its own floor is whole, so the draw has no fraction.
      EXPECT_EQ(health->health, std::floor(health->health));
    } else {
      EXPECT_FLOAT_EQ(health->health, 300.0f);
    }
    auto* soldier = spawner->spawned->GetComponentInChildren<tactical_ai::Soldier>(true);
    ASSERT_NE(soldier, nullptr);
    EXPECT_EQ(soldier->idleBehaviour, tactical_ai::IdleBehaviour::Patrol);
  }
}

TEST_F(EnemySpawnerTest, AKillBaseSpawnerWaitsForItsKills) {
  EnterFirstMission();
  GameObject* point = GameObject::Create("KillBase");
  point->SetActive(false);  // configured before it wakes, as a scene has it
  auto* spawner = point->AddComponent<EnemySpawner>();
  spawner->isKillBaseEnabler = true;
  spawner->spawnAfterNoOfKills = 2;
  spawner->isRifle = true;
  point->SetActive(true);
  AdvanceGameSeconds(0.5f);
  EXPECT_FALSE(spawner->spawned);
  // Sets the tally directly instead of killing soldiers. The spawner has to notice the change by
  // itself within the next 0.2 s.
  GameManagerScript::Instance->totalKilledEnemies = 2;
  AdvanceGameSeconds(0.2f);
  EXPECT_TRUE(spawner->spawned);
  EXPECT_TRUE(spawner->isOnce);
}

}  // namespace

namespace {

class TacticalWaveTest : public gametest::GameTest {};

TEST_F(TacticalWaveTest, LaterMissionsSendSoldiersThatFightFromCover) {
  EnterFirstMission();
  auto* holder = MMDataPersistenceHolderScript::Instance.get();
  auto* episode = EpisodeModeHandler::Instance.get();
  int tactical = 0, plain = 0;
  for (int mission : {1, 9}) {
    holder->selectedMission = mission;
    episode->allEnemiesSpawned = false;
    // Six waves of at most 7 need 42, so 60 never runs out and each wave is full.
    episode->onHoldEnemies = 60;
    // Enough waves that two in three shows through the draw.
    for (int wave = 0; wave < 6; ++wave)
      episode->SpawnEnemy();
    // The six waves were asked for together, so one wait covers them all.
    AdvanceRealSeconds(1.1f);
    for (auto* s : Object::FindObjectsOfType<tactical_ai::Soldier>()) {
      // The mark added below keeps soldiers of mission 1 out of the tally for mission 9, since
      // they are still in the scene.
      if (s->gameObject()->name.find("(counted)") != std::string::npos) continue;
      const bool t = s->behaviourType == tactical_ai::Soldier::kTactical;
      if (mission == 1) {
        EXPECT_FALSE(t);  // the first episode's early missions fight in the open
      } else {
        (t ? tactical : plain)++;
      }
      s->gameObject()->name += " (counted)";
    }
  }
  // Two in three, give or take the draw.
  EXPECT_GT(tactical, plain);
  // Keeps a tiny sample from passing, as 1 against 0 would. Six waves of at least three should
  // bring 18.
  EXPECT_GT(plain + tactical, 8);
}

}  // namespace
