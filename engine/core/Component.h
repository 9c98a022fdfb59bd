#pragma once
// A part of a game object. Behaviours (with per-frame calls) derive from it.
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Object.h"
#include "engine/core/Ref.h"
#include "engine/core/TypeInfo.h"

namespace engine {

class GameObject;
class Transform;

enum class SendMessageOptions { DontRequireReceiver, RequireReceiver };

class Component : public Object {
 public:
  using EngineSelf = Component;
  static const TypeInfo& StaticType();
  virtual const TypeInfo& Type() const { return StaticType(); }

  GameObject* gameObject() const { return gameObject_; }
  // Kept on the component itself: per-frame code asks for it constantly, and going through the
  // game object would touch one more object each time.
  Transform* transform() const { return transform_; }
  const std::string& name() const;
  const std::string& tag() const;
  bool CompareTag(std::string_view tag) const;

  template <class T>
  T* GetComponent() const;
  template <class T>
  std::vector<T*> GetComponents() const;
  template <class T>
  T* GetComponentInChildren(bool includeInactive = false) const;
  template <class T>
  std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const;
  template <class T>
  T* GetComponentInParent() const;

  bool SendMessage(Name op, const Value& arg = {},
                   SendMessageOptions options = SendMessageOptions::DontRequireReceiver) const;
  bool SendMessageUpwards(
      Name op, const Value& arg = {},
      SendMessageOptions options = SendMessageOptions::DontRequireReceiver) const;
  bool BroadcastMessage(Name op, const Value& arg = {},
                        SendMessageOptions options = SendMessageOptions::DontRequireReceiver) const;

  // Calls this component's own operation by name; false when it has none of that name.
  bool CallOperation(Name op, const Value& arg = {});

  // Lower runs first in every lifecycle call (per type, see TypeInfo::executionOrder).
  int executionOrder() const { return order_; }
  std::uint64_t creationIndex() const { return seq_; }

 private:
  friend class GameObject;
  friend class Runtime;
  friend class Behaviour;
  GameObject* gameObject_ = nullptr;
  Transform* transform_ = nullptr;  // the game object's, which it keeps for life
  std::uint64_t seq_ = 0;
  int order_ = 0;
  bool isBehaviour_ = false;
  bool awoken_ = false;
};

// The engine's own type test on a component: a walk of its type record's base chain, no RTTI.
// Only types that start with ENGINE_COMPONENT have a record of their own to test against.
template <class T>
T* ComponentAs(Component* c) {
  static_assert(TypeInfo::DeclaresComponent<T>,
                "a component type must start with ENGINE_COMPONENT(Type, Base)");
  if (!c) return nullptr;
  const TypeInfo& type = c->Type();
  return (&type == &T::StaticType() || type.IsA(T::StaticType())) ? static_cast<T*>(c) : nullptr;
}

}  // namespace engine
