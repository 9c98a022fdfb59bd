// The autopilot's plans, one each: fight what is in sight, get out of it when hurt, follow up
// what was seen or heard, or walk the ground looking. The choice between them is made each frame
// in Autopilot.cpp.
#include <algorithm>
#include <cmath>

#include "apps/autopilot/Autopilot.h"
#include "apps/autopilot/AutopilotHelpers.h"
#include "game/GameConstants.h"
#include "game/player/playercontroller.h"
#include "game/session/GameManagerScript.h"
#include "game/weapons/genericShooter.h"
#include "game/weapons/minigun.h"
#include "game/weapons/shotgun.h"

using namespace engine;

namespace drovane {
using namespace pilot;

namespace {
// How the gun in hand is used: a shotgun's pellets only tell up close, and a rotary gun fires
// only once its barrels spin, so the trigger stays down from one soldier to the next.
struct GunHabit {
  float closeTo = 40.0f;  // walk in on a soldier farther off than this
  float reach = 1e9f;     // no round wasted past this
  bool keepSpinning = false;
};
GunHabit HabitOf(const std::vector<genericShooter*>& guns) {
  GunHabit habit;
  for (genericShooter* gun : guns) {
    if (dynamic_cast<shotgun*>(gun)) {
      habit.closeTo = 9.0f;
      habit.reach = 18.0f;
    } else if (dynamic_cast<minigun*>(gun)) {
      habit.keepSpinning = true;
    }
  }
  return habit;
}
}  // namespace

void Autopilot::HoldFire(InputState& input) {
  input.SetButton(InputNames::Fire1, false);
  hand_.aiming = false;
  input.SetButton(InputNames::Aim, false);
}

void Autopilot::TopUp(const Moment& m) {
  if (m.pc && m.pc->lowAmmoTM && m.pc->lowAmmoTM->activeInHierarchy())
    m.input.SetButton(InputNames::Reload, true);
}

void Autopilot::Fight(InputState& input, Transform* eye, const Sighting& target, float dt) {
  GameObject* player = GameManagerScript::Instance->player.get();
  // The hand's shake: a first misjudged swing that settles, then a small tremor.
  hand_.jitterTimer -= dt;
  if (hand_.jitterTimer <= 0.0f) {
    hand_.jitterTimer = RandRange(0.25f, 0.5f);
    const float j = options_.aimJitterDegrees;
    hand_.jitterGoal = Vector2(RandRange(-j, j), RandRange(-j, j));
  }
  const float settle = 1.0f - std::exp(-dt * 4.0f);
  hand_.jitter += (hand_.jitterGoal - hand_.jitter) * settle;

  // Aim off by what the rounds have shown so far, so they land on the point.
  const Vector3 offset = eye->right() * roundOffset_.x + eye->up() * roundOffset_.y;
  const Vector3 point = target.aim - offset;
  float yaw, pitch;
  Angles(point - eye->position(), yaw, pitch);
  yaw += hand_.jitter.x;
  pitch += hand_.jitter.y;
  const float yawError = Mathf::DeltaAngle(hand_.yaw, yaw);
  const float pitchError = pitch - hand_.pitch;
  // Down the sights once roughly on: steadier rounds, slower look.
  hand_.aiming = std::fabs(yawError) < 12.0f && target.distance > 4.0f;
  input.SetButton(InputNames::Aim, hand_.aiming);
  TurnBy(input, yawError, pitchError, dt);

  float eyeYaw, eyePitch;
  Angles(eye->forward(), eyeYaw, eyePitch);
  const float off = std::max(std::fabs(Mathf::DeltaAngle(eyeYaw, yaw - hand_.jitter.x)),
                             std::fabs(eyePitch - (pitch - hand_.jitter.y)));
  const GunHabit habit = HabitOf(GunsOut(player));
  // Far off, short bursts: the rounds scatter, and the pouches are not bottomless.
  hand_.burstTimer += dt;
  const float burstOn = 0.3f,
              burstCycle = target.distance > 25.0f && !habit.keepSpinning ? 0.65f : 1e9f;
  if (hand_.burstTimer > burstCycle) hand_.burstTimer = 0.0f;
  const bool inBurst = hand_.burstTimer < burstOn || burstCycle > 1e8f;
  const bool mayFire =
      inBurst && off < options_.fireAngleDegrees * 2.0f && target.distance <= habit.reach;
  // The crosshair turns red over a soldier: that is when the finger goes down. (Where the rounds
  // go, that is: beside the crosshair by the learned amount.) Only looked at when it can matter:
  // a spinning gun keeps count of it, any other only when the finger may go down.
  RaycastHit hit;
  const bool onSoldier =
      (mayFire || habit.keepSpinning) &&
      FirstHit(eye->position() + offset, eye->forward(), 150.0f, player->transform(), hit) &&
      IsFoeLayer(hit.collider->gameObject()->layer);
  // A spinning gun's trigger stays down a moment after the crosshair slips off the soldier (a
  // soldier who only peeks out would be gone before the barrels spun up again).
  const float now = Time::time();
  if (onSoldier && habit.keepSpinning) hand_.triggerHeldUntil = now + 1.2f;
  const bool held = onSoldier || (habit.keepSpinning && now < hand_.triggerHeldUntil);
  input.SetButton(InputNames::Fire1, held && mayFire);

  // Side steps while trading fire, out in the open.
  if (plan_ == Plan::Fight) {
    hand_.strafeTimer -= dt;
    if (hand_.strafeTimer <= 0.0f) {
      hand_.strafeTimer = RandRange(0.7f, 1.6f);
      const float roll = Rand01();
      hand_.strafe = roll < 0.35f ? -1.0f : roll < 0.7f ? 1.0f : 0.0f;
    }
    const Vector3 f = Vec3::Normalize(Flat(eye->forward()) + Vector3(0, 0, 1e-4f));
    const Vector3 right(f.z, 0.0f, -f.x);
    // Close the distance to a far soldier: rifles scatter past forty metres, a shotgun past ten.
    // With the knife, right up to it.
    const float advance = KnifeDrawn()                      ? (target.distance > 1.6f ? 1.0f : 0.0f)
                          : target.distance > habit.closeTo ? 1.0f
                                                            : 0.0f;
    if (KnifeDrawn()) hand_.strafe = 0.0f;
    Move(input, eye, right * hand_.strafe * 0.8f + f * advance);
  }
}

void Autopilot::TakeCover(const Moment& m) {
  InputState& input = m.input;
  const Vector3 threat = m.target ? m.target->body : m.lead ? m.lead->position : m.at;
  if (!cover_.found || (m.target && !cover_.crouch && FlatDistance(m.at, cover_.spot) < 1.0f)) {
    cover_.found = FindCover(m.at, threat + Vec3::up * 0.3f, cover_.spot, cover_.crouch);
    if (!cover_.found) {
      // Nothing to hide behind: get small and back away.
      cover_.spot = m.at - Vec3::Normalize(Flat(threat - m.at) + Vector3(1e-4f, 0, 0)) * 4.0f;
      cover_.crouch = true;
    }
  }
  const bool walking = WalkTo(input, m.eye, cover_.spot, m.dt, 0.7f);
  SetCrouch(input, !walking && cover_.crouch);
  if (walk_.failed) cover_.found = false;
  if (m.target) {
    Fight(input, m.eye, *m.target, m.dt);
  } else {
    HoldFire(input);
    float yawError = 0.0f, pitchError = 0.0f;
    Steer(input, m.eye, threat, m.dt, yawError, pitchError);
    // Topping up the magazine while hidden.
    TopUp(m);
  }
}

void Autopilot::Investigate(const Moment& m) {
  InputState& input = m.input;
  const Memory* lead = m.lead;
  SetCrouch(input, false);
  const Vector3 goal = lead->position;
  const bool walking = WalkTo(input, m.eye, goal, m.dt, 3.0f);
  TopUp(m);
  // Turn to where the fire came from; on the way, keep an eye on it.
  const bool lookAtLead = m.now - hurtAt_ < 2.0f || FlatDistance(m.at, goal) < 25.0f || !walking;
  float yawError = 0.0f, pitchError = 0.0f;
  if (walking && !lookAtLead) {
    Steer(input, m.eye, m.eye->position() + walk_.dir * 10.0f, m.dt, yawError, pitchError);
  } else if (!walking) {
    // There and nobody: look around, then let the lead go.
    if (arrivedAt_ < 0.0f) arrivedAt_ = m.now;
    TurnBy(input, 45.0f, -hand_.pitch, m.dt);
    if (m.now - arrivedAt_ > 3.0f) {
      Forget(lead);
      lead = nullptr;
      arrivedAt_ = -1.0f;
    }
  } else {
    Steer(input, m.eye, goal + Vec3::up * kEyeHeight * 0.8f, m.dt, yawError, pitchError);
  }
  // Could not get there: let it go rather than push against the wall.
  if (walk_.failed && lead) Forget(lead);
}

void Autopilot::Patrol(const Moment& m) {
  InputState& input = m.input;
  SetCrouch(input, false);
  TopUp(m);
  if (patrol_.points.empty()) {
    TurnBy(input, 60.0f, -hand_.pitch, m.dt);
    Move(input, m.eye, Vec3::zero);
    return;
  }
  if (patrol_.index < 0) {
    // The ground not walked for the longest, the nearer the better.
    float best = 1e9f;
    for (std::size_t i = 0; i < patrol_.points.size(); ++i) {
      const float score = FlatDistance(m.at, patrol_.points[i]) +
                          (m.now - patrol_.visited[i] < 120.0f ? 1000.0f : 0.0f) +
                          (FlatDistance(m.at, patrol_.points[i]) < 4.0f ? 500.0f : 0.0f);
      if (score < best) {
        best = score;
        patrol_.index = static_cast<int>(i);
      }
    }
  }
  const auto idx = static_cast<std::size_t>(patrol_.index);
  const bool walking = WalkTo(input, m.eye, patrol_.points[idx], m.dt, 2.0f);
  patrol_.lookPhase += m.dt;
  if (walking && !walk_.failed) {
    // Eyes sweep either side of the way ahead.
    float yaw, pitch;
    Angles(walk_.dir, yaw, pitch);
    yaw += 50.0f * std::sin(patrol_.lookPhase * 1.3f);
    TurnBy(input, Mathf::DeltaAngle(hand_.yaw, yaw), -hand_.pitch, m.dt);
  } else {
    if (arrivedAt_ < 0.0f) arrivedAt_ = m.now;
    TurnBy(input, 90.0f, -hand_.pitch, m.dt);
    if (m.now - arrivedAt_ > 1.5f || walk_.failed) {
      patrol_.visited[idx] = m.now;
      patrol_.index = -1;
      arrivedAt_ = -1.0f;
    }
  }
}

}  // namespace drovane
