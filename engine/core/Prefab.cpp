/*
 * Builds an object tree from a template's factory and activates it as a whole. Both Instantiate
 * overloads go through Build, which opens staging on the current Runtime, runs the factory,
 * applies the caller's placement and closes staging. Objects made in between are held back, so
 * their Awake runs with parent and position already set.
 */
#include "engine/core/Prefab.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"

namespace engine {

Prefab::Prefab(std::string name, Factory factory)
    : impl_(std::make_shared<const Impl>(Impl{std::move(name), std::move(factory)})) {}

const std::string& Prefab::name() const {
  static const std::string empty;
  return impl_ ? impl_->name : empty;
}

GameObject* Prefab::BuildRaw() const {
  return impl_ && impl_->factory ? impl_->factory() : nullptr;
}

namespace {
template <class Place>
GameObject* Build(const Prefab& prefab, Place&& place) {
  if (!prefab) {
    Log::Error("Instantiate: the template is empty");
    return nullptr;
  }
  Runtime& rt = Runtime::Current();
  rt.BeginStaging();
  GameObject* go = prefab.BuildRaw();
  if (go) {
    place(go);
  } else {
    Log::Error("Instantiate: the template '", prefab.name(), "' built nothing");
  }
  // Needed on the failure path too: staging is a counter, and a missed EndStaging would keep later
  // objects staged.
  rt.EndStaging();
  return go;
}
}  // namespace

GameObject* Instantiate(const Prefab& prefab, const Vector3& position, const Quaternion& rotation,
                        Transform* parent) {
  return Build(prefab, [&](GameObject* go) {
    // Parent first, so that position and rotation are set on an object already under its parent.
    if (parent) go->transform()->SetParent(parent, false);
    go->transform()->SetPositionAndRotation(position, rotation);
  });
}

GameObject* Instantiate(const Prefab& prefab, Transform* parent) {
  return Build(prefab, [&](GameObject* go) {
    if (parent) go->transform()->SetParent(parent, false);
  });
}

void PrefabRegistry::Register(const Prefab& prefab) {
  Runtime::Current().RegisterPrefab(prefab);
}
Prefab PrefabRegistry::Get(const std::string& name) {
  return Runtime::Current().FindPrefab(name);
}

}  // namespace engine
