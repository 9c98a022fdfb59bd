/*
 * Passes name, tag and message calls on to the owning game object, so they need an attached
 * component; CallOperation alone stays on the component itself.
 */
#include "engine/core/Component.h"

#include "engine/core/GameObject.h"

namespace engine {

const TypeInfo& Component::StaticType() {
  static const TypeInfo info = [] {
    TypeInfo t;
    t.name = "Component";
    return t;
  }();
  return info;
}

const std::string& Component::name() const {
  return gameObject_->name;
}
const std::string& Component::tag() const {
  return gameObject_->tag;
}
bool Component::CompareTag(std::string_view t) const {
  return gameObject_->tag == t;
}

bool Component::SendMessage(Name op, const Value& arg, SendMessageOptions options) const {
  return gameObject_->SendMessage(op, arg, options);
}
bool Component::SendMessageUpwards(Name op, const Value& arg, SendMessageOptions options) const {
  return gameObject_->SendMessageUpwards(op, arg, options);
}
bool Component::BroadcastMessage(Name op, const Value& arg, SendMessageOptions options) const {
  return gameObject_->BroadcastMessage(op, arg, options);
}

// Looks in the record of the actual type, through the virtual Type(). The result is also false
// when the operation is found but its call returns false.
bool Component::CallOperation(Name op, const Value& arg) {
  const Operation* o = Type().operations.Find(op);
  return o && o->call(this, arg);
}

}  // namespace engine
