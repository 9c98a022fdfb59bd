#pragma once
// Base of everything the engine owns and can destroy: game objects and their components.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace engine {

class Object;

namespace detail {
// Shared by an object and every Ref to it; cleared when the object is destroyed.
struct Handle {
  Object* object = nullptr;
};
}  // namespace detail

class GameObject;
class Transform;
class Prefab;

class Object {
 public:
  Object();
  virtual ~Object();
  Object(const Object&) = delete;
  Object& operator=(const Object&) = delete;

  std::int64_t GetInstanceID() const { return instanceId_; }
  const std::shared_ptr<detail::Handle>& handle() const { return handle_; }
  // True once Destroy was asked for (the object itself goes at the end of the frame).
  bool destroyPending() const { return destroyPending_; }

  // Deferred to the end of the frame, or to `delay` seconds of game time later.
  static void Destroy(Object* object, float delay = 0.0f);
  static void DestroyImmediate(Object* object);
  static void DontDestroyOnLoad(Object* object);

  template <class T>
  static T* FindObjectOfType(bool includeInactive = false);
  template <class T>
  static std::vector<T*> FindObjectsOfType(bool includeInactive = false);

 protected:
  // Runs in the middle of destruction, after the last lifecycle call.
  void ClearHandle() { handle_->object = nullptr; }

 private:
  friend class Runtime;
  friend class GameObject;
  std::shared_ptr<detail::Handle> handle_;
  std::int64_t instanceId_;
  bool destroyPending_ = false;
};

// Walks every live game object in creation order (used by the Find functions).
const std::vector<GameObject*>& AllGameObjects();

}  // namespace engine
