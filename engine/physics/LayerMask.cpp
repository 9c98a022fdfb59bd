/*
 * Maps 32 layer slots to names through one static table, filled on first use, and folds names into
 * bit masks; a later rename does not alter masks already built.
 */
#include "engine/physics/LayerMask.h"

#include <array>

#include "engine/core/Log.h"

namespace engine {

namespace {
std::array<std::string, 32>& Names() {
  static std::array<std::string, 32> names = [] {
    std::array<std::string, 32> n;
    n[0] = "Default";
    n[1] = "TransparentFX";
    n[2] = "Ignore Raycast";
    n[4] = "Water";
    n[5] = "UI";
    return n;
  }();
  return names;
}
}  // namespace

int LayerMask::NameToLayer(std::string_view name) {
  // Without this, an empty name would match slot 3 of the initial table, its first unnamed one.
  if (name.empty()) return -1;
  auto& names = Names();
  for (int i = 0; i < 32; ++i)
    if (names[i] == name) return i;
  return -1;
}

std::string LayerMask::LayerToName(int layer) {
  if (layer < 0 || layer > 31) return {};
  return Names()[layer];
}

void LayerMask::SetLayerName(int layer, std::string name) {
  if (layer < 0 || layer > 31) {
    Log::Warning("LayerMask::SetLayerName: layer ", layer, " is outside 0..31");
    return;
  }
  Names()[layer] = std::move(name);
}

int LayerMask::GetMask(std::initializer_list<std::string_view> names) {
  unsigned mask = 0;
  for (std::string_view n : names) {
    int layer = NameToLayer(n);
    if (layer < 0) {
      Log::Warning("LayerMask::GetMask: no layer is named '", n, "'");
      continue;
    }
    // "Default" and "Water" give 1 | 16 = 17; the unsigned 1 keeps the shift to bit 31 well
    // defined.
    mask |= 1u << layer;
  }
  return static_cast<int>(mask);
}

}  // namespace engine
