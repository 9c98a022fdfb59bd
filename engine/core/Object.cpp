/*
 * Gives each object an instance id and a shared handle that can outlive it. The constructor points
 * the handle at the object and the destructor clears it, which is how a Ref learns that its target
 * is gone. Destroy requests go on to the current Runtime.
 */
#include "engine/core/Object.h"

#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"

namespace engine {
namespace {
std::int64_t g_nextInstanceId = 1;
}

Object::Object() : handle_(std::make_shared<detail::Handle>()), instanceId_(g_nextInstanceId++) {
  handle_->object = this;
}

Object::~Object() {
  handle_->object = nullptr;
}

void Object::Destroy(Object* object, float delay) {
  Runtime::Current().Destroy(object, delay);
}
void Object::DestroyImmediate(Object* object) {
  Runtime::Current().DestroyImmediate(object);
}

void Object::DontDestroyOnLoad(Object* object) {
  if (!object) return;
  // A component stands for its game object; an object of another kind is ignored.
  GameObject* go = dynamic_cast<GameObject*>(object);
  if (!go)
    if (auto* c = dynamic_cast<Component*>(object)) go = c->gameObject();
  if (go) Runtime::Current().DontDestroyOnLoad(go);
}

const std::vector<GameObject*>& AllGameObjects() {
  return Runtime::Current().objects();
}

}  // namespace engine
