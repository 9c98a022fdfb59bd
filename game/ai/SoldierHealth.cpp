/*
 * Carries a soldier from a hit to its single death report. Damage applies the hit and, once health
 * reaches zero, runs DeathCheck for the body, gun and voice, then ReportOnce for the kill
 * counters, feed and session. Hit boxes must have written `hitBy`, `killByTeamID` and `killPerson`
 * before the damage arrives, because the report credits the kill from them. Two flags keep later
 * hits on a dead soldier from repeating things: `once` guards the voice-over and `isOnceKill` the
 * report.
 */
#include "game/ai/SoldierHealth.h"

#include "game/GameConstants.h"
#include "game/ai/AIWrapperScript.h"
#include "game/ai/KillReportPartners.h"
#include "game/frontend/SoundManagerScript.h"
#include "game/profile/MMDataPersistenceHolderScript.h"
#include "game/profile/PrefsKeys.h"
#include "game/profile/ProfileCounters.h"
#include "game/session/EpisodeModeHandler.h"
#include "game/session/GameManagerScript.h"
#include "game/weapons/raycastfire.h"

using namespace engine;

namespace {

// Returns an empty name without a match, and warns only when a match exists but has no such
// participant.
std::string RosterName(TeamMatchPartner* match, int team, int index) {
  std::string name;
  if (match && !match->TeamPlayerName(team, index, name))
    Log::Warning("soldier: no team ", team == 0 ? "A" : "B", " participant ", index,
                 " for the kill feed");
  return name;
}

// The episode spawner while its object is awake (grid missions keep it asleep).
EpisodeModeHandler* ActiveEpisode() {
  EpisodeModeHandler* e = EpisodeModeHandler::Instance.get();
  return e && e->gameObject()->activeInHierarchy() ? e : nullptr;
}

}  // namespace

// `hitBy` starts at -1, so with the fallback 0 a soldier nobody has hit is not taken for the
// player's kill.
int SoldierHealth::PlayerID() {
  if (raycastfire* shot = raycastfire::PlayerShot.get()) return shot->playerID;
  return 0;  // what a shot component starts with
}

void SoldierHealth::Awake() {
  Super::Awake();
  enemyWrapper = GetComponent<AIWrapperScript>();
}

bool SoldierHealth::isTeamACompanion() const {
  return kill_partners::On<TeamACompanionPartner>(gameObject()) != nullptr;
}

void SoldierHealth::Damage(float amount) {
  // A blast or anything as heavy always throws the body as a ragdoll.
  if (amount > 2000.0f) isAnimDie = false;
  ReactToDamage(amount);
  AIWrapperScript* wrapper = enemyWrapper.get();
  if (wrapper && wrapper->HBCanvas && !wrapper->HBCanvas->activeSelf())
    wrapper->EnablingPlayerHBCanvas();
  if (health > 0.0f) return;
  if (hitBy == PlayerID()) PlayDistortion();
  DeathCheck();
  // Without a session the report is skipped and `isOnceKill` stays false; the body has already
  // died above.
  if (!GameManagerScript::Instance) return;
  if (wrapper && wrapper->HBCanvas) wrapper->HBCanvas->SetActive(false);
  if (!isOnceKill) {
    ReportOnce();
    isOnceKill = true;
  }
  if (wrapper) wrapper->MapMarkerDisabler();
}

void SoldierHealth::PlayDistortion() {
  auto* effect = kill_partners::Find<DistortionEffectPartner>();
  if (effect && !effect->IsPlaying() && soldier) effect->PlayAt(transform()->position());
}

void SoldierHealth::DeathCheck() {
  if (!once) {
    if (auto* sound = SoundManagerScript::Instance.get()) sound->TriggerAtEnemyKillVO();
    once = true;
  }
  Die(isAnimDie);
  if (AIWrapperScript* wrapper = enemyWrapper.get()) {
    // Both branches put the body on layer 0; an active episode also drops the gun, which is
    // destroyed five seconds later.
    if (ActiveEpisode()) {
      wrapper->DropEnemyGun();
    } else {
      wrapper->ChangeEnemyLayer();
    }
  }
  enabled = false;
}

void SoldierHealth::ReportOnce() {
  GameManagerScript* session = GameManagerScript::Instance.get();
  AIWrapperScript* wrapper = enemyWrapper.get();
  const bool fCompanion = wrapper && wrapper->isFCompanion;
  const bool teamA = isTeamACompanion();
  const bool boss = wrapper && wrapper->isBoss;
  const int mode = MMDataPersistenceHolderScript::SelectedModeOf();

  // The count has not taken this death yet: one left standing means this one was the last.
  const bool lastEnemy = ActiveEpisode() && session->OneEnemyLeft();
  // The last enemy of an episode skips the team counters and the feed; its death still reaches the
  // session below.
  if (lastEnemy) {
    if (wrapper) wrapper->EnableSmokeOnLastEnemy();
  } else {
    if (auto* match = kill_partners::Find<TeamMatchPartner>()) {
      if (killByTeamID == 0) {
        match->IncreamntInTeamAKillsCounter(hitBy);
      } else {
        match->IncreamntInTeamBKillsCounter(hitBy);
      }
    }
    if (mode == game::kModeTeamDeathmatch) KillSlide();
  }

  const int player = PlayerID();
  const bool byPlayer = hitBy == player;
  if (byPlayer && mode == game::kModeSolo && !fCompanion) {
    Log::Info("soldier: hitby:", hitBy, "-player: ", player);
    if (auto* crates = kill_partners::Find<CrateSpawnerPartner>())
      crates->SetCratePosition(transform()->position());
  }
  if (boss && !teamA && !fCompanion && wrapper) wrapper->DestroyBossDrone();
  // The session counts, drops the pickup, keeps the streak and decides the victory.
  EnemyDeath death;
  death.killedByPlayer = byPlayer;
  death.isCompanion = fCompanion || teamA;
  death.isSquadCompanion = teamA;
  death.isBoss = boss;
  death.position = transform()->position();
  session->ReportEnemyDeath(death);
}

// `killByTeamID` names the killer's side, so the victim is looked up in the other roster. With
// side 1, `hitBy` 2 and `killPerson` 4, the feed shows team B's entry 2 killing team A's entry 4.
void SoldierHealth::KillSlide() {
  auto* match = kill_partners::Find<TeamMatchPartner>();
  auto* feed = kill_partners::Find<KillFeedPartner>();
  if (killByTeamID == 1) {
    if (feed) feed->ShowKIllSlide(RosterName(match, 1, hitBy), RosterName(match, 0, killPerson), 0);
    if (match) match->DoIncrementInTeamBKills();
    return;
  }
  // The feed is only the display: team A's kill counts with or without it.
  if (feed) feed->ShowKIllSlide(RosterName(match, 0, hitBy), RosterName(match, 1, killPerson), 0);
  if (match) match->DoIncrementInTeamAKills();
  if (hitBy != PlayerID()) return;
  if (GameObject* holder = GameObject::FindGameObjectWithTag("PointAdderHolder");
      holder && holder->transform()->childCount() > 0) {
    GameObject* counter = holder->transform()->GetChild(0)->gameObject();
    // An inactive counter is only switched on; the point call goes to one already active.
    if (counter->activeSelf()) {
      if (auto* points = kill_partners::On<DamagePointPartner>(counter))
        points->InCreaseDamagepoint();
    } else {
      counter->SetActive(true);
    }
  }
  PlayerPrefs::SetInt(
      prefs_keys::PlayerKills,
      profile_counters::SaturatingAdd(PlayerPrefs::GetInt(prefs_keys::PlayerKills), 1));
}
