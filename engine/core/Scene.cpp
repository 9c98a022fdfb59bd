/*
 * Thin static calls over the current Runtime, which keeps the names, builders, loaded scenes and
 * listeners; nothing is stored here. Loads and unloads are only requested, so the caller runs on
 * before they take effect. The code's own part is the filter for root objects and the check before
 * a scene becomes active.
 */
#include "engine/core/Scene.h"

#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"

namespace engine {

// Scans the runtime's whole object list on each call, and rootCount() does the same, so keep the
// result instead of asking again in a loop.
std::vector<GameObject*> Scene::GetRootGameObjects() const {
  std::vector<GameObject*> roots;
  for (GameObject* go : Runtime::Current().objects())
    if (go->scene() == this && !go->transform()->parent() && !go->destroyPending())
      roots.push_back(go);
  return roots;
}

void SceneRegistry::Register(const std::string& name, SceneBuilder builder) {
  Runtime::Current().RegisterScene(name, std::move(builder));
}
bool SceneRegistry::Contains(const std::string& name) {
  return Runtime::Current().HasScene(name);
}
std::vector<std::string> SceneRegistry::Names() {
  return Runtime::Current().SceneNames();
}

void SceneManager::LoadScene(const std::string& name, LoadSceneMode mode) {
  Runtime::Current().RequestLoad(name, mode);
}

std::shared_ptr<AsyncOperation> SceneManager::LoadSceneAsync(const std::string& name,
                                                             LoadSceneMode mode) {
  // The request gets the same object the caller receives, so both sides see one progress and one
  // allowSceneActivation.
  auto op = std::make_shared<AsyncOperation>();
  Runtime::Current().RequestLoad(name, mode, op);
  return op;
}

void SceneManager::UnloadScene(const std::string& name) {
  Runtime::Current().RequestUnload(name);
}
Scene* SceneManager::GetActiveScene() {
  return Runtime::Current().activeScene();
}

bool SceneManager::SetActiveScene(Scene* scene) {
  // A null or unloaded scene leaves the active one as it was.
  if (!scene || !scene->isLoaded) return false;
  Runtime::Current().SetActiveScene(scene);
  return true;
}

Scene* SceneManager::GetSceneByName(const std::string& name) {
  return Runtime::Current().FindScene(name);
}
int SceneManager::sceneCount() {
  return static_cast<int>(Runtime::Current().scenes().size());
}

int SceneManager::AddSceneLoadedListener(LoadedListener listener) {
  return Runtime::Current().AddSceneLoadedListener(std::move(listener));
}
void SceneManager::RemoveSceneLoadedListener(int id) {
  Runtime::Current().RemoveSceneLoadedListener(id);
}

}  // namespace engine
