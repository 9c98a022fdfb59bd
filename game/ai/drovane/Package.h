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

// Every collider a sphere of `radius` touches when swept from `origin` along `direction` for
// `distance`, in the order the sweep meets them.
std::vector<engine::Collider*> SphereSweepAll(const engine::Vector3& origin, float radius,
                                              const engine::Vector3& direction, float distance,
                                              int layerMask);

}  // namespace DrovaneAI
