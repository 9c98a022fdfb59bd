#pragma once
// Scenes by name: the registry of scene builders, the loaded scenes, and loading.
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace engine {

class GameObject;

enum class LoadSceneMode { Single, Additive };

class Scene {
 public:
  std::string name;
  int handle = 0;
  bool isLoaded = false;

  std::vector<GameObject*> GetRootGameObjects() const;
  int rootCount() const { return static_cast<int>(GetRootGameObjects().size()); }
};

// A scene load in progress. progress runs 0..0.9 while loading and is 1 once done; with
// allowSceneActivation false the load waits at 0.9.
class AsyncOperation {
 public:
  float progress = 0.0f;
  bool isDone = false;
  bool allowSceneActivation = true;
  // Called once, when the scene has been loaded and activated.
  std::vector<std::function<void()>> completed;
};

using SceneBuilder = std::function<void(Scene&)>;

class SceneRegistry {
 public:
  static void Register(const std::string& name, SceneBuilder builder);
  static bool Contains(const std::string& name);
  static std::vector<std::string> Names();
};

class SceneManager {
 public:
  // Takes effect at the end of the frame. Single replaces every scene (objects kept by
  // DontDestroyOnLoad survive); Additive adds the scene beside the others.
  static void LoadScene(const std::string& name, LoadSceneMode mode = LoadSceneMode::Single);
  static std::shared_ptr<AsyncOperation> LoadSceneAsync(const std::string& name,
                                                        LoadSceneMode mode = LoadSceneMode::Single);
  // Removes an additive scene and its objects at the end of the frame.
  static void UnloadScene(const std::string& name);
  static Scene* GetActiveScene();
  static bool SetActiveScene(Scene* scene);
  static Scene* GetSceneByName(const std::string& name);
  static int sceneCount();
  using LoadedListener = std::function<void(Scene&, LoadSceneMode)>;
  // Called after each load has built and activated its scene; returns an id for removal.
  static int AddSceneLoadedListener(LoadedListener listener);
  static void RemoveSceneLoadedListener(int id);
};

}  // namespace engine
