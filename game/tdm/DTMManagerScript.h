#pragma once
// The team match: both rosters from the lobby's names, each participant's kills and deaths,
// the sides' kill counts toward the limit, the rotating match status, the result screen 2 s
// after a side reaches the limit, the player's respawn 5 s after death and every bot's 10 s
// after its body is removed (team B bots a little tougher each time).
#include <string>
#include <vector>

#include "engine/Engine.h"
#include "engine/render/Color.h"
#include "game/ai/KillReportPartners.h"
#include "game/tdm/PlayerInfo.h"

namespace engine {
class Animator;
class Canvas;
class Image;
class Text;
}  // namespace engine
class MMDataPersistenceHolderScript;
class TDMGamePlayHnadlerScript;

class DTMManagerScript : public engine::Behaviour, public TeamMatchPartner {
  ENGINE_COMPONENT(DTMManagerScript, engine::Behaviour)

 public:
  static inline engine::Ref<DTMManagerScript> Instance;

  static constexpr engine::Color kLosingColor{1.0f, 0.0f, 0.0f, 1.0f};
  static constexpr engine::Color kWinningColor{0.0f, 1.0f, 0.0f, 1.0f};
  static constexpr engine::Color kDrawColor{1.0f, 0.92156863f, 0.015686275f, 1.0f};

  engine::Ref<engine::GameObject> OwnPlayer;
  float playerHealth = 100.0f;
  float healthDivider = 10.0f;
  std::vector<engine::Ref<engine::GameObject>> objToDisable, objToEnable;
  std::vector<engine::Prefab> TDMEnemies;
  std::vector<engine::Prefab> companionMembers;
  std::vector<PlayerInfo> teamAplayersData, teamBplayersData;
  std::vector<engine::Ref<engine::Transform>> teamAPos, teamBPos;
  int TeamAKills = 0;
  int TeamBKills = 0;
  engine::Ref<engine::Text> teamAT, teamBT;
  engine::Ref<engine::Image> teamAResultBar, teamBResultBar;
  engine::Ref<engine::Text> statusTag;
  std::vector<engine::Ref<engine::GameObject>> teamLogos;
  engine::Ref<engine::GameObject> victoryTAG, defeatTAG;
  engine::Ref<engine::Text> victoryTag;
  engine::Ref<engine::Canvas> mainCanvas;
  engine::Ref<engine::GameObject> invincibleObj;
  engine::Ref<engine::Animator> damageScreen;
  float healthIncrementAmount = 10.0f;
  engine::Ref<MMDataPersistenceHolderScript> msh;
  // The scene's spawn handler, whose points the match takes at start.
  engine::Ref<TDMGamePlayHnadlerScript> spawnHandler;

  static void DeclareOperations(engine::OperationBuilder<DTMManagerScript>& ops);

  void Awake() override;
  void Start() override;
  void OnDisable() override;

  // Kill and death reports.
  void IncreamntInTeamAKillsCounter(int id) override;
  void IncreamntInTeamBKillsCounter(int id) override;
  void IncreamntInTeamADeathsCounter(int id);
  void IncreamntInTeamBDeathsCounter(int id);
  void DoIncrementInTeamAKills() override;
  void DoIncrementInTeamBKills() override;
  bool TeamPlayerName(int team, int index, std::string& name) const override;

  // Respawns.
  void RespawnPlayer();
  void RePosMainPlayer();
  void SpawnTeamACompanion(int id);
  void SpawnTeamBCompanion(int id) override;

  void EnableResultScreen();
  void ToSetWinningSideLogo(int team);

  // The health step a respawned team B bot adds to the next one, by matches finished.
  static float HealthStep(int matchesPlayed);
  // Respawns started and not yet done (bots waiting out their 10 s).
  int pendingRespawns() const { return pendingRespawns_; }

 private:
  engine::Routine StatusRoutine();
  engine::Routine BotRespawn(engine::Prefab prefab, engine::Transform* point, int id);
  void Respawn(const std::vector<engine::Prefab>& templates,
               const std::vector<engine::Ref<engine::Transform>>& points, int id, const char* team);
  void CountKill(int& kills, engine::Text* label, engine::Image* bar);
  void ResetPlayerHealth();
  engine::Transform* RandomPoint(const std::vector<engine::Ref<engine::Transform>>& points) const;
  static PlayerInfo* Find(std::vector<PlayerInfo>& roster, int id);
  bool closing_ = false;
  int pendingRespawns_ = 0;
};
