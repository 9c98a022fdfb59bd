// The prefabs a level file may place by name, each with the settings it declares. What a prefab
// is made of stays code; the file says where it stands and how it is set.
#include <functional>

#include "content/Builders.h"
#include "content/SupplyPickup.h"
#include "content/levels/LevelPrefabs.h"
#include "content/prefabs/Explosives.h"
#include "engine/physics/BoxCollider.h"
#include "engine/render/MeshRenderer.h"

using namespace engine;

namespace content {
namespace {

// The root carries the trigger and the SupplyPickup; the model is a child without a collider, so
// its look can change without changing the reach.
GameObject* Supply(const LevelPrefab& p, Transform* parent) {
  // The registry below gives this setting a fallback of true, so a Supply whose file leaves it out
  // is a grenade one; the red model needs an explicit false.
  const bool grenade = p.Flag("grenade");
  GameObject* go = MakeObject(p.name, parent);
  go->transform()->SetPosition(p.at);
  auto* volume = go->AddComponent<BoxCollider>();
  volume->isTrigger = true;
  volume->size = {1.2f, 2.0f, 1.2f};
  // Half the height of 2.0, so the trigger stands on p.at and reaches 2.0 above it.
  volume->center = {0, 1.0f, 0};
  go->AddComponent<SupplyPickup>()->grenade = grenade;
  GameObject* model = MakeObject("Model", go->transform(), {0, 0.2f, 0});
  auto* r = model->AddComponent<MeshRenderer>();
  r->mesh = PrimitiveType::Cube;
  r->size = {0.4f, 0.3f, 0.3f};
  r->material.color = grenade ? Color(0.25f, 0.3f, 0.2f) : Color(0.9f, 0.1f, 0.1f);
  return go;
}

// Built on the first call and kept unchanged for the whole run: FindLevelPrefab hands out pointers
// into this vector, and growing it later could leave them dangling.
const std::vector<LevelPrefabKind>& Kinds() {
  static const std::vector<LevelPrefabKind> kinds = {
      {"Supply",
       {{"grenade", LevelPrefabKind::Setting::Flag, LevelSetting{"grenade", true, 0.0f, ""}}},
       true,
       Supply},
      {"LandMine",
       {},
       false,
       [](const LevelPrefab& p, Transform* parent) { return MakeLandMine(p.name, p.at, parent); }},
      {"ExplosiveBarrel",
       {},
       false,
       [](const LevelPrefab& p, Transform* parent) {
         return MakeExplosiveBarrel(p.name, p.at, parent);
       }},
      {"RemoteCharge",
       {},
       false,
       [](const LevelPrefab& p, Transform* parent) {
         return MakeRemoteCharge(p.name, p.at, parent);
       }},
  };
  return kinds;
}

}  // namespace

// Exact, case-sensitive match; null for an unknown name.
const LevelPrefabKind* FindLevelPrefab(const std::string& name) {
  for (const LevelPrefabKind& k : Kinds())
    if (k.name == name) return &k;
  return nullptr;
}

std::vector<std::string> LevelPrefabNames() {
  std::vector<std::string> names;
  for (const LevelPrefabKind& k : Kinds())
    names.push_back(k.name);
  return names;
}

bool LevelPrefabIsPickup(const std::string& prefab) {
  const LevelPrefabKind* k = FindLevelPrefab(prefab);
  return k && k->pickup;
}

GameObject* BuildPrefab(const LevelPrefab& prefab, Transform* parent) {
  const LevelPrefabKind* k = FindLevelPrefab(prefab.prefab);
  if (!k) {
    // Parsing refuses unknown prefabs, so only a hand-made LevelPrefab gets here.
    Log::Error("level: no prefab named '", prefab.prefab, "' for ", prefab.name);
    return nullptr;
  }
  GameObject* go = k->make(prefab, parent);
  // Three of the four make functions pass on only a name and a position, so the rotation is
  // applied here for all kinds. A zero rotation is skipped, which keeps whatever turn make gave
  // the object.
  if (go && prefab.rotation != Vector3(0, 0, 0))
    go->transform()->SetRotation(Quat::Euler(prefab.rotation));
  return go;
}

void BuildPrefabs(const std::vector<LevelPrefab>& prefabs, Transform* parent) {
  // An unknown prefab is logged and skipped; the rest are still built, in list order.
  for (const LevelPrefab& p : prefabs)
    BuildPrefab(p, parent);
}

}  // namespace content
