#pragma once
// The game's health component on every tactical-AI soldier: who hit it last, which side
// killed it, and the one report of its death to the session, the team match, the kill feed
// and the voice-over.
#include "platform/tactical_ai/Health.h"

class AIWrapperScript;

class SoldierHealth : public tactical_ai::Health {
  ENGINE_COMPONENT(SoldierHealth, tactical_ai::Health)

 public:
  // The identity the player's hit-scan shot writes into `hitBy`: its `playerID`, or the
  // shot's default when the scene has no shot.
  static int PlayerID();

  engine::Ref<AIWrapperScript> enemyWrapper;
  int hitBy = -1;
  int killPerson = 0;
  int killByTeamID = 0;
  bool isOnceKill = false;
  bool once = false;
  bool isAnimDie = false;

  void Awake() override;
  void Damage(float amount) override;

  bool isTeamACompanion() const;

 private:
  void DeathCheck();
  void ReportOnce();
  void KillSlide();
  void PlayDistortion();
};
