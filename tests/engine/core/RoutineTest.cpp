// Routines and delayed calls under the time scales the game uses.
#include <string>
#include <vector>

#include "tests/support/EngineTest.h"

using namespace engine;

namespace {

// Routines, calls delayed by name and fixed steps are run against the simulated clock at several
// time scales. Waiter's routines note in done or ticks how far they got, Invoker counts calls and
// FixedCounter counts steps. Tests start them, advance game or real time, and compare the counts.
// They also check what ends pending work: stopping it, deactivating the object or destroying it.
class Waiter : public Behaviour {
  ENGINE_COMPONENT(Waiter, Behaviour)

 public:
  std::vector<std::string> done;
  int ticks = 0;

  Routine Scaled(float s) {
    co_await WaitForSeconds{s};
    done.push_back("scaled");
  }
  Routine Real(float s) {
    co_await WaitForSecondsRealtime{s};
    done.push_back("real");
  }
  // Counts before it waits, so starting it already adds one. It has no end of its own and runs
  // until it is stopped.
  Routine Counter() {
    for (;;) {
      ++ticks;
      co_await NextFrame{};
    }
  }
  // Two waits in a row: one frame, then half a second of game time.
  Routine Inner() {
    done.push_back("inner-start");
    co_await NextFrame{};
    co_await WaitForSeconds{0.5f};
    done.push_back("inner-end");
  }
  Routine Outer() {
    done.push_back("outer-start");
    co_await Inner();
    done.push_back("outer-end");
  }
  // Keeps only the pointer, so the flag must outlive the wait.
  Routine UntilFlag(bool* flag) {
    co_await WaitUntil{[flag] { return *flag; }};
    done.push_back("until");
  }
};

class RoutineTest : public enginetest::EngineTest {
 protected:
  Waiter* MakeWaiter() { return GameObject::Create("Waiter")->AddComponent<Waiter>(); }
};

TEST_F(RoutineTest, ScaledWaitsStallAtTinyTimeScalesAndRealWaitsDoNot) {
  for (float scale : {0.0f, 0.0001f}) {
    SCOPED_TRACE(scale);
    Waiter* w = MakeWaiter();
    Time::SetTimeScale(scale);
    w->StartCoroutine(w->Scaled(1.0f));
    w->StartCoroutine(w->Real(1.0f));
    // At a scale of 0.0001 these two real seconds are just 0.0002 s of game time, nowhere near the
    // scaled wait of 1 s.
    AdvanceRealSeconds(2.0f);
    EXPECT_EQ(w->done, (std::vector<std::string>{"real"}));
    Time::SetTimeScale(1.0f);
    AdvanceGameSeconds(1.05f);
    EXPECT_EQ(w->done, (std::vector<std::string>{"real", "scaled"}));
    // Clears this pass's object away before the next scale is tried.
    Object::Destroy(w->gameObject());
    StepFrames(1);
  }
}

TEST_F(RoutineTest, StartRunsToTheFirstWaitAndNextFrameResumesOncePerFrame) {
  Waiter* w = MakeWaiter();
  w->StartCoroutine(w->Counter());
  EXPECT_EQ(w->ticks, 1);
  StepFrames(3);
  EXPECT_EQ(w->ticks, 4);
}

TEST_F(RoutineTest, NestedRoutineRunsInsideItsCaller) {
  Waiter* w = MakeWaiter();
  w->StartCoroutine(w->Outer());
  // Inner begins within the same StartCoroutine call and runs to its own first wait.
  EXPECT_EQ(w->done, (std::vector<std::string>{"outer-start", "inner-start"}));
  AdvanceGameSeconds(0.6f);
  StepFrames(1);
  EXPECT_EQ(w->done,
            (std::vector<std::string>{"outer-start", "inner-start", "inner-end", "outer-end"}));
  EXPECT_EQ(rt().routineCount(), 0);
}

TEST_F(RoutineTest, RoutinesStopWithTheirObjectButNotWithTheirBehaviour) {
  Waiter* w = MakeWaiter();
  w->StartCoroutine(w->Counter());
  w->enabled = false;  // a disabled behaviour keeps its routines
  StepFrames(2);
  // One tick from the start and two from the frames.
  EXPECT_EQ(w->ticks, 3);
  w->gameObject()->SetActive(false);  // an inactive object loses them
  StepFrames(2);
  EXPECT_EQ(w->ticks, 3);
  // Activating the object again does not bring back the routines it lost.
  w->gameObject()->SetActive(true);
  StepFrames(2);
  EXPECT_EQ(w->ticks, 3);

  LogCapture log;
  w->gameObject()->SetActive(false);
  EXPECT_FALSE(w->StartCoroutine(w->Counter()));
  EXPECT_TRUE(log.Contains("inactive"));
  w->gameObject()->SetActive(true);

  Coroutine c = w->StartCoroutine(w->Counter());
  bool flag = false;
  w->StartCoroutine(w->UntilFlag(&flag));
  w->StopCoroutine(c);
  StepFrames(1);
  // 3 plus the one tick from the start above. Neither the refused start nor the stopped routine
  // added any.
  EXPECT_EQ(w->ticks, 4);
  flag = true;
  StepFrames(1);
  EXPECT_EQ(w->done, (std::vector<std::string>{"until"}));
  w->StartCoroutine(w->Counter());
  Object::Destroy(w->gameObject());
  StepFrames(2);
  EXPECT_EQ(rt().routineCount(), 0);
}

class Invoker : public Behaviour {
  ENGINE_COMPONENT(Invoker, Behaviour)

