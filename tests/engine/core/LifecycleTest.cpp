// The order of lifecycle calls that game components rely on.
#include <string>
#include <vector>

#include "tests/support/EngineTest.h"

using namespace engine;

namespace {

// Components append the lifecycle calls they receive to this one shared log, and the tests compare
// it with the exact order they expect. A test builds objects, changes them or steps frames, then
// calls Take, which hands over the log and empties it, so a check covers only what happened since
// the last one. The log outlives a test, so the fixture clears it first. Other tests here follow
// object lifetime through Ref, the runtime's object list and Find.
std::vector<std::string> g_calls;

// Records every lifecycle call as "<object>.<call>".
class Probe : public Behaviour {
  ENGINE_COMPONENT(Probe, Behaviour)

 public:
  // Silences only the per-frame calls, which would otherwise crowd the log. The overrides still
  // exist, so the type counts as having both phases either way.
  bool recordFrames = false;
  void Awake() override { Note("Awake"); }
  void OnEnable() override { Note("OnEnable"); }
  void Start() override { Note("Start"); }
  void Update() override {
    if (recordFrames) Note("Update");
  }
  void LateUpdate() override {
    if (recordFrames) Note("LateUpdate");
  }
  void OnDisable() override { Note("OnDisable"); }
  void OnDestroy() override { Note("OnDestroy"); }

 private:
  // Reads the object's name at the moment of the call, so the owner must still be reachable during
  // OnDestroy.
  void Note(const char* call) { g_calls.push_back(name() + "." + call); }
};

// Differs from Probe only in its order constant: a lower value runs earlier, so this comes before
// a plain Probe.
class EarlyProbe : public Probe {
  ENGINE_COMPONENT(EarlyProbe, Probe)

 public:
  static constexpr int kExecutionOrder = -100;
};

// The counterpart that runs after a plain Probe, even when it was created first.
class LateProbe : public Probe {
  ENGINE_COMPONENT(LateProbe, Probe)

 public:
  static constexpr int kExecutionOrder = 100;
};

// The frame's loops visit only the types with code for a call: an override kept private, one
// inherited from a game base, and one a subclass adds must all be called.
class HiddenTick : public Behaviour {
  ENGINE_COMPONENT(HiddenTick, Behaviour)

 private:
  void FixedUpdate() override { g_calls.push_back("Hidden.FixedUpdate"); }
};

// Has no code of its own, so its fixed-update phase can come only from the private override in its
// base.
class InheritedTick : public HiddenTick {
  ENGINE_COMPONENT(InheritedTick, HiddenTick)
};

// Combines an inherited call with a new one, so its phases must be the union of both.
class AddedTick : public InheritedTick {
  ENGINE_COMPONENT(AddedTick, InheritedTick)

