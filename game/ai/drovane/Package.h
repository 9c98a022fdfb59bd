#pragma once
// The package's shared pieces: its namespace, the debug-line rule every component follows, and
// the sweep detection uses.
#include <string>
#include <vector>

#include "engine/Engine.h"

namespace DrovaneAI {

// Every component of the package writes its diagnostic lines only while its ShowLogs is set.
inline void ShowDebugIf(bool showLogs, const char* who, const std::string& text) {
  if (showLogs) engine::Log::Info("[DrovaneAI ", who, "] ", text);
}

class TargetID;

// Every collider a sphere of `radius` touches when swept from `origin` along `direction` for
// `distance`, in the order the sweep meets them.
std::vector<engine::Collider*> SphereSweepAll(const engine::Vector3& origin, float radius,
                                              const engine::Vector3& direction, float distance,
                                              int layerMask);

// One collider of a target met by a detection sweep, and how far along the sweep.
struct SweepHit {
  float along = 0.0f;
  engine::Collider* collider = nullptr;
  TargetID* target = nullptr;
};

// The same sweep for detection, which keeps only colliders whose object is a target: the
// targets' registry is walked instead of asking the physics world for every shape in range
// (walls, floors, the bullets' hits), so a sweep costs a few multiplications a target and
// allocates nothing once `out` has grown. `out` is cleared first and ends in sweep order.
void SweepTargets(const engine::Vector3& origin, float radius, const engine::Vector3& direction,
                  float distance, int layerMask, std::vector<SweepHit>& out);

}  // namespace DrovaneAI
