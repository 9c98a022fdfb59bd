// The autopilot's thumbs: the look pad turned at a person's pace, the walk pad along a route
// over the navigation mesh (around a ladder's foot, a hop when stuck), crouching, and the search
// for cover from a threat.
#include <algorithm>
#include <cmath>

#include "apps/autopilot/Autopilot.h"
#include "apps/autopilot/AutopilotHelpers.h"
#include "engine/nav/NavMesh.h"
#include "game/GameConstants.h"
#include "game/player/camerarotate.h"
#include "game/player/playercontroller.h"
#include "game/player/playerrotate.h"
#include "game/session/GameManagerScript.h"

using namespace engine;

namespace drovane {
using namespace pilot;

// Lays a 5 by 5 grid inside the ground's bounds and snaps each point to the mesh, dropping those
// with no mesh within 4 m, so the list may be shorter than 25 or empty. With the default 72 m area
// the points run from -30 to 30, 15 m apart.
void Autopilot::BuildPatrol() {
  // A lap of the walkable ground: a grid over the level's floor, kept where the mesh is.
  patrol_.points.clear();
  Bounds area;
  area.center = Vector3(0, 0, 0);
  area.size = Vector3(72, 2, 72);
  if (GameObject* ground = GameObject::Find("Ground"))
    if (auto* c = ground->GetComponent<Collider>()) area = c->bounds();
  const float inset = 6.0f;
  const float minX = area.center.x - area.extents().x + inset,
              maxX = area.center.x + area.extents().x - inset;
  const float minZ = area.center.z - area.extents().z + inset,
              maxZ = area.center.z + area.extents().z - inset;
  const int cells = 5;
  for (int i = 0; i < cells; ++i)
    for (int j = 0; j < cells; ++j) {
      // Odd rows run backwards so that successive points stay neighbours: row 0 takes columns 0 to
      // 4, row 1 takes 4 to 0.
      const int jj = (i % 2 == 0) ? j : cells - 1 - j;
      const Vector3 p(minX + (maxX - minX) * static_cast<float>(jj) / (cells - 1), area.center.y,
                      minZ + (maxZ - minZ) * static_cast<float>(i) / (cells - 1));
      NavMeshHit hit;
      if (NavMesh::SamplePosition(p, hit, 4.0f)) patrol_.points.push_back(hit.position);
    }
  // A time far in the past, so every point starts out as long unvisited.
  patrol_.visited.assign(patrol_.points.size(), -1000.0f);
  if (patrol_.points.empty()) Note("no walkable ground found for a patrol; standing watch");
}

void Autopilot::TurnBy(InputState& input, float yawDegrees, float pitchDegrees, float dt) {
  // The thumb closes most of the gap quickly and the last of it carefully, never faster than a
  // person swipes.
  const float ease = 1.0f - std::exp(-dt * 10.0f);
  // The cap is per frame, so the turning speed stays the same at any frame rate.
  const float cap = options_.maxTurnDegreesPerSecond * dt;
  const float yawStep = Mathf::Clamp(yawDegrees * ease, -cap, cap);
  const float pitchStep = Mathf::Clamp(pitchDegrees * ease, -cap, cap);
  float sensX = hand_.aiming ? 2.0f : 6.0f, sensY = sensX;
  // The look sensitivity is the player's own setting (the pause screen's slider).
  if (GameObject* player = GameManagerScript::Instance->player.get()) {
    if (auto* r = player->GetComponent<playerrotate>())
      sensX = hand_.aiming ? r->aimSens : r->normalSens;
    if (auto* c = player->GetComponentInChildren<camerarotate>(true))
      sensY = hand_.aiming ? c->aimSens : c->normalSens;
  }
  // Keeps the divisions below from blowing up when a sensitivity is zero or tiny.
  sensX = std::max(sensX, 0.1f);
  sensY = std::max(sensY, 0.1f);
  // hand_ keeps the autopilot's own account of the look, in degrees, while the axes get the same
  // step divided by the sensitivity. Both must change together or later aiming errors are measured
  // from the wrong angle. Yaw wraps into -180 to 180: 175 plus a step of 10 becomes -175.
  hand_.yaw = Mathf::Repeat(hand_.yaw + yawStep + 180.0f, 360.0f) - 180.0f;
  hand_.pitch = Mathf::Clamp(hand_.pitch + pitchStep, -65.0f, 65.0f);
  input.SetAxis(InputNames::MouseX, yawStep / sensX);
  input.SetAxis(InputNames::MouseY, pitchStep / sensY);
}

// The errors handed back are those from before this frame's turn, measured against hand_ and not
// the camera's forward. Yaw takes the short way round, so going from 170 to -170 is an error of
// 20.
void Autopilot::Steer(InputState& input, Transform* eye, const Vector3& point, float dt,
                      float& yawError, float& pitchError) {
  float yaw, pitch;
  Angles(point - eye->position(), yaw, pitch);
  yawError = Mathf::DeltaAngle(hand_.yaw, yaw);
  pitchError = pitch - hand_.pitch;
  TurnBy(input, yawError, pitchError, dt);
}

void Autopilot::Move(InputState& input, Transform* eye, const Vector3& worldDir) {
  // The walk pad moves relative to where the camera looks.
  Vector3 f = Flat(eye->forward());
  if (Vec3::SqrMagnitude(f) < 1e-6f) f = Vector3(0, 0, 1);
  f = Vec3::Normalize(f);
  const Vector3 r(f.z, 0.0f, -f.x);
  const Vector3 d = Flat(worldDir);
  const float len = Vec3::Magnitude(d);
  // Both axes are written even for no movement; otherwise the pad would keep its last push.
  // Callers pass a zero vector to stand still.
  if (len < 1e-4f) {
    input.SetAxis(InputNames::Vertical, 0.0f);
    input.SetAxis(InputNames::Horizontal, 0.0f);
    return;
  }
  Vector3 dir = d / len;
  const Vector3 at = Flat(GameManagerScript::Instance->player->transform()->position());
  for (const Zone& z : avoid_) {
    // Never step onto a ladder's rungs: drop the part of the step that leads in.
    Vector3 out = at - z.centre;
    const float gap = Vec3::Magnitude(out);
    if (gap > z.radius + 0.5f || gap < 1e-3f) continue;
    out = out / gap;
    const float in = Vec3::Dot(dir, out);
    // Only a step heading inwards is changed. With out (1, 0, 0) and dir (-0.8, 0, 0.6), in is
    // -0.8, the inward part cancels and the result is (0.3, 0, 0.6): sideways with a slight push
    // away.
    if (in < 0.0f) dir = dir - out * in + out * 0.3f;
  }
  const float scale = std::min(1.0f, len);
  input.SetAxis(InputNames::Vertical, Vec3::Dot(dir, f) * scale);
  input.SetAxis(InputNames::Horizontal, Vec3::Dot(dir, r) * scale);
}

// Returns false once within arriveDistance and true while still walking, even on the call that
// gives up. Giving up shows only in walk_.failed, which the next call clears, so it must be read
// straight after this one.
bool Autopilot::WalkTo(InputState& input, Transform* eye, const Vector3& goal, float dt,
                       float arriveDistance) {
  walk_.failed = false;
  GameObject* player = GameManagerScript::Instance->player.get();
  const Vector3 at = player->transform()->position();
  if (FlatDistance(at, goal) < arriveDistance) {
    Move(input, eye, Vec3::zero);
    walk_.path.clear();
    walk_.stuckTimer = 0.0f;
    return false;
  }
  walk_.repathTimer -= dt;
  // A goal that drifts less than 2 m keeps the current route until the timer runs out, which saves
  // a path search each frame for a moving goal.
  if (walk_.path.empty() || walk_.repathTimer <= 0.0f || FlatDistance(goal, walk_.goal) > 2.0f) {
    walk_.repathTimer = 1.5f;
    walk_.goal = goal;
    walk_.path.clear();
    NavMeshPath route;
    if (NavMesh::CalculatePath(at, goal, route) && route.corners.size() > 1) {
      // The first corner is the starting point itself, so it is skipped.
      walk_.path.assign(route.corners.begin() + 1, route.corners.end());
    } else {
      walk_.path.push_back(goal);
    }
  }
  while (!walk_.path.empty() && FlatDistance(at, walk_.path.front()) < 0.8f)
    walk_.path.erase(walk_.path.begin());
  // Corners are dropped at 0.8 m, but arriveDistance can be smaller (0.3 m for pickups), so the
  // last stretch heads straight for the goal.
  if (walk_.path.empty()) walk_.path.push_back(goal);
  // Step around a ladder's foot rather than onto its rungs.
  for (const Zone& z : avoid_) {
    const Vector3 a = Flat(at), b = Flat(walk_.path.front());
    const Vector3 ab = b - a;
    const float len2 = Vec3::SqrMagnitude(ab);
    const float t = len2 > 1e-6f ? Mathf::Clamp01(Vec3::Dot(z.centre - a, ab) / len2) : 0.0f;
    const Vector3 closest = a + ab * t;
    if (Vec3::Distance(closest, z.centre) >= z.radius || Vec3::Distance(a, z.centre) < 0.1f)
      continue;
    Vector3 side = closest - z.centre;
    if (Vec3::SqrMagnitude(side) < 1e-4f) side = Vector3(ab.z, 0, -ab.x);
    // The detour lies 1 m outside the zone, on the side the route already passes. For radius 1 at
    // the origin and a walk from (-3, 0.5) to (3, 0.5), the closest point is (0, 0.5) and the
    // detour (0, 2).
    const Vector3 detour = z.centre + Vec3::Normalize(side) * (z.radius + 1.0f);
    if (FlatDistance(detour, walk_.path.front()) > 0.5f)
      walk_.path.insert(walk_.path.begin(), Vector3(detour.x, at.y, detour.z));
  }
  walk_.dir = Flat(walk_.path.front() - at);
  if (Vec3::SqrMagnitude(walk_.dir) > 1e-6f) walk_.dir = Vec3::Normalize(walk_.dir);
  Move(input, eye, walk_.dir);

  // Stuck against something: hop, then give the goal up.
  walk_.stuckTimer += dt;
  // Progress is checked about once a second: under 0.3 m counts as stuck. Four such checks in a
  // row fail the walk, and one good check resets the count.
  if (walk_.stuckTimer > 1.0f) {
    const bool stuck = FlatDistance(at, walk_.stuckFrom) < 0.3f;
    walk_.stuckCount = stuck ? walk_.stuckCount + 1 : 0;
    walk_.stuckFrom = at;
    walk_.stuckTimer = 0.0f;
    if (stuck) {
      if (!NearLadder(at)) input.SetButton(InputNames::Jump, true);
      // An empty path forces a fresh route on the next call.
      walk_.path.clear();
    }
    if (walk_.stuckCount >= 4) {
      walk_.stuckCount = 0;
      walk_.failed = true;
    }
  } else {
    input.SetButton(InputNames::Jump, false);
  }
  return true;
}

bool Autopilot::NearLadder(const Vector3& at) const {
  for (const Zone& z : avoid_)
    if (FlatDistance(at, z.centre) < z.radius + 1.5f) return true;
  return false;
}

bool Autopilot::OnLadder(const Vector3& at) const {
  // Height tells climbing from standing at the foot: the player must be more than 0.4 m above the
  // zone's floor.
  for (const Zone& z : avoid_)
    if (FlatDistance(at, z.centre) < z.radius && at.y > z.floor + 0.4f) return true;
  return false;
}

void Autopilot::SetCrouch(InputState& input, bool on) {
  GameObject* player = GameManagerScript::Instance->player.get();
  auto* pc = player ? player->GetComponent<playercontroller>() : nullptr;
  // The crouch button on the HUD shows which way it is.
  crouched_ = pc ? pc->crouching : crouched_;
  input.SetButton(InputNames::Crouch, false);
  if (crouchCooldown_ > 0.0f || on == crouched_) return;
  // Crouch is a toggle, so it gets a full press and release in one call, and only when the wanted
  // stance differs. The cooldown stops a second press from undoing the first.
  input.SetButton(InputNames::Crouch, true);
  input.SetButton(InputNames::Crouch, false);
  crouchCooldown_ = 0.5f;
}

// Tries 12 directions on rings 2 to 12 m out and keeps the cheapest hidden spot at least 6 m from
// the threat. When it returns false, out and crouch are left untouched.
bool Autopilot::FindCover(const Vector3& at, const Vector3& threat, Vector3& out,
                          bool& crouch) const {
  GameObject* player = GameManagerScript::Instance->player.get();
  const Transform* self = player ? player->transform() : nullptr;
  float best = 1e9f;
  bool found = false;
  for (float r = 2.0f; r <= 12.0f; r += 2.0f)
    for (int i = 0; i < 12; ++i) {
      const float a = static_cast<float>(i) * (Mathf::PI / 6.0f);
      NavMeshHit hit;
      if (!NavMesh::SamplePosition(at + Vector3(std::cos(a), 0, std::sin(a)) * r, hit, 1.0f))
        continue;
      const Vector3 p = hit.position;
      if (FlatDistance(p, threat) < 6.0f) continue;
      // Hidden where the soldiers aim: the middle of the body, standing or crouched.
      bool standingHidden = false, crouchHidden = false;
      for (int pose = 0; pose < 2; ++pose) {
        const Vector3 from = p + Vec3::up * (pose == 0 ? 1.0f : 0.5f);
        const Vector3 d = threat - from;
        RaycastHit h;
        // Cover needs something other than a soldier in the way; a ray that reaches the threat or
        // meets a foe first counts as exposed.
        const bool blocked = FirstHit(from, Vec3::Normalize(d), Vec3::Magnitude(d), self, h) &&
                             !IsFoeLayer(h.collider->gameObject()->layer);
        (pose == 0 ? standingHidden : crouchHidden) = blocked;
      }
      if (!standingHidden && !crouchHidden) continue;
      // Cover that only works crouched costs 2 m extra: one 5 m away scores 7 and loses to
      // standing cover at 6 m.
      const float score = FlatDistance(at, p) + (standingHidden ? 0.0f : 2.0f);
      if (score < best) {
        best = score;
        out = p;
        crouch = !standingHidden;
        found = true;
      }
    }
  return found;
}

}  // namespace drovane
