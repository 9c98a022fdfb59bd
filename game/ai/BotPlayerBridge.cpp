#include "game/ai/BotPlayerBridge.h"

#include "game/ai/SoldierHealth.h"
#include "game/ai/drovane/HealthManager.h"
#include "game/player/playercontroller.h"
#include "game/profile/PrefsKeys.h"
#include "game/profile/ProfileCounters.h"
#include "game/session/GameManagerScript.h"

using namespace engine;

void BotPlayerHits::DeclareOperations(OperationBuilder<BotPlayerHits>& ops) {
  ops.Add("SetHitBy", &BotPlayerHits::SetHitBy);
  ops.Add("Damage", &BotPlayerHits::Damage);
}

void BotPlayerHits::Awake() {
  health_ = GetComponent<DrovaneAI::HealthManager>();
  if (!health_) Log::Warning("bot '", gameObject()->name, "': no health for the player's hits");
}

void BotPlayerHits::SetHitBy(int id) {
  hitBy = id;
}

bool BotPlayerHits::dead() const {
  const DrovaneAI::HealthManager* h = health_.get();
  return !h || h->dead;
}

void BotPlayerHits::Damage(float amount) {
  DrovaneAI::HealthManager* h = health_.get();
  if (!h) return;
  const bool wasDead = h->dead;
  // The package counts each of its records double: half the amount takes exactly the hit points
  // the player's weapon deals. No attacker: the player is not one of the package's bots.
  DrovaneAI::bulletinfo info;
  info.damage = amount * 0.5f;
  h->ApplyDamage(info);
  if (wasDead || !h->dead || hitBy != SoldierHealth::PlayerID()) return;
  killedByPlayer = true;
  PlayerPrefs::SetInt(
      prefs_keys::PlayerKills,
      profile_counters::SaturatingAdd(PlayerPrefs::GetInt(prefs_keys::PlayerKills), 1));
  if (GameManagerScript* session = GameManagerScript::Instance.get()) {
    ++session->totalKilledEnemies;
    session->SetDoubleKillCount();
  }
}

void PlayerBotTarget::DeclareOperations(OperationBuilder<PlayerBotTarget>& ops) {
  ops.Add("Damage", &PlayerBotTarget::Damage);
}

void PlayerBotTarget::Awake() {
  player_ = GetComponentInParent<playercontroller>();
  if (!player_) Log::Warning("'", gameObject()->name, "': bots' bullets here hurt no player");
}

void PlayerBotTarget::Damage(DrovaneAI::bulletinfo info) {
  // The bullet's own damage, through every rule of the player's damage (invincibility, the hurt
  // sound, the red flash, death at zero).
  if (playercontroller* pc = player_.get()) pc->Damage(info.damage);
}