 public:
  void LateUpdate() override { g_calls.push_back("Added.LateUpdate"); }
};

// Overrides nothing, so the frame loops have no reason to visit it.
class NoTick : public Behaviour {
  ENGINE_COMPONENT(NoTick, Behaviour)
};

class LifecycleTest : public enginetest::EngineTest {
 protected:
  LifecycleTest() { g_calls.clear(); }
  std::vector<std::string> Take() {
    // A moved-from vector is valid but its contents are unspecified, so the clear below is what
    // guarantees an empty log.
    auto out = std::move(g_calls);
    g_calls.clear();
    return out;
  }
};

using Calls = std::vector<std::string>;

TEST_F(LifecycleTest, SceneIsBuiltThenActivatedThenStartedBeforeFirstUpdate) {
  rt().RegisterScene("Level", [](Scene&) {
    auto* a = GameObject::Create("A");
    a->AddComponent<Probe>()->recordFrames = true;
    auto* b = GameObject::Create("B");
    b->AddComponent<Probe>();
    // Configured after AddComponent: Awake must not have run yet.
    EXPECT_TRUE(g_calls.empty());
  });
  LoadScene("Level");
  // Awake and OnEnable run as a pair for A before B is touched, not as two separate passes.
  EXPECT_EQ(Take(), (Calls{"A.Awake", "A.OnEnable", "B.Awake", "B.OnEnable"}));
  StepFrames(1);
  // Both Starts come before the first Update. B has no Update entry because only A records its
  // frames.
  EXPECT_EQ(Take(), (Calls{"A.Start", "B.Start", "A.Update", "A.LateUpdate"}));
  StepFrames(1);
  EXPECT_EQ(Take(), (Calls{"A.Update", "A.LateUpdate"}));

  // A single load replaces the scene: everything of the old one is disabled and destroyed.
  rt().RegisterScene("Next", [](Scene&) { GameObject::Create("C")->AddComponent<Probe>(); });
  LoadScene("Next");
  Calls calls = Take();
  // The old scene still gets its Update and LateUpdate in the frame of the load. All its OnDisable
  // calls come next, then all its OnDestroy calls, and only then does the new scene wake.
  Calls expected{"A.Update",    "A.LateUpdate", "A.OnDisable", "B.OnDisable",
                 "A.OnDestroy", "B.OnDestroy",  "C.Awake",     "C.OnEnable"};
  EXPECT_EQ(calls, expected);
}

TEST_F(LifecycleTest, SetActiveCascadesThroughChildrenAndRespectsOwnFlags) {
  auto* root = GameObject::Create("Root");
  auto* child = GameObject::Create("Child");
  auto* grandchild = GameObject::Create("Grandchild");
  child->transform()->SetParent(root->transform());
  grandchild->transform()->SetParent(child->transform());
  root->AddComponent<Probe>();
  child->AddComponent<Probe>();
  grandchild->AddComponent<Probe>();
  // Outside a scene build, Awake and OnEnable have already run for these active objects; this
  // drops them from the log.
  Take();

  root->SetActive(false);
  EXPECT_EQ(Take(), (Calls{"Root.OnDisable", "Child.OnDisable", "Grandchild.OnDisable"}));
  // The grandchild's own flag is untouched; it is inactive only through its ancestor.
  EXPECT_FALSE(grandchild->activeInHierarchy());
  EXPECT_TRUE(grandchild->activeSelf());

  // A child switched off on its own stays off when the parent comes back.
  child->SetActive(false);
  // The child was already inactive through the root, so changing its own flag alters nothing in
  // effect and makes no call.
  EXPECT_TRUE(Take().empty());
  root->SetActive(true);
  // The child's own flag is now off, which also holds back the grandchild below it.
  EXPECT_EQ(Take(), (Calls{"Root.OnEnable"}));
  child->SetActive(true);
  // Only OnEnable this time: Awake is not repeated on a later activation.
  EXPECT_EQ(Take(), (Calls{"Child.OnEnable", "Grandchild.OnEnable"}));

  // Awake of an object that starts inactive waits for its first activation.
  auto* sleeper = GameObject::Create("Sleeper");
  sleeper->SetActive(false);
  sleeper->AddComponent<Probe>();
  EXPECT_TRUE(Take().empty());
  sleeper->SetActive(true);
  EXPECT_EQ(Take(), (Calls{"Sleeper.Awake", "Sleeper.OnEnable"}));
}

TEST_F(LifecycleTest, DisabledBehaviourIsAwakeButNotEnabledOrStarted) {
  rt().RegisterScene("Level", [](Scene&) {
    auto* p = GameObject::Create("P")->AddComponent<Probe>();
    // Set while the scene is still being built, before activation, so OnEnable does not fire at
    // all.
    p->enabled = false;
  });
  LoadScene("Level");
  StepFrames(2);
  EXPECT_EQ(Take(), (Calls{"P.Awake"}));
  auto* p = GameObject::Find("P")->GetComponent<Probe>();
  p->enabled = true;
  EXPECT_EQ(Take(), (Calls{"P.OnEnable"}));
  StepFrames(1);
  // Start was held back through the two disabled frames and comes in the first frame after
  // enabling.
  EXPECT_EQ(Take(), (Calls{"P.Start"}));
  p->enabled = false;
  p->enabled = false;  // a second write of the same value is no change
  EXPECT_EQ(Take(), (Calls{"P.OnDisable"}));
}

TEST_F(LifecycleTest, ExecutionOrderHoldsInEveryLifecycleCall) {
  // Created in the reverse of the execution order, so creation order alone could not produce the
  // expected result.
  rt().RegisterScene("Level", [](Scene&) {
    GameObject::Create("Late")->AddComponent<LateProbe>()->recordFrames = true;
    GameObject::Create("Plain")->AddComponent<Probe>()->recordFrames = true;
    GameObject::Create("Early")->AddComponent<EarlyProbe>()->recordFrames = true;
  });
  LoadScene("Level");
  EXPECT_EQ(Take(), (Calls{"Early.Awake", "Early.OnEnable", "Plain.Awake", "Plain.OnEnable",
                           "Late.Awake", "Late.OnEnable"}));
  StepFrames(1);
  EXPECT_EQ(Take(),
            (Calls{"Early.Start", "Plain.Start", "Late.Start", "Early.Update", "Plain.Update",
                   "Late.Update", "Early.LateUpdate", "Plain.LateUpdate", "Late.LateUpdate"}));
  // The search by base type also finds the Early and Late subclasses. With frame recording off,
  // the last check sees only teardown calls.
  for (auto* p : Object::FindObjectsOfType<Probe>())
    p->recordFrames = false;
  // Destroyed in the wrong order too: teardown follows execution order, not the order of these
  // requests, and every OnDisable comes before the first OnDestroy.
  Object::Destroy(GameObject::Find("Late"));
  Object::Destroy(GameObject::Find("Plain"));
  Object::Destroy(GameObject::Find("Early"));
  StepFrames(1);
  EXPECT_EQ(Take(), (Calls{"Early.OnDisable", "Plain.OnDisable", "Late.OnDisable",
                           "Early.OnDestroy", "Plain.OnDestroy", "Late.OnDestroy"}));
}

TEST_F(LifecycleTest, EachPerFrameCallReachesEveryTypeWithCodeForIt) {
  // phases is a set of bits held by the type. The empty virtuals of the base class do not count as
  // code.
  EXPECT_EQ(Behaviour::StaticType().phases, 0);
  EXPECT_EQ(NoTick::StaticType().phases, 0);
  EXPECT_EQ(HiddenTick::StaticType().phases, kFixedUpdatePhase);
  EXPECT_EQ(InheritedTick::StaticType().phases, kFixedUpdatePhase);
  EXPECT_EQ(AddedTick::StaticType().phases, kFixedUpdatePhase | kLateUpdatePhase);
  EXPECT_EQ(Probe::StaticType().phases, kUpdatePhase | kLateUpdatePhase);

  GameObject* go = GameObject::Create("Ticks");
  go->AddComponent<NoTick>();
  go->AddComponent<InheritedTick>();
  go->AddComponent<AddedTick>();
  Time::SetFixedDeltaTime(1.0f / 60.0f);  // one step a frame
  // This first frame is discarded so that the measured one holds no start-up calls.
  StepFrames(1);
  Take();
  StepFrames(1);
  // Two fixed updates, one from InheritedTick and one from AddedTick, then the late update that
  // only AddedTick has.
  EXPECT_EQ(Take(), (Calls{"Hidden.FixedUpdate", "Hidden.FixedUpdate", "Added.LateUpdate"}));
}

TEST_F(LifecycleTest, DestroyedObjectsLeaveTheObjectListInCreationOrder) {
  std::vector<GameObject*> made;
  for (const char* name : {"A", "B", "C", "D", "E", "F"})
    made.push_back(GameObject::Create(name));
  GameObject* child = GameObject::Create("Child");
  child->transform()->SetParent(made[0]->transform());  // made after all, goes with A
  // Puts a space after each name, which is why the expected strings end in one.
  auto names = [&] {
    std::string out;
    for (GameObject* go : rt().objects())
      out += go->name + " ";
    return out;
  };
  // Removed out of creation order and from the middle of the list; the survivors must close up
  // without being reordered.
  Object::Destroy(made[3]);
  Object::Destroy(made[1]);
  StepFrames(1);
  EXPECT_EQ(names(), "A C E F Child ");
  // Child stands last in the list but leaves with its parent A, so one destroy removes entries
  // from two places.
  Object::Destroy(made[0]);
  Object::Destroy(made[5]);
  StepFrames(1);
  EXPECT_EQ(names(), "C E ");
  EXPECT_EQ(GameObject::Find("Child"), nullptr);
}

TEST_F(LifecycleTest, DestroyIsDeferredToTheEndOfTheFrameAndRefsTurnNull) {
  auto* go = GameObject::Create("Target");
  auto* probe = go->AddComponent<Probe>();
  auto* child = GameObject::Create("Child");
  child->transform()->SetParent(go->transform());
  Ref<GameObject> ref(go);
  Ref<Probe> probeRef(probe);
  Ref<GameObject> childRef(child);
  // A Ref converted to a base type must turn null along with the one it was made from.
  Ref<Behaviour> asBase = probeRef;

  Object::Destroy(go);
  EXPECT_TRUE(ref);  // still there for the rest of the frame
  // Lookups skip the object as soon as its destroy is queued, although refs to it still hold.
  EXPECT_EQ(GameObject::Find("Target"), nullptr);
  StepFrames(1);
  EXPECT_FALSE(ref);
  EXPECT_EQ(probeRef, nullptr);
  EXPECT_EQ(childRef, nullptr);
  EXPECT_EQ(asBase, nullptr);
  EXPECT_TRUE(rt().objects().empty());

  // A delayed destroy waits for game time.
  auto* later = GameObject::Create("Later");
  Ref<GameObject> laterRef(later);
  Object::Destroy(later, 1.0f);
  // 0.9 s is short of the 1 s delay; the further 0.2 s makes 1.1 s and passes it.
  AdvanceGameSeconds(0.9f);
  EXPECT_TRUE(laterRef);
  AdvanceGameSeconds(0.2f);
  EXPECT_FALSE(laterRef);
}

TEST_F(LifecycleTest, AQueuedDestroyOfAnObjectThatWentFirstIsHarmless) {
  auto* parent = GameObject::Create("Parent");
  auto* child = GameObject::Create("Child");
  child->transform()->SetParent(parent->transform());
  child->AddComponent<Probe>();
  Object::Destroy(child);            // queued for the end of the frame...
  Object::DestroyImmediate(parent);  // ...but its parent takes it along now
  // The queue still has an entry for the child, which is already gone, so handling it must not
  // touch the old object.
  StepFrames(1);
  EXPECT_TRUE(rt().objects().empty());
  // The same when the whole runtime goes with a destroy still queued.
  Object::Destroy(GameObject::Create("Last"));
  // There is nothing to assert afterwards; getting through the restart is the check.
  Restart();
}

TEST_F(LifecycleTest, DestroyingAComponentLeavesTheObject) {
  auto* go = GameObject::Create("Holder");
  auto* probe = go->AddComponent<Probe>();
  StepFrames(1);
  Take();
  Object::Destroy(probe);
  EXPECT_EQ(go->GetComponent<Probe>(), nullptr);  // gone for lookups at once
  StepFrames(1);
  EXPECT_EQ(Take(), (Calls{"Holder.OnDisable", "Holder.OnDestroy"}));
  EXPECT_EQ(go->components().size(), 1u);  // the Transform
  Object::Destroy(go->transform());        // refused with a log line, not a crash
  StepFrames(1);
  EXPECT_NE(GameObject::Find("Holder"), nullptr);
}

TEST_F(LifecycleTest, InstantiateConfiguresBeforeAwakeAndPlacesTheCopy) {
  // The builder runs inside Instantiate, and the root it returns is the object that gets placed.
  // Awake is held back until the whole copy is built, as the check inside it shows.
  Prefab prefab("Crate", [] {
    auto* root = GameObject::Create("Crate");
    root->AddComponent<Probe>();
    auto* lid = GameObject::Create("Lid");
    lid->transform()->SetParent(root->transform());
    lid->transform()->SetLocalPosition({0, 1, 0});
    lid->AddComponent<Probe>();
    EXPECT_TRUE(g_calls.empty());
    return root;
  });
  auto* holder = GameObject::Create("Holder");
  holder->transform()->SetPosition({10, 0, 0});
  GameObject* crate = Instantiate(prefab, {1, 2, 3}, Quat::Euler(0, 90, 0), holder->transform());
  EXPECT_EQ(Take(), (Calls{"Crate.Awake", "Crate.OnEnable", "Lid.Awake", "Lid.OnEnable"}));
  EXPECT_EQ(crate->transform()->parent(), holder->transform());
  // The position given is in world space: the crate stands at (1, 2, 3), not (11, 2, 3), although
  // its holder is at x = 10.
  EXPECT_NEAR(Vec3::Distance(crate->transform()->position(), {1, 2, 3}), 0.0f, 1e-5f);
  // The lid's offset of (0, 1, 0) lies along the axis of the 90 degree turn, so it stays as it is
  // and gives (1, 3, 3).
  EXPECT_NEAR(Vec3::Distance(GameObject::Find("Crate/Lid")->transform()->position(), {1, 3, 3}),
              0.0f, 1e-5f);

  LogCapture log;
  // A prefab with no builder yields null and a log line.
  EXPECT_EQ(Instantiate(Prefab{}), nullptr);
  EXPECT_TRUE(log.Contains("empty"));
}

TEST_F(LifecycleTest, DontDestroyOnLoadSurvivesSingleLoadsAndAdditiveLoadKeepsTheScene) {
  rt().RegisterScene("Menu", [](Scene&) {
    auto* keeper = GameObject::Create("Keeper");
    keeper->AddComponent<Probe>();
    // Moves the object into a scene of its own kind, which single loads leave alone; MenuOnly
    // stays behind and goes with Menu.
    Object::DontDestroyOnLoad(keeper);
    GameObject::Create("MenuOnly");
  });
  rt().RegisterScene("Game", [](Scene&) { GameObject::Create("GameOnly"); });
  rt().RegisterScene("Controller", [](Scene&) { GameObject::Create("Stick"); });

  LoadScene("Menu");
  LoadScene("Game");
  EXPECT_NE(GameObject::Find("Keeper"), nullptr);
  EXPECT_EQ(GameObject::Find("MenuOnly"), nullptr);
  EXPECT_EQ(GameObject::Find("Keeper")->scene(), rt().dontDestroyOnLoadScene());

  LoadScene("Controller", LoadSceneMode::Additive);
  EXPECT_NE(GameObject::Find("GameOnly"), nullptr);
  EXPECT_NE(GameObject::Find("Stick"), nullptr);
  // An additive load does not change the active scene. The count of 2 is Game and Controller, so
  // the scene that holds Keeper is not included.
  EXPECT_EQ(SceneManager::GetActiveScene()->name, "Game");
  EXPECT_EQ(SceneManager::sceneCount(), 2);
  EXPECT_EQ(GameObject::Find("Stick")->scene()->name, "Controller");
  EXPECT_FALSE(Take().empty());

  LogCapture log;
  // The load is handled in the next frame. An unknown name is logged and the current scene stays.
  SceneManager::LoadScene("Nowhere");
  StepFrames(1);
  EXPECT_TRUE(log.Contains("Nowhere"));
  EXPECT_EQ(SceneManager::GetActiveScene()->name, "Game");
}

TEST_F(LifecycleTest, AsyncLoadReportsProgressAndWaitsForActivation) {
  rt().RegisterScene("Big", [](Scene&) { GameObject::Create("BigThing"); });
  auto op = SceneManager::LoadSceneAsync("Big");
  // Holds the load at 0.9 progress, with nothing of the scene built, until this is set back to
  // true.
  op->allowSceneActivation = false;
  bool completed = false;
  op->completed.push_back([&] { completed = true; });
  std::vector<float> seen;
  for (int i = 0; i < 5; ++i) {
    StepFrames(1);
    seen.push_back(op->progress);
  }
  EXPECT_LT(seen.front(), 0.9f);
  EXPECT_FLOAT_EQ(seen.back(), 0.9f);
  // Progress may stand still but must not go backwards.
  EXPECT_TRUE(std::is_sorted(seen.begin(), seen.end()));
  EXPECT_FALSE(op->isDone);
  EXPECT_EQ(GameObject::Find("BigThing"), nullptr);
  op->allowSceneActivation = true;
  // One frame after permission is given, the scene exists, the callback has run and progress is 1.
  StepFrames(1);
  EXPECT_TRUE(op->isDone);
  EXPECT_FLOAT_EQ(op->progress, 1.0f);
  EXPECT_TRUE(completed);
  EXPECT_NE(GameObject::Find("BigThing"), nullptr);
}

TEST_F(LifecycleTest, FindByNamePathTagAndType) {
  auto* canvas = GameObject::Create("Canvas");
  auto* pause = GameObject::Create("Pause");
  pause->transform()->SetParent(canvas->transform());
  auto* resume = GameObject::Create("Resume");
  resume->transform()->SetParent(pause->transform());
  resume->tag = "Player";
  resume->AddComponent<Probe>();

  EXPECT_EQ(GameObject::Find("Canvas/Pause/Resume"), resume);
  // A path without a leading slash may begin at any level; with one, it must begin at a root.
  EXPECT_EQ(GameObject::Find("Pause/Resume"), resume);
  EXPECT_EQ(GameObject::Find("/Pause/Resume"), nullptr);  // not a root
  EXPECT_EQ(GameObject::Find("Resume"), resume);
  EXPECT_EQ(resume->path(), "Canvas/Pause/Resume");
  EXPECT_EQ(GameObject::FindGameObjectWithTag("Player"), resume);
  EXPECT_EQ(canvas->GetComponentInChildren<Probe>(), resume->GetComponent<Probe>());
  // The search upwards begins with the object itself, so its own Transform is found before the
  // parent's.
  EXPECT_EQ(resume->GetComponentInParent<Transform>(), resume->transform());

  pause->SetActive(false);
  EXPECT_EQ(GameObject::Find("Resume"), nullptr);
  // Resume's own flag is still on, but its inactive parent hides it from searches by name and by
  // type. Passing true includes inactive objects.
  EXPECT_EQ(Object::FindObjectOfType<Probe>(), nullptr);
  EXPECT_NE(Object::FindObjectOfType<Probe>(true), nullptr);
  EXPECT_EQ(canvas->GetComponentInChildren<Probe>(), nullptr);
  EXPECT_NE(canvas->GetComponentInChildren<Probe>(true), nullptr);
}

}  // namespace
