#include "game/session/EnemySpawner.h"

#include "game/GameConstants.h"
#include "game/session/EpisodeModeHandler.h"
#include "game/session/GameManagerScript.h"
#include "game/session/SpawnedSquad.h"
#include "platform/tactical_ai/Health.h"
#include "platform/tactical_ai/Soldier.h"

using namespace engine;

void EnemySpawner::Awake() {
  GM = GameManagerScript::Instance;
}

void EnemySpawner::OnEnable() {
  if (!isKillBaseEnabler) StartCoroutine(Spawn());
}

void EnemySpawner::Update() {
  if (!isKillBaseEnabler || isOnce) return;
  GameManagerScript* gm = GM ? GM.get() : GameManagerScript::Instance.get();
  if (!gm || gm->totalKilledEnemies < spawnAfterNoOfKills) return;
  StartCoroutine(Spawn());
  isOnce = true;
}

Routine EnemySpawner::Spawn() {
  if (spawnTime > 50.0f) spawnTime = 3.0f;
  co_await WaitForSeconds{spawnTime};
  GameManagerScript* gm = GM ? GM.get() : GameManagerScript::Instance.get();
  if (!gm) {
    Log::Error("episode: enemy spawner '", name(), "': no session manager in the scene");
    co_return;
  }
  Prefab enemy;
  tactical_ai::IdleBehaviour idle = tactical_ai::IdleBehaviour::Wander;
  bool setIdle = false;
  if (isRandom) {
    enemy = gm->GetEnemyWithID(Random::Range(game::kEnemyPistol, game::kEnemyShotgun + 1));
  } else {
    const int kind = isAssault   ? game::kEnemyAssault
                     : isPistol  ? game::kEnemyPistol
                     : isShotgun ? game::kEnemyShotgun
                     : isBoss    ? game::kEnemyBoss
                     : isRifle   ? game::kEnemyRifle
                                 : -1;
    enemy = kind >= 0 ? gm->GetEnemyWithID(kind) : enemyPrefab;
    // The random pool holds no boss (its slot has the heavy soldier): a boss spawner brings
    // the scene's boss, the one the fifth missions end with.
    if (isBoss)
      if (EpisodeModeHandler* episode = EpisodeModeHandler::Instance.get();
          episode && episode->finaleBoss)
        enemy = episode->finaleBoss;
    if (isPatrol || isSearch || isWander) {
      setIdle = true;
      idle = isPatrol   ? tactical_ai::IdleBehaviour::Patrol
             : isSearch ? tactical_ai::IdleBehaviour::Search
                        : tactical_ai::IdleBehaviour::Wander;
    }
  }
  GameObject* copy = Instantiate(enemy, transform()->position(), transform()->rotation());
  if (!copy) co_return;
  // The idle behaviour goes onto the copy: our templates are factories, and each copy is made
  // from scratch, so this is the same as setting it on the template before the copy.
  if (setIdle)
    if (auto* soldier = copy->GetComponentInChildren<tactical_ai::Soldier>(true))
      soldier->idleBehaviour = idle;
  if (health < 200.0f) health = static_cast<float>(Random::Range(250, 400));
  if (auto* h = copy->GetComponentInChildren<tactical_ai::Health>(true)) h->health = health;
  if (SpawnedSquad* s = squad.get()) s->Join(copy);
  spawned = copy;
  gameObject()->SetActive(false);
}
