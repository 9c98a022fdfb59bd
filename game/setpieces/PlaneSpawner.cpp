/*
 * Reads a stored number on waking, shows one of three groups for it and stores the number for the
 * next visit.
 */
#include "game/setpieces/PlaneSpawner.h"

using namespace engine;

namespace {
void Show(const std::vector<Ref<GameObject>>& group, bool on) {
  for (auto& go : group)
    if (go) go->SetActive(on);
}
}  // namespace

void PlaneSpawner::Awake() {
  setPlaneOn(PlayerPrefs::GetInt(kPlaneSpawnKey, 0));
}

void PlaneSpawner::setPlaneOn(int stored) {
  const std::vector<Ref<GameObject>>* groups[] = {&Plane_0, &Plane_1, &Plane_2};
  // 0 shows the second group, 1 the first, anything else the third.
  const int shown = stored == 0 ? 1 : stored == 1 ? 0 : 2;
  // The stored value runs 0, 1, 2, 0, so the groups appear in the order Plane_1, Plane_0, Plane_2.
  const int next = stored == 0 ? 1 : stored == 1 ? 2 : 0;
  for (int g = 0; g < 3; ++g)
    Show(*groups[g], g == shown);
  PlayerPrefs::SetInt(kPlaneSpawnKey, next);
}
