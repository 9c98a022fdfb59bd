#include "game/ai/drovane/TargetID.h"

#include <algorithm>

namespace DrovaneAI {
namespace {
std::vector<TargetID*>& Registry() {
  static std::vector<TargetID*> live;
  return live;
}
}  // namespace

void TargetID::OnEnable() {
  Registry().push_back(this);
}

void TargetID::OnDisable() {
  auto& live = Registry();
  live.erase(std::remove(live.begin(), live.end(), this), live.end());
}

const std::vector<TargetID*>& TargetID::Live() {
  return Registry();
}

}  // namespace DrovaneAI
