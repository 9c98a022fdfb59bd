#pragma once
// An object of a scene: a name, tag and layer, a Transform, and an ordered list of components.
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Transform.h"

namespace engine {

class Scene;

class GameObject : public Object {
 public:
  // Created in the active scene (or the scene being built), active, with a Transform.
  static GameObject* Create(std::string name = "New Game Object");
  ~GameObject() override;

  std::string name;
  std::string tag = "Untagged";
  int layer = 0;

  Transform* transform() const { return transform_; }
  Scene* scene() const { return scene_; }

  bool activeSelf() const { return activeSelf_; }
  bool activeInHierarchy() const { return activeInHierarchy_; }
  void SetActive(bool value);
  bool CompareTag(std::string_view t) const { return tag == t; }

  template <class T>
  T* AddComponent() {
    static_assert(std::is_base_of_v<Component, T>);
    static_assert(TypeInfo::DeclaresComponent<T>,
                  "a component type must start with ENGINE_COMPONENT(Type, Base): without it, it "
                  "would run with its base's operations and execution order");
    auto component = std::make_unique<T>();
    T* raw = component.get();
    Attach(std::move(component));
    return raw;
  }

  template <class T>
  T* GetComponent() const {
    for (const auto& c : components_)
      if (T* t = ComponentAs<T>(c.get()); t && !c->destroyPending()) return t;
    return nullptr;
  }
  template <class T>
  std::vector<T*> GetComponents() const {
    std::vector<T*> out;
    for (const auto& c : components_)
      if (T* t = ComponentAs<T>(c.get()); t && !c->destroyPending()) out.push_back(t);
    return out;
  }
  template <class T>
  T* GetComponentInChildren(bool includeInactive = false) const {
    T* found = nullptr;
    VisitTree(includeInactive, [&](const GameObject* go) {
      if (!found) found = go->GetComponent<T>();
      return found == nullptr;
    });
    return found;
  }
  template <class T>
  std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const {
    std::vector<T*> out;
    VisitTree(includeInactive, [&](const GameObject* go) {
      for (T* t : go->GetComponents<T>())
        out.push_back(t);
      return true;
    });
    return out;
  }
  template <class T>
  T* GetComponentInParent() const {
    for (const Transform* t = transform_; t; t = t->parent())
      if (T* c = t->gameObject()->GetComponent<T>()) return c;
    return nullptr;
  }

  const std::vector<std::unique_ptr<Component>>& components() const { return components_; }

  // Delivers the named operation to every component of this object that has it.
  bool SendMessage(Name op, const Value& arg = {},
                   SendMessageOptions options = SendMessageOptions::DontRequireReceiver);
  // ... of this object and each of its ancestors.
  bool SendMessageUpwards(Name op, const Value& arg = {},
                          SendMessageOptions options = SendMessageOptions::DontRequireReceiver);
  // ... of this object and all its descendants.
  bool BroadcastMessage(Name op, const Value& arg = {},
                        SendMessageOptions options = SendMessageOptions::DontRequireReceiver);

  // An active object by name, or by a path from a root ("Canvas/Pause/Resume").
  static GameObject* Find(std::string_view nameOrPath);
  static GameObject* FindWithTag(std::string_view tag) { return FindGameObjectWithTag(tag); }
  static GameObject* FindGameObjectWithTag(std::string_view tag);
  static std::vector<GameObject*> FindGameObjectsWithTag(std::string_view tag);

  // Path of names from the root, as Find takes it.
  std::string path() const;

  // Moves whenever any object gains or loses a component or changes parent: what a cache of
  // facts about an object's ancestors (a widget's canvas groups) is checked against.
  static std::uint64_t structureRevision() { return structureRevision_; }

 private:
  friend class Runtime;
  friend class Transform;
  friend class Object;
  GameObject();
  void Attach(std::unique_ptr<Component> component);
  // Pre-order walk; `visit` returns false to stop.
  template <class F>
  void VisitTree(bool includeInactive, F&& visit) const {
    if (!includeInactive && !activeInHierarchy_) return;
    VisitTreeImpl(includeInactive, visit);
  }
  template <class F>
  bool VisitTreeImpl(bool includeInactive, F& visit) const {
    if (!visit(this)) return false;
    for (Transform* child : transform_->children()) {
      const GameObject* go = child->gameObject();
      if (!includeInactive && !go->activeInHierarchy_) continue;
      if (!go->VisitTreeImpl(includeInactive, visit)) return false;
    }
    return true;
  }
  bool Deliver(Name op, const Value& arg);

  std::vector<std::unique_ptr<Component>> components_;
  Transform* transform_ = nullptr;
  Scene* scene_ = nullptr;
  bool activeSelf_ = true;
  bool activeInHierarchy_ = true;
  // False while the object is being built (scene builder or prefab factory): no lifecycle yet.
  bool inWorld_ = false;
  bool destroying_ = false;
  static inline std::uint64_t structureRevision_ = 0;
};

template <class T>
T* Component::GetComponent() const {
  return gameObject_->GetComponent<T>();
}
template <class T>
std::vector<T*> Component::GetComponents() const {
  return gameObject_->GetComponents<T>();
}
template <class T>
T* Component::GetComponentInChildren(bool includeInactive) const {
  return gameObject_->GetComponentInChildren<T>(includeInactive);
}
template <class T>
std::vector<T*> Component::GetComponentsInChildren(bool includeInactive) const {
  return gameObject_->GetComponentsInChildren<T>(includeInactive);
}
template <class T>
T* Component::GetComponentInParent() const {
  return gameObject_->GetComponentInParent<T>();
}

template <class T>
T* Object::FindObjectOfType(bool includeInactive) {
  for (GameObject* go : AllGameObjects()) {
    if (go->destroyPending() || (!includeInactive && !go->activeInHierarchy())) continue;
    if (T* t = go->GetComponent<T>()) return t;
  }
  return nullptr;
}

template <class T>
std::vector<T*> Object::FindObjectsOfType(bool includeInactive) {
  std::vector<T*> out;
  for (GameObject* go : AllGameObjects()) {
    if (go->destroyPending() || (!includeInactive && !go->activeInHierarchy())) continue;
    for (T* t : go->GetComponents<T>())
      out.push_back(t);
  }
  return out;
}

}  // namespace engine
