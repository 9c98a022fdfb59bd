#pragma once
// A template: a named factory that builds an object tree. Instantiate activates what it built.
#include <functional>
#include <memory>
#include <string>

#include "engine/math/Math.h"

namespace engine {

class GameObject;
class Transform;

class Prefab {
 public:
  using Factory = std::function<GameObject*()>;
  Prefab() = default;
  Prefab(std::string name, Factory factory);

  const std::string& name() const;
  explicit operator bool() const { return impl_ && impl_->factory; }

  // Runs the factory with no staging around it; Instantiate is what game code calls.
  GameObject* BuildRaw() const;

 private:
  struct Impl {
    std::string name;
    Factory factory;
  };
  std::shared_ptr<const Impl> impl_;
};

// Builds the prefab, places it, parents it, then runs Awake/OnEnable on what it made.
// An empty prefab logs and returns nullptr.
GameObject* Instantiate(const Prefab& prefab, const Vector3& position, const Quaternion& rotation,
                        Transform* parent = nullptr);
GameObject* Instantiate(const Prefab& prefab, Transform* parent = nullptr);

class PrefabRegistry {
 public:
  static void Register(const Prefab& prefab);
  // An empty prefab (and a log line) when the name is unknown.
  static Prefab Get(const std::string& name);
};

}  // namespace engine
