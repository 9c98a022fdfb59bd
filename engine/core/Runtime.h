#pragma once
// The runtime: owns scenes and objects, the clock, routines and delayed calls, input, the
// settings store, random and the engine services, and runs the frame in its fixed order.
#include <cstdint>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include "engine/app/Application.h"
#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/core/Prefab.h"
#include "engine/core/Random.h"
#include "engine/core/Routine.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/prefs/PrefsStore.h"

namespace engine {

class Behaviour;
class Component;
class GameObject;
class Object;

struct RuntimeOptions {
  // Holds prefs.db and event logs. Empty: the store lives in memory only.
  std::filesystem::path dataFolder;
  std::uint32_t seed = 1;
  // Real seconds per frame for Step() with the manual clock.
  float manualFrameSeconds = 1.0f / 60.0f;
  bool systemClock = false;
};

// An engine subsystem (physics, navigation, animation...) that the frame calls at fixed points.
class RuntimeService {
 public:
  virtual ~RuntimeService() = default;
  // Step 3, after every FixedUpdate of the step.
  virtual void FixedStep(float /*fixedDeltaTime*/) {}
  // Step 4, after every Update.
  virtual void AfterUpdate(float /*deltaTime*/) {}
  // Step 6, after every LateUpdate.
  virtual void AfterLateUpdate(float /*deltaTime*/) {}
  // After a scene has been built and activated.
  virtual void SceneLoaded(Scene& /*scene*/) {}
  // Lower runs first among services.
  virtual int serviceOrder() const { return 0; }
};

class Runtime {
 public:
  explicit Runtime(RuntimeOptions options = {});
  ~Runtime();
  Runtime(const Runtime&) = delete;
  Runtime& operator=(const Runtime&) = delete;

  // The runtime game code talks to (the most recently created one that is alive).
  static Runtime& Current();
  static Runtime* CurrentOrNull();

  // One frame of `realSeconds` of real time.
  void Tick(float realSeconds);
  // One frame with the clock: the manual step, or the real time since the last frame.
  void Step();
  bool quitRequested() const { return app_.quitRequested; }

  const RuntimeOptions& options() const { return options_; }
  TimeState& time() { return time_; }
  RandomGenerator& random() { return random_; }
  InputState& input() { return input_; }
  PrefsStore& prefs() { return prefs_; }
  ApplicationState& app() { return app_; }

  template <class S>
  S& Service() {
    auto it = services_.find(std::type_index(typeid(S)));
    if (it != services_.end()) return static_cast<S&>(*it->second);
    return static_cast<S&>(AddService(std::type_index(typeid(S)), std::make_unique<S>()));
  }
  template <class S>
  S* FindService() {
    auto it = services_.find(std::type_index(typeid(S)));
    return it == services_.end() ? nullptr : static_cast<S*>(it->second.get());
  }

  // --- objects (the engine's own API goes through these) ---
  GameObject* CreateGameObject(std::string name);
  const std::vector<GameObject*>& objects() const { return objects_; }
  void Destroy(Object* object, float delay);
  void DestroyImmediate(Object* object);
  void DontDestroyOnLoad(GameObject* object);
  // While staging, new objects get no lifecycle calls; the outermost EndStaging activates
  // everything staged, in execution order.
  void BeginStaging();
  void EndStaging();
  bool staging() const { return stagingDepth_ > 0; }

  // --- scenes ---
  void RegisterScene(const std::string& name, SceneBuilder builder);
  bool HasScene(const std::string& name) const { return sceneBuilders_.count(name) != 0; }
  std::vector<std::string> SceneNames() const;
  void RequestLoad(const std::string& name, LoadSceneMode mode,
                   std::shared_ptr<AsyncOperation> op = nullptr);
  void RequestUnload(const std::string& name);
  Scene* activeScene() const { return activeScene_; }
  void SetActiveScene(Scene* scene) { activeScene_ = scene; }
  Scene* FindScene(const std::string& name) const;
  const std::vector<std::unique_ptr<Scene>>& scenes() const { return scenes_; }
  Scene* dontDestroyOnLoadScene() { return &ddolScene_; }
  int AddSceneLoadedListener(std::function<void(Scene&, LoadSceneMode)> listener);
  void RemoveSceneLoadedListener(int id);

  // --- prefabs ---
  void RegisterPrefab(const Prefab& prefab) { prefabs_[prefab.name()] = prefab; }
  Prefab FindPrefab(const std::string& name) const;

  // --- routines and delayed calls ---
  Coroutine StartRoutine(Behaviour* owner, Routine routine);
  void StopRoutine(Behaviour* owner, Coroutine routine);
  void StopAllRoutines(Behaviour* owner);
  int routineCount() const;
  void SuspendCurrent(std::coroutine_handle<> h, detail::WaitKind kind, double seconds,
                      std::function<bool()> predicate);

