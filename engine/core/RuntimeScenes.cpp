// Scenes (registered builders, single and additive loads at the end of the frame) and prefabs.
#include "engine/core/Runtime.h"

#include <algorithm>
#include <cassert>
#include <chrono>
#include <cmath>
#include <unordered_set>

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/RuntimeDetail.h"

namespace engine {

// ---------------------------------------------------------------------------------------------
// Scenes

void Runtime::RegisterScene(const std::string& name, SceneBuilder builder) {
  // Registering a name again replaces its builder; scenes already built from the old one are left
  // as they are.
  sceneBuilders_[name] = std::move(builder);
}

std::vector<std::string> Runtime::SceneNames() const {
  std::vector<std::string> names;
  for (auto& [n, b] : sceneBuilders_)
    names.push_back(n);
  // The map yields names in no set order; sorting makes the result repeatable.
  std::sort(names.begin(), names.end());
  return names;
}

Scene* Runtime::FindScene(const std::string& name) const {
  for (auto& s : scenes_)
    if (s->name == name) return s.get();
  return nullptr;
}

void Runtime::RequestLoad(const std::string& name, LoadSceneMode mode,
                          std::shared_ptr<AsyncOperation> op) {
  if (!HasScene(name)) {
    Log::Error("scene '", name, "' is not registered; the load is ignored");
    return;
  }
  PendingLoad load;
  load.name = name;
  load.mode = mode;
  load.op = std::move(op);
  // A load with an operation is spread over three passes of ProcessLoads, while one without is
  // carried out in the next pass.
  load.framesLeft = load.op ? 3 : 0;
  pendingLoads_.push_back(std::move(load));
}

void Runtime::RequestUnload(const std::string& name) {
  // The name is not checked here; ProcessLoads skips one that matches no loaded scene.
  pendingUnloads_.push_back(name);
}

void Runtime::ProcessLoads() {
  // Unloads go before loads, so unloading and reloading one name in the same frame drops the old
  // scene and keeps the new. If a name is loaded twice, each request removes the earlier one.
  for (const std::string& name : pendingUnloads_)
    if (Scene* s = FindScene(name)) {
      UnloadNow(s);
      std::erase_if(scenes_, [s](const std::unique_ptr<Scene>& p) { return p.get() == s; });
      if (activeScene_ == s) activeScene_ = scenes_.empty() ? nullptr : scenes_.front().get();
    }
  pendingUnloads_.clear();
  if (pendingLoads_.empty()) return;
  std::vector<PendingLoad> loads;
  // Taking the list first lets a builder or callback request another load without disturbing the
  // loop below.
  loads.swap(pendingLoads_);
  std::vector<PendingLoad> waiting;
  for (PendingLoad& load : loads) {
    if (load.op) {
      if (load.framesLeft > 0) {
        --load.framesLeft;
        // framesLeft goes 3, 2, 1, 0, so progress reads 0.3, 0.6, 0.9, and the third pass may
        // load. With allowSceneActivation false the load stays at 0.9 and is looked at again each
        // pass.
        load.op->progress = 0.9f * static_cast<float>(3 - load.framesLeft) / 3.0f;
      }
      if (load.framesLeft > 0 || !load.op->allowSceneActivation) {
        waiting.push_back(std::move(load));
        continue;
      }
    }
    LoadNow(load.name, load.mode);
    if (load.op) {
      load.op->progress = 1.0f;
      load.op->isDone = true;
      auto callbacks = std::move(load.op->completed);
      for (auto& cb : callbacks)
        if (cb) cb();
    }
  }
  // Loads requested while these ran come after the ones still waiting.
  for (auto& l : pendingLoads_)
    waiting.push_back(std::move(l));
  pendingLoads_.swap(waiting);
}

void Runtime::UnloadNow(Scene* scene) {
  std::vector<GameObject*> roots;
  // Only parentless objects are gathered, as DestroyTrees takes whole trees by their roots.
  for (GameObject* go : objects_)
    if (go->scene_ == scene && !go->transform_->parent()) roots.push_back(go);
  DestroyTrees(roots);
  DestroyPending();
  scene->isLoaded = false;
}

void Runtime::LoadNow(const std::string& name, LoadSceneMode mode) {
  auto it = sceneBuilders_.find(name);
  if (it == sceneBuilders_.end()) return;
  SceneBuilder builder = it->second;  // a builder may register scenes itself
  if (mode == LoadSceneMode::Single) {
    std::vector<std::unique_ptr<Scene>> old;
    // The old scenes leave scenes_ at once, so FindScene no longer returns them, but old keeps
    // them alive while their objects are torn down. ddolScene_ is not in this list, so its objects
    // stay.
    old.swap(scenes_);
    activeScene_ = nullptr;
    for (auto& s : old)
      UnloadNow(s.get());
    time_.levelLoadTime = time_.time;
  }
  auto scene = std::make_unique<Scene>();
  scene->name = name;
  scene->handle = nextSceneHandle_++;
  Scene* s = scene.get();
  scenes_.push_back(std::move(scene));
  if (mode == LoadSceneMode::Single || !activeScene_) activeScene_ = s;

  Scene* outer = buildingScene_;
  buildingScene_ = s;
  BeginStaging();
  builder(*s);
  buildingScene_ = outer;
  // Set before EndStaging, so lifecycle calls made during activation already see the scene as
  // loaded.
  s->isLoaded = true;
  EndStaging();

  // A service may be made while another answers (first use from game code): walk a copy.
  auto services = serviceOrder_;
  for (auto* svc : services)
    svc->SceneLoaded(*s);
  // Walking a copy lets a listener add or remove listeners; the change counts from the next load.
  auto listeners = sceneListeners_;
  for (auto& [id, fn] : listeners)
    fn(*s, mode);
}

int Runtime::AddSceneLoadedListener(std::function<void(Scene&, LoadSceneMode)> listener) {
  int id = nextSceneListener_++;
  sceneListeners_.emplace_back(id, std::move(listener));
  return id;
}

void Runtime::RemoveSceneLoadedListener(int id) {
  std::erase_if(sceneListeners_, [id](auto& p) { return p.first == id; });
}

Prefab Runtime::FindPrefab(const std::string& name) const {
  auto it = prefabs_.find(name);
  if (it == prefabs_.end()) {
    onceWarnings_.Warning(HashName(name), "prefab '", name, "' is not registered");
    return {};
  }
  return it->second;
}

}  // namespace engine
