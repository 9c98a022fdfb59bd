/*
 * Owns the game objects and runs their lifecycle from creation to delete. A new object enters
 * objects_ at once, but while staging is open it also waits in staged_ until the outermost
 * EndStaging activates the batch. Activity changes are first collected over the whole tree, then
 * the callbacks run in execution order. Deferred destruction is queued by handle, and
 * DestroyPending works through it in batches: callbacks, clearing of handles, removal from the
 * lists, delete. Callbacks can re-enter these methods, so the state flags are set before the
 * callback they guard.
 */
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

namespace detail {
Runtime* g_currentRuntime = nullptr;

// Stable, so components that ExecutionBefore ranks as equal keep the order in which they were
// collected.
void SortByExecution(std::vector<Component*>& list) {
  std::stable_sort(list.begin(), list.end(), ExecutionBefore);
}
}  // namespace detail

// ---------------------------------------------------------------------------------------------
// Construction

Runtime::Runtime(RuntimeOptions options) : options_(std::move(options)), random_(options_.seed) {
  // Runtimes nest: the newest is the current one and its destructor hands back the previous, so
  // they must be destroyed in reverse order of creation.
  previous_ = detail::g_currentRuntime;
  detail::g_currentRuntime = this;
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
  // What the rounds left over is deleted without another pass of OnDisable and OnDestroy.
  for (GameObject* go : objects_)
    delete go;
  objects_.clear();
  for (auto& e : routines_)
    if (e->top) e->top.destroy();
  routines_.clear();
  prefs_.Close();
  serviceOrder_.clear();
  services_.clear();
  detail::g_currentRuntime = previous_;
}

// Needs a live Runtime; the assert checks this only in builds without NDEBUG. CurrentOrNull is for
// callers that may run with none.
Runtime& Runtime::Current() {
  assert(detail::g_currentRuntime && "no engine::Runtime exists");
  return *detail::g_currentRuntime;
}

Runtime* Runtime::CurrentOrNull() {
  return detail::g_currentRuntime;
}

RuntimeService& Runtime::AddService(std::type_index type, std::unique_ptr<RuntimeService> s) {
  RuntimeService& ref = *s;
  services_.emplace(type, std::move(s));
  serviceOrder_.push_back(&ref);
  // Services with equal serviceOrder stay in the order they were added.
  std::stable_sort(serviceOrder_.begin(), serviceOrder_.end(),
                   [](auto* a, auto* b) { return a->serviceOrder() < b->serviceOrder(); });
  return ref;
}

// ---------------------------------------------------------------------------------------------
// Objects

GameObject* Runtime::CreateGameObject(std::string name) {
  auto* go = new GameObject();
  go->name = std::move(name);
  // buildingScene_ wins over the active scene when it is set; with neither, the object joins the
  // DontDestroyOnLoad scene.
  go->scene_ = buildingScene_ ? buildingScene_ : activeScene_;
  if (!go->scene_) go->scene_ = &ddolScene_;
  objects_.push_back(go);
  go->inWorld_ = stagingDepth_ == 0;
  if (!go->inWorld_) staged_.push_back(go);
  // The transform is wired by hand and is its own transform_. components_ owns it, while
  // go->transform_ is a plain pointer to the same object.
  auto transform = std::make_unique<Transform>();
  transform->gameObject_ = go;
  transform->transform_ = transform.get();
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
  // Only the outermost call activates. A factory that instantiates another prefab takes the depth
  // 1, 2, 1, 0, and both trees wake together at 0.
  if (--stagingDepth_ > 0) return;
  std::vector<GameObject*> batch;
  // The swap empties staged_ before any callback, so objects staged from an Awake form a batch of
  // their own.
  batch.swap(staged_);
  Activate(batch);
}

void Runtime::Activate(const std::vector<GameObject*>& batch) {
  std::vector<Component*> list;
  // The whole batch enters the world before the first Awake. If that Awake toggles another object
  // of the batch, OnActiveChanged then runs the callbacks instead of returning early.
  for (GameObject* go : batch) {
    if (!go->handle()->object) continue;
    go->inWorld_ = true;
  }
  for (GameObject* go : batch) {
    if (!go->handle()->object || !go->activeInHierarchy_ || go->destroyPending()) continue;
    for (auto& c : go->components_)
      list.push_back(c.get());
  }
  // One sort over the components of all objects, so execution order holds across the batch and not
  // just within one object.
  detail::SortByExecution(list);
  RunEnableSequence(list);
}

void Runtime::OnComponentAttached(Component* c) {
  c->seq_ = nextSeq_++;
  c->order_ = c->Type().executionOrder;
  GameObject* go = c->gameObject_;
  // On a staged or inactive object nothing runs yet; Activate or OnActiveChanged picks the
  // component up later.
  if (go->inWorld_ && go->activeInHierarchy_) {
    std::vector<Component*> one{c};
    RunEnableSequence(one);
  }
}