  void Invoke(Component* target, Name op, float delay, float repeatRate);
  void CancelInvoke(const Component* target, const Name* op);
  bool IsInvoking(const Component* target, const Name* op) const;

  // Warnings a caller may raise every frame (a delayed call, a message of the wrong kind, a
  // missing prefab): one line per key for the runtime's life.
  LogOncePerKey& onceWarnings() { return onceWarnings_; }

  // --- lifecycle hooks used by GameObject and Behaviour ---
  void OnComponentAttached(Component* c);
  void OnActiveChanged(GameObject* go);
  void OnBehaviourEnabledChanged(Behaviour* b);
  void OnParentChanged(GameObject* go);

 private:
  struct RoutineEntry;
  struct DelayedCall;
  struct PendingLoad {
    std::string name;
    LoadSceneMode mode;
    std::shared_ptr<AsyncOperation> op;
    int framesLeft = 0;
  };

  // Which per-frame call a pass over the behaviours makes.
  enum class UpdatePhase { Update, LateUpdate, FixedUpdate };

  RuntimeService& AddService(std::type_index type, std::unique_ptr<RuntimeService> service);
  void RunFixedSteps();
  void RunStarts();
  void RunUpdates(UpdatePhase phase);
  void RunDelayedCalls();
  void RunRoutines(detail::WaitKind phase);
  void ResumeEntry(RoutineEntry& e);
  void DestroyPending();
  void DestroyNow(GameObject* go);
  void DestroyTrees(const std::vector<GameObject*>& roots);
  void DestroyComponentNow(Component* c);
  void ProcessLoads();
  void LoadNow(const std::string& name, LoadSceneMode mode);
  void UnloadNow(Scene* scene);
  void Activate(const std::vector<GameObject*>& roots);
  void RefreshHierarchy(GameObject* go, std::vector<Component*>& enabling,
                        std::vector<Component*>& disabling);
  void RunEnableSequence(std::vector<Component*>& list);
  void RunDisableSequence(std::vector<Component*>& list);
  void UpdateActiveAndEnabled(Behaviour* b, bool callbacks);
  void MergeNewBehaviours();
  void ForgetBehaviour(Behaviour* b);
  void PurgeRemoved();
  void LeaveInOrder(std::vector<GameObject*>& list, const std::vector<GameObject*>& leaving);

  RuntimeOptions options_;
  Runtime* previous_ = nullptr;
  TimeState time_;
  RandomGenerator random_;
  InputState input_;
  PrefsStore prefs_;
  ApplicationState app_;
  double lastSystemSeconds_ = -1.0;

  std::vector<GameObject*> objects_;
  std::vector<std::shared_ptr<detail::Handle>> destroyQueue_;
  int stagingDepth_ = 0;
  std::vector<GameObject*> staged_;
  std::uint64_t nextSeq_ = 1;

  // One list per per-frame call (Update, LateUpdate, FixedUpdate), of the behaviours whose type
  // has code for it, sorted by (execution order, creation). The keys sit beside the pointers,
  // so joining the list compares without touching the behaviours.
  struct UpdateSlot {
    int order;
    std::uint64_t seq;
    Behaviour* b;
  };
  std::vector<UpdateSlot> phaseLists_[3];
  std::vector<Behaviour*> newBehaviours_;  // joined at the start of the next update pass
  std::vector<Behaviour*> startQueue_;
  std::vector<Behaviour*> removed_;  // destroyed, still to be taken out of the lists
  // Kept between frames so that joining and leaving behaviours allocate nothing once warm.
  std::vector<Behaviour*> purging_;
  std::vector<UpdateSlot> joining_, mergeScratch_;
  std::vector<std::size_t> leavingAt_;
  std::vector<Behaviour*>* startBatch_ = nullptr;
  int iterating_ = 0;
  long fixedStepCount_ = 0;

  std::vector<std::unique_ptr<RoutineEntry>> routines_;
  RoutineEntry* runningRoutine_ = nullptr;
  std::uint64_t nextRoutineId_ = 1;

  std::vector<DelayedCall> delayed_;  // a heap on (due, posting order)
  std::uint64_t nextDelayedSeq_ = 1;

  std::unordered_map<std::string, SceneBuilder> sceneBuilders_;
  std::vector<std::unique_ptr<Scene>> scenes_;
  Scene ddolScene_;
  Scene* activeScene_ = nullptr;
  Scene* buildingScene_ = nullptr;
  int nextSceneHandle_ = 1;
  std::vector<PendingLoad> pendingLoads_;
  std::vector<std::string> pendingUnloads_;
  std::vector<std::pair<int, std::function<void(Scene&, LoadSceneMode)>>> sceneListeners_;
  int nextSceneListener_ = 1;

  std::map<std::string, Prefab> prefabs_;
  mutable LogOncePerKey onceWarnings_;

  std::unordered_map<std::type_index, std::unique_ptr<RuntimeService>> services_;
  std::vector<RuntimeService*> serviceOrder_;
};

}  // namespace engine
