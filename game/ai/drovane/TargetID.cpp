/*
 * Keeps the list of live targets in step with their enable and disable calls, and counts each
 * change so that a cached copy can tell it is stale.
 */
#include "game/ai/drovane/TargetID.h"

#include <algorithm>

namespace DrovaneAI {
namespace {
std::vector<TargetID*>& Registry() {
  static std::vector<TargetID*> live;
  return live;
}
unsigned version = 0;
}  // namespace

void TargetID::OnEnable() {
  Registry().push_back(this);
  ++version;
}

void TargetID::OnDisable() {
  auto& live = Registry();
  // Erasing in place keeps the remaining targets in the order they appeared.
  live.erase(std::remove(live.begin(), live.end(), this), live.end());
  ++version;
}

unsigned TargetID::RegistryVersion() {
  return version;
}

const std::vector<TargetID*>& TargetID::Live() {
  return Registry();
}

}  // namespace DrovaneAI
