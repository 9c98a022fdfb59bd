#include "engine/core/Runtime.h"

#include <algorithm>
#include <cassert>
#include <chrono>
#include <cmath>
#include <unordered_set>

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"

namespace engine {

namespace {
Runtime* g_current = nullptr;

bool ExecutionBefore(const Component* a, const Component* b) {
  if (a->executionOrder() != b->executionOrder()) return a->executionOrder() < b->executionOrder();
  return a->creationIndex() < b->creationIndex();
}

void SortByExecution(std::vector<Component*>& list) {
  std::stable_sort(list.begin(), list.end(), ExecutionBefore);
}
}  // namespace

struct Runtime::RoutineEntry {
  std::uint64_t id = 0;
  Behaviour* owner = nullptr;
  Routine::Handle top;
  std::coroutine_handle<> resume;
  detail::WaitKind kind = detail::WaitKind::None;
  double wake = 0.0;
  std::function<bool()> predicate;
  long mark = 0;  // frame (or fixed step) in which it suspended
  bool running = false;
  bool dead = false;
};

struct Runtime::DelayedCall {
  double due = 0.0;
  std::uint64_t seq = 0;
  std::shared_ptr<detail::Handle> target;
  Object* object = nullptr;
  std::uint64_t op = 0;
  std::string opName;
  float repeat = 0.0f;
  bool destroy = false;
  bool cancelled = false;
};

namespace {
struct LaterCall {
  template <class A>
  bool operator()(const A& a, const A& b) const {
    return a.due != b.due ? a.due > b.due : a.seq > b.seq;
  }
};
}  // namespace

// ---------------------------------------------------------------------------------------------
// Construction

Runtime::Runtime(RuntimeOptions options) : options_(std::move(options)), random_(options_.seed) {
  previous_ = g_current;
  g_current = this;
  ddolScene_.name = "DontDestroyOnLoad";
  ddolScene_.handle = -1;
  ddolScene_.isLoaded = true;
  auto first = std::make_unique<Scene>();
  first->name = "Untitled";
  first->handle = nextSceneHandle_++;
  first->isLoaded = true;
  activeScene_ = first.get();
  scenes_.push_back(std::move(first));
  if (!options_.dataFolder.empty()) {
    std::error_code ec;
    std::filesystem::create_directories(options_.dataFolder, ec);
    prefs_.Open(options_.dataFolder / "prefs.db");
  }
}

Runtime::~Runtime() {
  // Objects go first, with their lifecycle calls, while every service still exists.
  for (auto& scene : scenes_)
    UnloadNow(scene.get());
  scenes_.clear();
  activeScene_ = nullptr;
  UnloadNow(&ddolScene_);
  // OnDestroy may create objects of its own; a few rounds take those too.
  for (int round = 0; !objects_.empty() && round < 8; ++round)
    DestroyTrees(std::vector<GameObject*>(objects_));
  for (GameObject* go : objects_)
    delete go;
  objects_.clear();
  for (auto& e : routines_)
    if (e->top) e->top.destroy();
  routines_.clear();
  prefs_.Close();
  serviceOrder_.clear();
  services_.clear();
  g_current = previous_;
}

Runtime& Runtime::Current() {
  assert(g_current && "no engine::Runtime exists");
  return *g_current;
}

Runtime* Runtime::CurrentOrNull() {
  return g_current;
}

RuntimeService& Runtime::AddService(std::type_index type, std::unique_ptr<RuntimeService> s) {
  RuntimeService& ref = *s;
  services_.emplace(type, std::move(s));
  serviceOrder_.push_back(&ref);
  std::stable_sort(serviceOrder_.begin(), serviceOrder_.end(),
                   [](auto* a, auto* b) { return a->serviceOrder() < b->serviceOrder(); });
  return ref;
}

// ---------------------------------------------------------------------------------------------
// The frame

void Runtime::Step() {
  if (!options_.systemClock) {
    Tick(options_.manualFrameSeconds);
    return;
  }
  double now =
      std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
  float real = lastSystemSeconds_ < 0 ? options_.manualFrameSeconds
                                      : static_cast<float>(now - lastSystemSeconds_);
  lastSystemSeconds_ = now;
  Tick(real);
}

void Runtime::Tick(float realSeconds) {
  Runtime* outer = g_current;
  g_current = this;
  if (realSeconds < 0) realSeconds = 0;

  // 1. clock
  time_.frameCount++;
  time_.unscaledDeltaTime = realSeconds;
  time_.unscaledTime += realSeconds;
  time_.realtimeSinceStartup += realSeconds;
  time_.deltaTime = std::min(realSeconds, time_.maximumDeltaTime) * time_.timeScale;
  time_.time += time_.deltaTime;

  // 2. input
  input_.BeginFrame(realSeconds);

  // 3. fixed steps
  RunFixedSteps();

  // 4. Start, Update
  MergeNewBehaviours();
  RunStarts();
  RunUpdates(0);
  for (auto* s : serviceOrder_)
    s->AfterUpdate(time_.deltaTime);

  // 5. delayed calls, routines
  RunDelayedCalls();
  RunRoutines(detail::WaitKind::NextFrame);

  // 6. LateUpdate
  RunUpdates(1);
  for (auto* s : serviceOrder_)
    s->AfterLateUpdate(time_.deltaTime);

  // 7. destruction, scene loads, the frame's store transaction
  DestroyPending();
  ProcessLoads();
  prefs_.Commit();

  g_current = outer;
}

void Runtime::RunFixedSteps() {
  const double step = time_.fixedDeltaTime;
  if (step <= 0) return;
  time_.fixedAccumulator += time_.deltaTime;
  // Never more steps than the largest frame needs; what is left over beyond that is dropped
  // so that a slow frame cannot snowball into ever more steps.
  const int cap = std::clamp(static_cast<int>(std::ceil(time_.maximumDeltaTime / step)), 1, 64);
  int steps = 0;
  while (time_.fixedAccumulator >= step && steps < cap) {
    time_.fixedAccumulator -= step;
    ++steps;
    time_.fixedTime += step;
    time_.inFixedStep = true;
    fixedStepCount_++;
    RunUpdates(2);
    for (auto* s : serviceOrder_)
      s->FixedStep(static_cast<float>(step));
    RunRoutines(detail::WaitKind::FixedUpdate);
    time_.inFixedStep = false;
  }
  if (steps == cap && time_.fixedAccumulator >= step) time_.fixedAccumulator = 0.0;
}

void Runtime::MergeNewBehaviours() {
  PurgeRemoved();
  if (newBehaviours_.empty()) return;
  for (Behaviour* b : newBehaviours_) {
    b->inUpdateList_ = true;
    behaviours_.push_back(b);
  }
  newBehaviours_.clear();
  std::stable_sort(behaviours_.begin(), behaviours_.end(),
                   [](Behaviour* a, Behaviour* b) { return ExecutionBefore(a, b); });
}

void Runtime::RunStarts() {
  if (startQueue_.empty()) return;
  std::vector<Behaviour*> batch;
  batch.swap(startQueue_);
  std::stable_sort(batch.begin(), batch.end(),
                   [](Behaviour* a, Behaviour* b) { return ExecutionBefore(a, b); });
  for (Behaviour* b : batch)
    b->startQueued_ = false;
  startBatch_ = &batch;
  for (std::size_t i = 0; i < batch.size(); ++i) {
    Behaviour* b = batch[i];
    if (!b || b->started_ || !b->activeAndEnabled_) continue;
    b->started_ = true;
    b->Start();
  }
  startBatch_ = nullptr;
}

void Runtime::RunUpdates(int phase) {
  const std::size_t n = behaviours_.size();
  ++iterating_;
  for (std::size_t i = 0; i < n; ++i) {
    Behaviour* b = behaviours_[i];
    if (!b || !b->activeAndEnabled_ || !b->started_) continue;
    switch (phase) {
      case 0:
        b->Update();
        break;
      case 1:
        b->LateUpdate();
        break;
      default:
        b->FixedUpdate();
        break;
    }
  }
  --iterating_;
}

// ---------------------------------------------------------------------------------------------
// Routines

Coroutine Runtime::StartRoutine(Behaviour* owner, Routine routine) {
  if (!routine.valid()) return {};
  GameObject* go = owner->gameObject();
  if (!go->inWorld_ || !go->activeInHierarchy_ || owner->destroyPending()) {
    Log::Warning("a routine of ", owner->Type().name, " on '", go->name,
                 "' could not start: the object is inactive");
    return {};
  }
  auto entry = std::make_unique<RoutineEntry>();
  entry->id = nextRoutineId_++;
  entry->owner = owner;
  entry->top = routine.Release();
  entry->resume = entry->top;
  RoutineEntry* e = entry.get();
  routines_.push_back(std::move(entry));
  const std::uint64_t id = e->id;
  ResumeEntry(*e);
  return {id};
}

void Runtime::ResumeEntry(RoutineEntry& e) {
  RoutineEntry* outer = runningRoutine_;
  runningRoutine_ = &e;
  e.kind = detail::WaitKind::None;
  if (e.predicate) e.predicate = nullptr;
  e.running = true;
  e.resume.resume();
  e.running = false;
  runningRoutine_ = outer;
  if (e.top && (e.dead || e.top.done())) {
    e.top.destroy();
    e.top = nullptr;
    e.dead = true;
  }
}

void Runtime::SuspendCurrent(std::coroutine_handle<> h, detail::WaitKind kind, double seconds,
                             std::function<bool()> predicate) {
  RoutineEntry* e = runningRoutine_;
  assert(e && "a routine wait was awaited outside a started routine");
  if (!e) return;
  e->resume = h;
  e->kind = kind;
  e->predicate = std::move(predicate);
  switch (kind) {
    case detail::WaitKind::ScaledSeconds:
      e->wake = time_.time + seconds;
      break;
    case detail::WaitKind::RealSeconds:
      e->wake = time_.realtimeSinceStartup + seconds;
      break;
    default:
      break;
  }
  e->mark = kind == detail::WaitKind::FixedUpdate ? fixedStepCount_ : time_.frameCount;
}

void Runtime::RunRoutines(detail::WaitKind phase) {
  const std::size_t n = routines_.size();
  for (std::size_t i = 0; i < n; ++i) {
    RoutineEntry& e = *routines_[i];
    if (e.dead || e.running) continue;
    bool ready = false;
    if (phase == detail::WaitKind::FixedUpdate) {
      ready = e.kind == detail::WaitKind::FixedUpdate && fixedStepCount_ > e.mark;
    } else if (e.mark < time_.frameCount) {
      switch (e.kind) {
        case detail::WaitKind::NextFrame:
          ready = true;
          break;
        case detail::WaitKind::ScaledSeconds:
          ready = time_.time >= e.wake;
          break;
        case detail::WaitKind::RealSeconds:
          ready = time_.realtimeSinceStartup >= e.wake;
          break;
        case detail::WaitKind::Until:
          ready = !e.predicate || e.predicate();
          break;
        case detail::WaitKind::While:
          ready = !e.predicate || !e.predicate();
          break;
        default:
          break;
      }
    }
    if (ready) ResumeEntry(e);
  }
  if (!runningRoutine_) {
    std::erase_if(routines_, [](const std::unique_ptr<RoutineEntry>& e) { return e->dead; });
  }
}

void Runtime::StopRoutine(Behaviour* owner, Coroutine routine) {
  for (auto& e : routines_) {
    if (e->id != routine.id || e->owner != owner || e->dead) continue;
    e->dead = true;
    if (!e->running && e->top) {
      e->top.destroy();
      e->top = nullptr;
    }
  }
}

void Runtime::StopAllRoutines(Behaviour* owner) {
  for (auto& e : routines_) {
    if (e->owner != owner || e->dead) continue;
    e->dead = true;
    if (!e->running && e->top) {
      e->top.destroy();
      e->top = nullptr;
    }
  }
}

int Runtime::routineCount() const {
  int n = 0;
  for (auto& e : routines_)
    n += !e->dead;
  return n;
}

// ---------------------------------------------------------------------------------------------
// Delayed calls

void Runtime::Invoke(Component* target, Name op, float delay, float repeatRate) {
  const TypeInfo& type = target->Type();
  const Operation* found = type.operations.Find(op);
  // Keyed by type and name: a call posted every frame says so once, not every frame.
  const std::uint64_t key = HashName(type.name) ^ (op.hash * 31);
  if (!found) {
    onceWarnings_.Warning(key, "Invoke: ", type.name, " on '", target->name(),
                          "' has no operation named '", op.text, "'");
    return;
  }
  if (found->takesArgument()) {
    onceWarnings_.Warning(key, "Invoke: ", type.name, " on '", target->name(), "': '", op.text,
                          "' takes ", found->argKind,
                          " and a delayed call has no argument to give; the call is refused");
    return;
  }
  DelayedCall call;
  call.due = time_.time + std::max(0.0f, delay);
  call.seq = nextDelayedSeq_++;
  call.target = target->handle();
  call.object = target;
  call.op = op.hash;
  call.opName = std::string(op.text);
  call.repeat = repeatRate;
  delayed_.push_back(std::move(call));
  std::push_heap(delayed_.begin(), delayed_.end(), LaterCall{});
}

void Runtime::CancelInvoke(const Component* target, const Name* op) {
  for (auto& c : delayed_)
    if (!c.destroy && c.object == target && (!op || c.op == op->hash)) c.cancelled = true;
}

bool Runtime::IsInvoking(const Component* target, const Name* op) const {
  for (auto& c : delayed_)
    if (!c.destroy && !c.cancelled && c.object == target && (!op || c.op == op->hash) &&
        c.target->object)
      return true;
  return false;
}

void Runtime::RunDelayedCalls() {
  // Calls posted while this pass runs wait for the next frame, even with no delay.
  const std::uint64_t limit = nextDelayedSeq_;
  while (!delayed_.empty() && delayed_.front().due <= time_.time && delayed_.front().seq < limit) {
    std::pop_heap(delayed_.begin(), delayed_.end(), LaterCall{});
    DelayedCall call = std::move(delayed_.back());
    delayed_.pop_back();
    if (call.cancelled || !call.target->object) continue;
    if (call.destroy) {
      Destroy(call.object, 0.0f);
      continue;
    }
    if (call.repeat > 0.0f) {
      DelayedCall again = call;
      again.due = call.due + call.repeat;
      again.seq = nextDelayedSeq_++;
      delayed_.push_back(std::move(again));
      std::push_heap(delayed_.begin(), delayed_.end(), LaterCall{});
    }
    auto* component = static_cast<Component*>(call.object);
    if (const Operation* op = component->Type().operations.Find(call.op)) op->call(component, {});
  }
}

// ---------------------------------------------------------------------------------------------
// Objects

GameObject* Runtime::CreateGameObject(std::string name) {
  auto* go = new GameObject();
  go->name = std::move(name);
  go->scene_ = buildingScene_ ? buildingScene_ : activeScene_;
  if (!go->scene_) go->scene_ = &ddolScene_;
  objects_.push_back(go);
  go->inWorld_ = stagingDepth_ == 0;
  if (!go->inWorld_) staged_.push_back(go);
  auto transform = std::make_unique<Transform>();
  transform->gameObject_ = go;
  transform->seq_ = nextSeq_++;
  go->transform_ = transform.get();
  go->components_.push_back(std::move(transform));
  return go;
}

void Runtime::BeginStaging() {
  ++stagingDepth_;
}

void Runtime::EndStaging() {
  assert(stagingDepth_ > 0);
  if (--stagingDepth_ > 0) return;
  std::vector<GameObject*> batch;
  batch.swap(staged_);
  Activate(batch);
}

void Runtime::Activate(const std::vector<GameObject*>& batch) {
  std::vector<Component*> list;
  for (GameObject* go : batch) {
    if (!go->handle()->object) continue;
    go->inWorld_ = true;
  }
  for (GameObject* go : batch) {
    if (!go->handle()->object || !go->activeInHierarchy_ || go->destroyPending()) continue;
    for (auto& c : go->components_)
      list.push_back(c.get());
  }
  SortByExecution(list);
  RunEnableSequence(list);
}

void Runtime::OnComponentAttached(Component* c) {
  c->seq_ = nextSeq_++;
  c->order_ = c->Type().executionOrder;
  GameObject* go = c->gameObject_;
  if (go->inWorld_ && go->activeInHierarchy_) {
    std::vector<Component*> one{c};
    RunEnableSequence(one);
  }
}

void Runtime::RunEnableSequence(std::vector<Component*>& list) {
  for (Component* c : list) {
    GameObject* go = c->gameObject_;
    if (!c->handle()->object || !go->inWorld_ || !go->activeInHierarchy_) continue;
    if (!c->isBehaviour_) {
      c->awoken_ = true;
      continue;
    }
    auto* b = static_cast<Behaviour*>(c);
    if (!b->awoken_) {
      b->awoken_ = true;
      newBehaviours_.push_back(b);
      b->Awake();
      if (!c->handle()->object || !go->activeInHierarchy_) continue;
    }
    UpdateActiveAndEnabled(b, true);
  }
}

void Runtime::RunDisableSequence(std::vector<Component*>& list) {
  for (Component* c : list) {
    if (!c->isBehaviour_ || !c->handle()->object) continue;
    auto* b = static_cast<Behaviour*>(c);
    if (b->activeAndEnabled_) {
      b->activeAndEnabled_ = false;
      b->OnDisable();
    }
    // Routines belong to an active object: they end when it goes inactive.
    StopAllRoutines(b);
  }
}

void Runtime::UpdateActiveAndEnabled(Behaviour* b, bool callbacks) {
  GameObject* go = b->gameObject_;
  const bool should = b->awoken_ && go->inWorld_ && go->activeInHierarchy_ && b->enabled.value_ &&
                      b->handle()->object;
  if (should == b->activeAndEnabled_) return;
  b->activeAndEnabled_ = should;
  if (!callbacks) return;
  if (should) {
    b->OnEnable();
    if (!b->started_ && !b->startQueued_ && b->activeAndEnabled_) {
      b->startQueued_ = true;
      startQueue_.push_back(b);
    }
  } else {
    b->OnDisable();
  }
}

void Runtime::OnBehaviourEnabledChanged(Behaviour* b) {
  if (!b->awoken_) return;  // Awake (and OnEnable) come with activation
  UpdateActiveAndEnabled(b, true);
}

void Runtime::RefreshHierarchy(GameObject* go, std::vector<Component*>& enabling,
                               std::vector<Component*>& disabling) {
  Transform* parent = go->transform_->parent();
  const bool now = go->activeSelf_ && (!parent || parent->gameObject()->activeInHierarchy_);
  if (now == go->activeInHierarchy_) return;
  go->activeInHierarchy_ = now;
  for (auto& c : go->components_)
    (now ? enabling : disabling).push_back(c.get());
  for (Transform* child : go->transform_->children())
    RefreshHierarchy(child->gameObject(), enabling, disabling);
}

void Runtime::OnActiveChanged(GameObject* go) {
  std::vector<Component*> enabling, disabling;
  RefreshHierarchy(go, enabling, disabling);
  if (!go->inWorld_) return;
  SortByExecution(disabling);
  SortByExecution(enabling);
  RunDisableSequence(disabling);
  RunEnableSequence(enabling);
}

void Runtime::OnParentChanged(GameObject* go) {
  if (Transform* parent = go->transform_->parent()) {
    Scene* scene = parent->gameObject()->scene_;
    std::vector<Transform*> stack{go->transform_};
    while (!stack.empty()) {
      Transform* t = stack.back();
      stack.pop_back();
      t->gameObject()->scene_ = scene;
      for (Transform* c : t->children())
        stack.push_back(c);
    }
  }
  OnActiveChanged(go);
}

void Runtime::DontDestroyOnLoad(GameObject* go) {
  GameObject* root = go->transform_->root()->gameObject();
  std::vector<Transform*> stack{root->transform_};
  while (!stack.empty()) {
    Transform* t = stack.back();
    stack.pop_back();
    t->gameObject()->scene_ = &ddolScene_;
    for (Transform* c : t->children())
      stack.push_back(c);
  }
}

void Runtime::Destroy(Object* object, float delay) {
  if (!object || !object->handle()->object) return;
  if (delay > 0.0f) {
    DelayedCall call;
    call.due = time_.time + delay;
    call.seq = nextDelayedSeq_++;
    call.target = object->handle();
    call.object = object;
    call.destroy = true;
    delayed_.push_back(std::move(call));
    std::push_heap(delayed_.begin(), delayed_.end(), LaterCall{});
    return;
  }
  if (object->destroyPending_) return;
  if (dynamic_cast<Transform*>(object)) {
    Log::Warning("a Transform cannot be destroyed; destroy its game object instead");
    return;
  }
  object->destroyPending_ = true;
  destroyQueue_.push_back(object->handle());
}

void Runtime::DestroyImmediate(Object* object) {
  if (!object || !object->handle()->object) return;
  if (auto* go = dynamic_cast<GameObject*>(object)) {
    DestroyNow(go);
  } else if (auto* c = dynamic_cast<Component*>(object)) {
    if (dynamic_cast<Transform*>(c)) return;
    DestroyComponentNow(c);
  }
  PurgeRemoved();
}

void Runtime::DestroyPending() {
  // Destroying may destroy more (OnDestroy of one object removing another): go until none.
  for (int round = 0; !destroyQueue_.empty() && round < 64; ++round) {
    // Handles, not pointers: an object may already be gone with a scene or a parent.
    std::vector<std::shared_ptr<detail::Handle>> batch;
    batch.swap(destroyQueue_);
    std::vector<GameObject*> roots;
    for (auto& handle : batch) {
      Object* o = handle->object;
      if (!o) continue;
      if (auto* go = dynamic_cast<GameObject*>(o)) {
        roots.push_back(go);
      } else {
        DestroyComponentNow(static_cast<Component*>(o));
      }
    }
    DestroyTrees(roots);
  }
  PurgeRemoved();
}

void Runtime::ForgetBehaviour(Behaviour* b) {
  StopAllRoutines(b);
  CancelInvoke(b, nullptr);
  removed_.push_back(b);
}

void Runtime::PurgeRemoved() {
  if (removed_.empty()) return;
  std::unordered_set<Behaviour*> gone(removed_.begin(), removed_.end());
  removed_.clear();
  auto isGone = [&](Behaviour* b) { return b && gone.count(b) != 0; };
  if (iterating_ > 0) {
    for (auto& b : behaviours_)
      if (isGone(b)) b = nullptr;
  } else {
    std::erase_if(behaviours_, [&](Behaviour* b) { return !b || isGone(b); });
  }
  std::erase_if(newBehaviours_, isGone);
  std::erase_if(startQueue_, isGone);
  if (startBatch_)
    for (auto& b : *startBatch_)
      if (isGone(b)) b = nullptr;
}

void Runtime::DestroyNow(GameObject* root) {
  DestroyTrees({root});
}

void Runtime::DestroyTrees(const std::vector<GameObject*>& roots) {
  std::vector<GameObject*> tree;
  for (GameObject* root : roots) {
    if (!root->handle()->object) continue;
    std::vector<GameObject*> stack{root};
    while (!stack.empty()) {
      GameObject* go = stack.back();
      stack.pop_back();
      if (go->handle()->object && !go->destroying_) {
        go->destroying_ = true;
        tree.push_back(go);
      }
      auto& kids = go->transform_->children();
      for (auto it = kids.rbegin(); it != kids.rend(); ++it)
        stack.push_back((*it)->gameObject());
    }
  }
  if (tree.empty()) return;
  for (GameObject* go : tree)
    go->destroyPending_ = true;

  // Every OnDisable of the batch, then every OnDestroy, each in execution order.
  std::vector<Component*> comps;
  for (GameObject* go : tree)
    for (auto& c : go->components_)
      comps.push_back(c.get());
  SortByExecution(comps);
  for (Component* c : comps) {
    if (!c->isBehaviour_) continue;
    auto* b = static_cast<Behaviour*>(c);
    if (b->activeAndEnabled_) {
      b->activeAndEnabled_ = false;
      b->OnDisable();
    }
  }
  for (Component* c : comps) {
    if (!c->isBehaviour_) continue;
    auto* b = static_cast<Behaviour*>(c);
    if (b->awoken_) b->OnDestroy();
    ForgetBehaviour(b);
  }

  for (GameObject* go : tree) {
    Transform* parent = go->transform_->parent();
    if (!parent || !parent->gameObject()->destroying_) go->transform_->SetParentRaw(nullptr);
  }
  for (GameObject* go : tree) {
    for (auto& c : go->components_)
      c->ClearHandle();
    go->ClearHandle();
  }
  // Creation order is kept: the Find functions answer with the oldest match.
  std::erase_if(objects_, [](GameObject* g) { return !g->handle()->object; });
  std::erase_if(staged_, [](GameObject* g) { return !g->handle()->object; });
  // Children are owned by the object list, not by their parent: delete each one.
  for (GameObject* go : tree) {
    go->transform_->children_.clear();
    go->transform_->parent_ = nullptr;
  }
  for (GameObject* go : tree)
    delete go;
}

void Runtime::DestroyComponentNow(Component* c) {
  GameObject* go = c->gameObject_;
  if (c->isBehaviour_) {
    auto* b = static_cast<Behaviour*>(c);
    if (b->activeAndEnabled_) {
      b->activeAndEnabled_ = false;
      b->OnDisable();
    }
    if (b->awoken_) b->OnDestroy();
    ForgetBehaviour(b);
  }
  c->ClearHandle();
  PurgeRemoved();
  std::erase_if(go->components_, [c](const std::unique_ptr<Component>& p) { return p.get() == c; });
}

// ---------------------------------------------------------------------------------------------
// Scenes

void Runtime::RegisterScene(const std::string& name, SceneBuilder builder) {
  sceneBuilders_[name] = std::move(builder);
}

std::vector<std::string> Runtime::SceneNames() const {
  std::vector<std::string> names;
  for (auto& [n, b] : sceneBuilders_)
    names.push_back(n);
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
  load.framesLeft = load.op ? 3 : 0;
  pendingLoads_.push_back(std::move(load));
}

void Runtime::RequestUnload(const std::string& name) {
  pendingUnloads_.push_back(name);
}

void Runtime::ProcessLoads() {
  for (const std::string& name : pendingUnloads_)
    if (Scene* s = FindScene(name)) {
      UnloadNow(s);
      std::erase_if(scenes_, [s](const std::unique_ptr<Scene>& p) { return p.get() == s; });
      if (activeScene_ == s) activeScene_ = scenes_.empty() ? nullptr : scenes_.front().get();
    }
  pendingUnloads_.clear();
  if (pendingLoads_.empty()) return;
  std::vector<PendingLoad> loads;
  loads.swap(pendingLoads_);
  std::vector<PendingLoad> waiting;
  for (PendingLoad& load : loads) {
    if (load.op) {
      if (load.framesLeft > 0) {
        --load.framesLeft;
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
  s->isLoaded = true;
  EndStaging();

  // A service may be made while another answers (first use from game code): walk a copy.
  auto services = serviceOrder_;
  for (auto* svc : services)
    svc->SceneLoaded(*s);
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
