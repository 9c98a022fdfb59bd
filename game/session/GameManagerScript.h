#pragma once
// The session object of a gameplay scene: the mission's tallies (kills, headshots, streak), the
// episode victory, enemy templates for the spawners, the mission's item reward, and one place to
// reach the player rig.
#include <array>
#include <string>
#include <vector>

#include "engine/Engine.h"
#include "game/GameConstants.h"

namespace engine {
class Text;
class Camera;
}  // namespace engine
class MMDataPersistenceHolderScript;
class EpisodeModeHandler;
class playerrotate;

// What an enemy's health component knows when it dies; reported once per enemy.
struct EnemyDeath {
  bool killedByPlayer = false;
  bool isCompanion = false;       // on the player's side: never counted
  bool isSquadCompanion = false;  // drops no weapon
  bool isBoss = false;
  engine::Vector3 position{0, 0, 0};
};

class GameManagerScript : public engine::Behaviour {
  ENGINE_COMPONENT(GameManagerScript, engine::Behaviour)

 public:
  // Created before the other gameplay components read it (but after the episode spawner).
  static constexpr int kExecutionOrder = game::exec_order::kGameManager;
  static inline engine::Ref<GameManagerScript> Instance;

  std::vector<engine::Prefab> Enemies;
  int spawnedEnemies = 0;
  int totalKilledEnemies = 0;
  int totalHeadshot = 0;
  bool isInvincible = false;
  engine::Ref<engine::Camera> PlayerFpsCam;
  engine::Ref<engine::GameObject> player;
  engine::Ref<engine::GameObject> playerHead;
  std::vector<engine::Ref<engine::GameObject>> FPSPlayerData;
  engine::Ref<playerrotate> playerRotator;
  std::vector<engine::Ref<engine::GameObject>> missionPlacementHolder;
  std::vector<engine::Ref<engine::GameObject>> episodeModeUIData;
  engine::Ref<engine::Text> missionCounter;
  engine::Ref<engine::Text> enemiesCounter;
  bool _LastBullet = false;
  engine::Ref<engine::GameObject> headshot;
  int totalInLevelEnemy = 0;
  engine::Ref<MMDataPersistenceHolderScript> mmStatsHolder;
  engine::Ref<engine::GameObject> weaponPickHolder;
  engine::Ref<engine::GameObject> weaponPickUp;
  engine::Ref<engine::Text> doubleKillTM;
  engine::Ref<engine::GameObject> normalKillTM;
  engine::Ref<engine::GameObject> criticalKill;
  int killCount_ = 0;
  // Kills the HUD's cash display has counted up for: a re-placed player or a finished
  // cutscene recounts the enemies but has earned nothing.
  int cashCountedKills_ = 0;
  int rewardeditemID = 0;
  std::array<int, 8> rewardLevelIDs{-1, -1, -1, -1, -1, -1, -1, -1};
  std::array<engine::Ref<engine::GameObject>, 8> rewardedItemObj;
  engine::Ref<engine::Text> rewardItemText;
  engine::Ref<engine::GameObject> rewardPanel;
  engine::Ref<EpisodeModeHandler> emHandler;
  bool slomoOn = false;
  // The mission has been won (the victory sequence runs once).
  bool victoryDeclared = false;

  static void DeclareOperations(engine::OperationBuilder<GameManagerScript>& ops);

  void Awake() override;
  void Start() override;

  // The one report of an enemy's death, in the order the tallies need.
  void ReportEnemyDeath(const EnemyDeath& death);
  void SetEnemyCounter(int afterCutscene);
  // One enemy of the mission's count still stands (before a death is counted: that one was
  // the last; after: the next kill wins).
  bool OneEnemyLeft() const;
  void TriggerHeadshot();
  void SetDoubleKillCount();
  void ShowVictory();
  void EnablingWeaponPickUp(engine::Vector3 position);
  engine::Prefab GetEnemyWithID(int id);
  engine::Prefab GetRandomEnemy();
  void StartEnemySpawning();
  void EnablingEnemies();
  void ToSetFpsController(bool on);
  void SwitchToFPSController() { ToSetFpsController(true); }
  void ResetPlayerFPSPosition(engine::Transform* target);
  void ResetPlayerModelPosition(engine::GameObject* object, engine::Transform* target);
  void SetPlayerCam(bool far);
  void ToSetTouchSensitivity(float value);
  void DoPlayerDie();
  void DoPlayerExplosionShake();
  bool giveReward();
  void GiveMissionCompleteReward();
  void startSlomo();
  void TriggerAds(int) {}
  void StopCameraPath() {}
  void ResumeCameraPath() {}

  // The caption each reward item shows, with an owned weapon turned into grenades.
  static std::string RewardCaption(int item);
  static constexpr const char* kGrenadeCaption = "Get 2 Grenades.";

 private:
  int selectedMode() const;
  void Victory();
  engine::Routine StartEnemySpawningRoutine();
  engine::Routine EnablingEnemiesRoutine();
  engine::Routine RewardScreenRoutine();
};
