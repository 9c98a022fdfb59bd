/*
 * Steers a bot's agent from two sources: the goal in _Movetarget, applied again on a timer in
 * Custom_Update, and a detected target that Alert hands to FaceToTarget. The hub updates movement
 * before detection, so within a frame FaceToTarget has the last word on the destination. The
 * waypoint methods drive the same agent, with locationIndex naming the next stop.
 */
#include "game/ai/drovane/EnemyMovement.h"

#include "game/ai/drovane/AIAnimator.h"
#include "game/ai/drovane/BaseEnemy.h"
#include "game/ai/drovane/GunManager.h"
#include "game/ai/drovane/Package.h"

namespace DrovaneAI {

using namespace engine;

void EnemyMovement::Custom_Start() {
  hub_ = GetComponent<BaseEnemy>();
  InitializeWayPoints();
}

void EnemyMovement::InitializeWayPoints() {
  _agent = GetComponent<NavMeshAgent>();
  if (Transform* route = patrolRoute.get())
    for (int i = 0; i < route->childCount(); ++i)
      waypoints.emplace_back(route->GetChild(i));
  _characterSpeed = static_cast<float>(CharacterSpeed);
  if (NavMeshAgent* agent = _agent.get()) agent->speed = _characterSpeed;
  InitializedAI = true;
  ShowDebug("AI Initialzied");
}

void EnemyMovement::Custom_Update() {
  if (!InitializedAI) return;
  NavMeshAgent* agent = _agent.get();
  // Turning runs every frame, outside the timer below, so it stays smooth between ticks.
  if (agent && agent->hasPath()) FaceDestination();
  currentDelay += Time::deltaTime();
  // With maxDelay 0.5 and frames of 0.2 s the sum goes 0.2, 0.4, 0.6, so the third frame acts; the
  // extra 0.1 is dropped by the reset.
  if (!(currentDelay > maxDelay)) return;
  currentDelay = 0.0f;
  // The reference turns false when its object is destroyed, so a dead target or a used-up pickup
  // leads to the request for a new goal below.
  if (_Movetarget) {
    MoveToTarget(_Movetarget.get());
    return;
  }
  if (AIAnimator* anim = hub_ ? hub_->_aiAnimator.get() : nullptr) anim->Anims_Stand();
  Idle = true;
  if (hub_) hub_->GetTargetToReach();
}

void EnemyMovement::MoveToTarget(Transform* target) {
  AIAnimator* anim = hub_ ? hub_->_aiAnimator.get() : nullptr;
  if (!target) {
    if (anim) anim->Anims_Stand();
    Idle = true;
    return;
  }
  if (NavMeshAgent* agent = _agent.get()) agent->SetDestination(target->position());
  Idle = false;
  // Running to a goal stops the fire; FaceToTarget allows it again when a detected target is in
  // the band.
  if (GunManager* gun = hub_ ? hub_->_gunManager.get() : nullptr) gun->_isFiring = false;
  if (anim) anim->Anims_Run(1.0f);
  if (ShowLogs) ShowDebug("CurrentPoint:" + target->gameObject()->name);
}

void EnemyMovement::TurnToward(const Vector3& point) {
  Transform* self = transform();
  Vector3 dir = Vec3::Normalize(point - self->position());
  // Flattened so the bot turns about the vertical only and does not tilt toward a higher or lower
  // point.
  dir.y = 0.0f;
  if (Vec3::SqrMagnitude(dir) <= 0.0f) return;  // standing on it: no way to face
  // The turn covers a share of the remaining angle: 0.02 s times 5 is a tenth of it per frame.
  self->SetRotation(
      Quat::Slerp(self->rotation(), Quat::LookRotation(dir), Time::deltaTime() * rotationSpeed));
}

void EnemyMovement::FaceDestination() {
  NavMeshAgent* agent = _agent.get();
  if (!agent) return;
  // Backing off, the bot walks backwards: its face stays to the target, its back to where it
  // is going.
  const Vector3 here = transform()->position();
  // Mirrors the destination through the bot: at x = 3 with the destination at x = 1 it faces x = 6
  // - 1 = 5.
  TurnToward(_characterSpeed < 0.0f ? here * 2.0f - agent->destination() : agent->destination());
}

void EnemyMovement::FaceToTarget(Transform* target) {
  if (!target) return;
  NavMeshAgent* agent = _agent.get();
  if (agent) agent->SetDestination(target->position());
  BaseEnemy* hub = hub_.get();
  AIAnimator* anim = hub ? hub->_aiAnimator.get() : nullptr;
  GunManager* gun = hub ? hub->_gunManager.get() : nullptr;
  const float d = DistancefrmTarget(target->position());
  const float minD = hub ? hub->minDistance : 0.0f, maxD = hub ? hub->maxDistance : 0.0f;
  // With minDistance 4 and maxDistance 10 the middle is 7: beyond 10 the bot approaches, below 7
  // it backs off, and from 7 to 10 it stands and may fire.
  if (d > maxD) {
    if (ShowLogs) ShowDebug("<color=red>Enemy</color> RunForward");
    if (anim) anim->Anims_Run(1.0f);
    if (gun) gun->_isFiring = false;
  } else if (d < (maxD + minD) * 0.5f) {
    if (ShowLogs) ShowDebug("<color=red>Enemy</color> RunBackWard");
    if (anim) anim->Anims_Run(-1.0f);
    // Backing off: away from the target until the band's middle, facing it all the while.
    if (agent) {
      const Vector3 away = Vec3::Normalize(transform()->position() - target->position());
      // In that band at distance 5 the step is 7 - 5 + 1 = 3, ending at 8; the extra unit carries
      // the bot past the middle instead of just onto it.
      agent->SetDestination(transform()->position() + away * ((maxD + minD) * 0.5f - d + 1.0f));
    }
  } else {
    if (ShowLogs) ShowDebug("<color=red>Enemy</color> Idle");
    if (anim) anim->Anims_Stand();
    // CanFire stays false until a weapon is picked up and is cleared again at death.
    if (gun && gun->CanFire) gun->_isFiring = true;
  }
  TurnToward(target->position());
}

float EnemyMovement::DistancefrmTarget(const Vector3& point) const {
  return Vec3::Distance(transform()->position(), point);
}

void EnemyMovement::MoveToNextWaypoint() {
  if (!StartForWaypoint()) return;
  // Advanced after setting off, wrapping from the last waypoint to the first. The check above also
  // keeps the modulo from dividing by zero.
  locationIndex = (locationIndex + 1) % static_cast<int>(waypoints.size());
  ShowDebug("CurrentPoint:" + std::to_string(locationIndex));
}

void EnemyMovement::MoveToRandomWayPoint() {
  if (!StartForWaypoint()) return;
  // The destination is the index drawn last time; the next one is drawn now.
  locationIndex = Random::Range(0, static_cast<int>(waypoints.size()));
  ShowDebug("RandomPoint:" + std::to_string(locationIndex));
}

bool EnemyMovement::StartForWaypoint() {
  if (waypoints.empty()) {
    Idle = true;
    return false;
  }
  Idle = false;
  if (AIAnimator* anim = hub_ ? hub_->_aiAnimator.get() : nullptr) anim->Anims_Run(1.0f);
  // A destroyed waypoint leaves the old destination in place, yet true is returned, so the caller
  // still moves the index on.
  if (Transform* w = waypoints[static_cast<std::size_t>(locationIndex)].get())
    if (NavMeshAgent* agent = _agent.get()) agent->SetDestination(w->position());
  return true;
}

void EnemyMovement::ShowDebug(const std::string& text) const {
  ShowDebugIf(ShowLogs, "EnemyMovement", text);
}

}  // namespace DrovaneAI
