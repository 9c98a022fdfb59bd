#pragma once
// A spawn point of a laid-out mission: creates one soldier of a chosen kind, at once (after its
// delay) or when the mission has had enough kills, then switches itself off.
#include "engine/Engine.h"

class GameManagerScript;
class SpawnedSquad;

class EnemySpawner : public engine::Behaviour {
  ENGINE_COMPONENT(EnemySpawner, engine::Behaviour)

 public:
  engine::Prefab enemyPrefab;  // used when no kind flag is set
  float spawnTime = 0.0f;
  float health = 50.0f;
  bool isKillBaseEnabler = false;
  bool isOnce = false;
  int spawnAfterNoOfKills = 0;
  bool isRandom = false, isPistol = false, isShotgun = false, isAssault = false, isRifle = false,
       isBoss = false;
  bool isPatrol = false, isWander = false, isSearch = true;
  engine::Ref<GameManagerScript> GM;
  // The squad the soldier falls in with, if any.
  engine::Ref<SpawnedSquad> squad;
  // The last soldier made (for tests and the transcript).
  engine::Ref<engine::GameObject> spawned;

  void Awake() override;
  void OnEnable() override;
  void Update() override;

 private:
  engine::Routine Spawn();
};