// Each behaviour gets Awake and then OnEnable before the next one in the list gets its Awake. The
// activity test is repeated for each entry because an earlier callback may have deactivated the
// object.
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
      // Set before the call, so that an Awake which toggles its own object does not run a second
      // time.
      b->awoken_ = true;
      newBehaviours_.push_back(b);
      b->Awake();
      // Awake may have deactivated its own object; OnEnable then waits for the next activation.
      if (!c->handle()->object || !go->activeInHierarchy_) continue;
    }
    UpdateActiveAndEnabled(b, true);
  }
}

// Routines are stopped here even for a behaviour that was already disabled, because
// UpdateActiveAndEnabled does not stop them when only the behaviour is switched off.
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
  // Acting only on a change keeps OnEnable and OnDisable in alternation. The flag is stored before
  // the callback, so a nested change compares against the new state.
  if (should == b->activeAndEnabled_) return;
  b->activeAndEnabled_ = should;
  if (!callbacks) return;
  if (should) {
    b->OnEnable();
    // OnEnable may have disabled the behaviour again; it is then queued for Start at a later
    // enable. startQueued_ keeps repeated enables from queuing it twice.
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

// Only updates flags and collects components; the callbacks wait until the whole tree is
// consistent.
void Runtime::RefreshHierarchy(GameObject* go, std::vector<Component*>& enabling,
                               std::vector<Component*>& disabling) {
  Transform* parent = go->transform_->parent();
  const bool now = go->activeSelf_ && (!parent || parent->gameObject()->activeInHierarchy_);
  // A child depends only on its own activeSelf_ and its parent's state, so an unchanged object
  // means an unchanged subtree. When a parent goes inactive, a child that was already switched off
  // ends the walk there.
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
  // A staged object has only its flags refreshed; Activate reads them when the batch enters the
  // world.
  if (!go->inWorld_) return;
  detail::SortByExecution(disabling);
  detail::SortByExecution(enabling);
  RunDisableSequence(disabling);
  RunEnableSequence(enabling);
}

void Runtime::OnParentChanged(GameObject* go) {
  // The whole subtree takes over the new parent's scene. An object detached to no parent keeps the
  // scene it had.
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
  // The new parent may be active where the old one was not, or the reverse.
  OnActiveChanged(go);
}

void Runtime::DontDestroyOnLoad(GameObject* go) {
  // The move starts at the root: calling this for a child takes along its parents and siblings
  // too.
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
  // destroyPending_ stays false during the delay. The call keeps the shared handle as well as the
  // pointer, since the object may be destroyed earlier by other means and only the handle would
  // show it.
  if (delay > 0.0f) {
    DelayedCall call;
    call.due = time_.time + delay;
    call.seq = nextDelayedSeq_++;
    call.target = object->handle();
    call.object = object;
    call.destroy = true;
    delayed_.push_back(std::move(call));
    std::push_heap(delayed_.begin(), delayed_.end(), detail::LaterCall{});
    return;
  }
  if (object->destroyPending_) return;
  if (dynamic_cast<Transform*>(object)) {
    Log::Warning("a Transform cannot be destroyed; destroy its game object instead");
    return;
  }
  // The flag makes a second Destroy in the same frame return early, so the object is queued once.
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
  // DestroyNow only records the behaviours it removed; this takes them out of the update and start
  // lists.
  PurgeRemoved();
}

void Runtime::DestroyPending() {
  // Destroying may destroy more (OnDestroy of one object removing another): go until none.
  for (int round = 0; !destroyQueue_.empty() && round < 64; ++round) {
    // Handles, not pointers: an object may already be gone with a scene or a parent.
    std::vector<std::shared_ptr<detail::Handle>> batch;
    // Requests made by callbacks land in the emptied queue and are handled in the next round.
    // After 64 rounds the rest stays queued for the next call.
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
    // Game objects go together after the batch's single components, so their callbacks are sorted
    // across all the trees at once.
    DestroyTrees(roots);
  }
  PurgeRemoved();
}

// Ends the behaviour's routines and invokes, then notes its address so that PurgeRemoved can clear
// many behaviours in one pass over the lists.
void Runtime::ForgetBehaviour(Behaviour* b) {
  StopAllRoutines(b);
  CancelInvoke(b, nullptr);
  removed_.push_back(b);
}

void Runtime::PurgeRemoved() {
  if (removed_.empty()) return;
  // By address only: the behaviours may be gone already.
  purging_.swap(removed_);
  removed_.clear();
  std::sort(purging_.begin(), purging_.end());
  auto isGone = [&](Behaviour* b) {
    return b && std::binary_search(purging_.begin(), purging_.end(), b);
  };
  for (auto& list : phaseLists_) {
    // While a phase list is being walked its slots must not shift, so they are only blanked. A
    // later purge outside the walk erases the blanks through the !s.b test.
    if (iterating_ > 0) {
      for (UpdateSlot& s : list)
        if (isGone(s.b)) s.b = nullptr;
    } else {
      std::erase_if(list, [&](const UpdateSlot& s) { return !s.b || isGone(s.b); });
    }
  }
  std::erase_if(newBehaviours_, isGone);
  std::erase_if(startQueue_, isGone);
  // The batch of Start calls in progress is blanked for the same reason and keeps its size.
  if (startBatch_)
    for (auto& b : *startBatch_)
      if (isGone(b)) b = nullptr;
  purging_.clear();
}

void Runtime::DestroyNow(GameObject* root) {
  DestroyTrees({root});
}

// Takes the leavers out of a list kept in creation order. A list's transforms were created in
// its order too, so each leaver is found by a binary search on its transform's creation index,
// and only the part of the list after the first of them closes up: the leavers are mostly the
// newest objects (rounds, shells, effects), and the rest of the scene is not touched.
void Runtime::LeaveInOrder(std::vector<GameObject*>& list,
                           const std::vector<GameObject*>& leaving) {
  // Reads each object's transform, so this must run before the leavers are deleted.
  const auto older = [](const GameObject* g, std::uint64_t seq) {
    return g->transform_->creationIndex() < seq;
  };
  std::vector<std::size_t>& at = leavingAt_;
  at.clear();
  for (GameObject* go : leaving) {
    auto it = std::lower_bound(list.begin(), list.end(), go->transform_->creationIndex(), older);
    // The equality test skips leavers that are not in this list, such as objects that were never
    // staged.
    if (it != list.end() && *it == go) at.push_back(static_cast<std::size_t>(it - list.begin()));
  }
  if (at.empty()) return;
  // The leavers arrive in tree order, but the pass below needs ascending positions. With A B C D E
  // and leavers at 1 and 3, C moves to 1, E to 2, and the size becomes 3.
  std::sort(at.begin(), at.end());
  std::size_t write = at.front(), next = 0;
  for (std::size_t read = at.front(); read < list.size(); ++read) {
    if (next < at.size() && at[next] == read) {
      ++next;
      continue;
    }
    list[write++] = list[read];
  }
  list.resize(write);
}

void Runtime::DestroyTrees(const std::vector<GameObject*>& roots) {
  std::vector<GameObject*> tree;
  for (GameObject* root : roots) {
    if (!root->handle()->object) continue;
    std::vector<GameObject*> stack{root};
    while (!stack.empty()) {
      GameObject* go = stack.back();
      stack.pop_back();
      // destroying_ admits each object once, even when both a parent and its child are among the
      // roots or a callback starts another destruction.
      if (go->handle()->object && !go->destroying_) {
        go->destroying_ = true;
        tree.push_back(go);
      }
      auto& kids = go->transform_->children();
      // Pushed in reverse so that children come off the stack in their own order, each parent
      // ahead of its children.
      for (auto it = kids.rbegin(); it != kids.rend(); ++it)
        stack.push_back((*it)->gameObject());
    }
  }
  if (tree.empty()) return;
  // Marked before any callback, so a Destroy call from OnDisable or OnDestroy on one of these
  // objects does nothing.
  for (GameObject* go : tree)
    go->destroyPending_ = true;

  // Every OnDisable of the batch, then every OnDestroy, each in execution order.
  std::vector<Component*> comps;
  for (GameObject* go : tree)
    for (auto& c : go->components_)
      comps.push_back(c.get());
  detail::SortByExecution(comps);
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
    // A behaviour that never had its Awake gets no OnDestroy, but it is still forgotten.
    if (b->awoken_) b->OnDestroy();
    ForgetBehaviour(b);
  }

  for (GameObject* go : tree) {
    Transform* parent = go->transform_->parent();
    // Only the top of each leaving tree is unhooked here; links within the tree stay until just
    // before the deletes.
    if (!parent || !parent->gameObject()->destroying_) go->transform_->SetParentRaw(nullptr);
  }
  // Cleared after the callbacks, so a Ref still resolves inside OnDestroy and reads as null from
  // here on.
  for (GameObject* go : tree) {
    for (auto& c : go->components_)
      c->ClearHandle();
    go->ClearHandle();
  }
  // Creation order is kept: the Find functions answer with the oldest match.
  LeaveInOrder(objects_, tree);
  LeaveInOrder(staged_, tree);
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
  // Purged while the component still exists; the erase below drops the unique_ptr and with it the
  // component.
  PurgeRemoved();
  std::erase_if(go->components_, [c](const std::unique_ptr<Component>& p) { return p.get() == c; });
  ++GameObject::structureRevision_;
}

}  // namespace engine