 public:
  // Shared by all instances, so a test must reset it and one count covers both objects.
  static inline int calls = 0;
  static void DeclareOperations(OperationBuilder<Invoker>& ops) {
    ops.Add("startSlomo", &Invoker::startSlomo);
    ops.Add("SetLevel", &Invoker::SetLevel);
  }
  void startSlomo() { ++calls; }
  void SetLevel(int) { ++calls; }
};

TEST_F(RoutineTest, InvokeByNameRunsAfterItsDelayAndDiesWithItsObject) {
  Invoker::calls = 0;
  auto* a = GameObject::Create("A")->AddComponent<Invoker>();
  auto* b = GameObject::Create("B")->AddComponent<Invoker>();
  a->Invoke("startSlomo", 1.0f);
  b->Invoke("startSlomo", 1.0f);
  EXPECT_TRUE(a->IsInvoking("startSlomo"));
  AdvanceGameSeconds(0.9f);
  EXPECT_EQ(Invoker::calls, 0);
  // Destroyed at 0.9 s, before its call is due, so only one call comes when the clock passes 1 s.
  Object::Destroy(b->gameObject());
  AdvanceGameSeconds(0.2f);
  EXPECT_EQ(Invoker::calls, 1);  // only a's
  EXPECT_FALSE(a->IsInvoking("startSlomo"));

  a->InvokeRepeating("startSlomo", 0.5f, 0.5f);
  AdvanceGameSeconds(1.6f);
  // Repeats fall at 0.5, 1.0 and 1.5 s, which adds three to the one before.
  EXPECT_EQ(Invoker::calls, 4);
  a->CancelInvoke("startSlomo");
  AdvanceGameSeconds(1.0f);
  EXPECT_EQ(Invoker::calls, 4);

  // Delayed calls wait in game time: nothing happens while paused.
  a->Invoke("startSlomo", 0.5f);
  Time::SetTimeScale(0.0f);
  AdvanceRealSeconds(5.0f);
  EXPECT_EQ(Invoker::calls, 4);
  Time::SetTimeScale(1.0f);
  AdvanceGameSeconds(0.6f);
  EXPECT_EQ(Invoker::calls, 5);

  // A delayed call has no argument to give: an operation that takes one is refused, out loud,
  // once per type and name however often it is posted.
  {
    LogCapture log;
    const int before = Invoker::calls;
    a->Invoke("SetLevel", 0.1f);
    a->InvokeRepeating("SetLevel", 0.1f, 0.2f);
    a->Invoke("noSuchThing", 0.1f);
    a->Invoke("noSuchThing", 0.1f);
    AdvanceGameSeconds(1.0f);
    EXPECT_EQ(Invoker::calls, before);
    EXPECT_FALSE(a->IsInvoking("SetLevel"));
    // Four posts but two warnings, one for each name.
    EXPECT_EQ(log.Count(LogLevel::Warning), 2);
    EXPECT_TRUE(log.Contains("'SetLevel' takes int"));
    EXPECT_TRUE(log.Contains("refused"));
    EXPECT_TRUE(log.Contains("noSuchThing"));
  }
}

class FixedCounter : public Behaviour {
  ENGINE_COMPONENT(FixedCounter, Behaviour)

 public:
  int steps = 0;
  void FixedUpdate() override { ++steps; }
};

TEST_F(RoutineTest, FixedStepsFollowScaledTime) {
  auto* c = GameObject::Create("C")->AddComponent<FixedCounter>();
  StepFrames(1);  // Start
  c->steps = 0;
  AdvanceRealSeconds(1.0f);
  // 50 steps in a second means a step of 0.02 s. One either way is allowed for a part step carried
  // over.
  EXPECT_NEAR(c->steps, 50, 1);
  c->steps = 0;
  Time::SetTimeScale(0.1f);
  AdvanceRealSeconds(1.0f);
  // A tenth of a second of game time at 0.02 s a step.
  EXPECT_NEAR(c->steps, 5, 1);
  Time::SetFixedDeltaTime(0.002f);  // the slow-motion rule: step follows the time scale
  AdvanceRealSeconds(0.5f);         // uses up what the longer step had accumulated
  c->steps = 0;
  AdvanceRealSeconds(1.0f);
  // Again 0.1 s of game time, but at 0.002 s a step, which restores 50 steps per real second.
  EXPECT_NEAR(c->steps, 50, 1);
  c->steps = 0;
  Time::SetTimeScale(0.0f);
  AdvanceRealSeconds(1.0f);
  EXPECT_EQ(c->steps, 0);
}

}  // namespace
