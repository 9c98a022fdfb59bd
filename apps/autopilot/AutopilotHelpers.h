#pragma once
// Small geometry and screen reads the autopilot's files share.
#include <cmath>
#include <string_view>
#include <vector>

#include "engine/Engine.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/ui/UIAutomation.h"
#include "game/GameConstants.h"

namespace drovane::pilot {

// Eye height of a standing player above its feet.
constexpr float kEyeHeight = 1.6f;

// The first of a lifecycle registry's members not on its way out.
template <class T>
T* FirstLive(const std::vector<T*>& live) {
  for (T* c : live)
    if (c && !c->gameObject()->destroyPending()) return c;
  return nullptr;
}

// Yaw and pitch (degrees) of a direction: yaw about Y from +Z, pitch up positive.
inline void Angles(const engine::Vector3& d, float& yaw, float& pitch) {
  yaw = std::atan2(d.x, d.z) * engine::Mathf::Rad2Deg;
  pitch = std::atan2(d.y, std::sqrt(d.x * d.x + d.z * d.z)) * engine::Mathf::Rad2Deg;
}

inline engine::Vector3 Flat(const engine::Vector3& v) {
  return {v.x, 0.0f, v.z};
}

inline float FlatDistance(const engine::Vector3& a, const engine::Vector3& b) {
  return engine::Vec3::Magnitude(Flat(a - b));
}

// The first thing a ray from the eye meets that is not the player's own body or gear.
inline bool FirstHit(const engine::Vector3& from, const engine::Vector3& dir, float range,
                     const engine::Transform* self, engine::RaycastHit& out) {
  return engine::Physics::RaycastIgnoring(from, dir, out, range, self,
                                          engine::Physics::DefaultRaycastLayers,
                                          engine::QueryTriggerInteraction::Ignore);
}

// The soldiers and the game's own bots are both what the player fights. A bot is a body of its
// own (its one collider sits on its root, and a level may keep its bots under one parent).
inline bool IsFoeLayer(int layer) {
  return layer == game::kLayerEnemies || layer == game::kLayerBots;
}
inline engine::GameObject* BodyOf(engine::GameObject* part) {
  return part->layer == game::kLayerBots ? part : part->transform()->root()->gameObject();
}

}  // namespace drovane::pilot
