// Agents on the arena's crowd: walking round the crate, stopping, sharing goals, pausing,
// leaving the crowd and replaying the same walk frame for frame.
#include <cmath>
#include <string>

#include "engine/render/Camera.h"
#include "tests/engine/nav/NavTestLevel.h"

namespace navtest {
namespace {

using engine::NavMeshAgent;
using engine::NavMeshPathStatus;
namespace Vec3 = engine::Vec3;
using engine::NavMesh;

class NavMeshAgentTest : public NavTest {
 protected:
  // Each test starts on a baked arena; one that needs an empty mesh has to clear it first.
  void SetUp() override { BakeArena(); }

  // Far from the main camera the crowd steers agents less often and more coarsely; walks must
  // end the same way there. Null: no camera at all, so every agent is steered every frame.
  engine::Camera* ViewFrom(const Vector3* at) {
    // The old camera goes at once, not at the end of a frame, so two cameras never carry the main
    // tag together.
    if (camera_) engine::Object::DestroyImmediate(camera_->gameObject());
    camera_ = nullptr;
    if (!at) return nullptr;
    auto* go = engine::GameObject::Create("Camera");
    go->tag = "MainCamera";
    go->transform()->SetPosition(*at);
    camera_ = go->AddComponent<engine::Camera>();
    return camera_;
  }

  // Kept only so that the next ViewFrom call can remove it; null while the scene has no camera
  // from here.
  engine::Camera* camera_ = nullptr;
};

// None, off the arena for the every-other-frame steering, and far enough off for the coarsest.
const Vector3 kBeside{0, 2, -35};
const Vector3 kFarOff{0, 2, -150};
// The null entry must stay first: the walking test takes its time without a camera as the baseline
// for the other two.
const Vector3* const kViewers[] = {nullptr, &kBeside, &kFarOff};

std::string ViewerName(const Vector3* v) {
  return v ? "camera at z " + std::to_string(v->z) : "no camera";
}

// Six walks in all, three viewers by two stopping distances, each with a fresh agent. The straight
// line from start to goal runs through the crate, so arriving proves a detour.
TEST_F(NavMeshAgentTest, WalksRoundTheCrateAndStopsWithinItsStoppingDistance) {
  // Filled on the first pass, with no camera and stopping distance 0, then read by the later
  // passes that also stop at 0.
  float unviewedSeconds = 0.0f;
  for (const Vector3* viewer : kViewers)
    for (float stopping : {0.0f, 1.5f}) {
      SCOPED_TRACE(ViewerName(viewer) + ", stopping " + std::to_string(stopping));
      ViewFrom(viewer);
      NavMeshAgent* agent = Spawn("Soldier", {-8, 0, 0.3f});
      agent->stoppingDistance = stopping;
      agent->transform()->SetEulerAngles({0, 180, 0});  // facing away from the goal
      StepFrames(1);
      ASSERT_TRUE(agent->isOnNavMesh());
      const Vector3 goal{8, 0, -0.3f};
      ASSERT_TRUE(agent->SetDestination(goal));
      // The call only accepts the goal; the path is still pending until frames have run.
      EXPECT_TRUE(agent->pathPending());
      const double started = rt().time().time;

      // Starts far above any real distance so that the first sample replaces it.
      float closest = 1e9f;
      bool turned = false;
      const bool arrived =
          RunUntil([&] { return Arrived(agent); }, 20.0f,
                   [&] {
                     const Vector3 p = agent->transform()->position();
                     closest = std::min(closest, Footprint(p));
                     const Vector3 v = agent->velocity();
                     // Slow movement gives no reliable heading, so only speeds above 1 count. A
                     // dot product above 0.95 means facing within about 18 degrees of the
                     // velocity.
                     if (Vec3::Magnitude(v) > 1.0f &&
                         Vec3::Dot(agent->transform()->forward(), Vec3::Normalize(v)) > 0.95f)
                       turned = true;
                   });
      ASSERT_TRUE(arrived) << "remaining " << agent->remainingDistance();
      // Steered less often, it still walks at its speed and accelerates as fast.
      const float seconds = static_cast<float>(rt().time().time - started);
      if (!viewer && stopping == 0.0f) unviewedSeconds = seconds;
      if (stopping == 0.0f) {
        EXPECT_NEAR(seconds, unviewedSeconds, 0.1f * unviewedSeconds);
      }
      EXPECT_EQ(agent->pathStatus(), NavMeshPathStatus::PathComplete);
      // The agent's centre keeps its radius clear of the crate all the way.
      EXPECT_GT(closest, 3.0f + 0.5f * agent->radius);
      EXPECT_TRUE(turned) << "the agent never faced the way it walked";
      const Vector3 stop = agent->transform()->position();
      // With a stopping distance of 1.5 the agent must end between 1.4 and 1.56 from the goal;
      // with 0, only the upper limit of 0.06 has any effect.
      EXPECT_LE(Vec3::Distance(stop, goal), stopping + 0.06f);
      // ...and not much nearer: steered every few frames, it still stops where it should.
      EXPECT_GE(Vec3::Distance(stop, goal), stopping - 0.1f);
      EXPECT_LE(agent->remainingDistance(), stopping);

      // AI code repeats its goal every frame; the agent stays put all the same.
      for (int f = 0; f < 120; ++f) {
        ASSERT_TRUE(agent->SetDestination(goal));
        StepFrames(1);
      }
      EXPECT_FALSE(agent->pathPending());
      EXPECT_EQ(agent->transform()->position(), stop) << "the agent did not stay put";
      EXPECT_EQ(agent->velocity(), Vec3::zero);
      // The next pass spawns at the same spot, so this agent has to be gone by then.
      engine::Object::DestroyImmediate(agent->gameObject());
    }
}

TEST_F(NavMeshAgentTest, AgentsSentToNearbyGoalsAllArriveAndSettle) {
  // From one shared point to goals wide enough apart for everyone.
  for (const Vector3* viewer : kViewers)
    for (float spacing : {0.0f, 0.4f, 1.5f}) {
      SCOPED_TRACE(ViewerName(viewer) + ", spacing " + std::to_string(spacing));
      ViewFrom(viewer);
      std::vector<NavMeshAgent*> agents;
      for (int i = 0; i < 6; ++i)
        agents.push_back(Spawn("Squad" + std::to_string(i), {-10, 0, -5.0f + 2.0f * i}));
      StepFrames(1);
      // The goals lie in a row centred on z 0: spacing 1.5 spreads them from -3.75 to 3.75, while
      // spacing 0 sends all six to (8, 0, 0).
      for (int i = 0; i < 6; ++i)
        ASSERT_TRUE(agents[i]->SetDestination({8, 0, -2.5f * spacing + spacing * i}));

      // All six must count as arrived in the same check; one that is pushed away again keeps the
      // run going.
      auto allArrived = [&] {
        for (auto* a : agents)
          if (!Arrived(a)) return false;
        return true;
      };
      const bool settledAll = RunUntil(allArrived, 30.0f);
      // Each straggler is described first, because the fatal assertion below ends the test.
      for (auto* a : agents)
        EXPECT_TRUE(Arrived(a)) << Describe(a);
      ASSERT_TRUE(settledAll);
      std::vector<Vector3> settled;
      for (auto* a : agents)
        settled.push_back(a->transform()->position());
      // Three more seconds give agents that still push each other time to move away from the
      // recorded positions.
      AdvanceGameSeconds(3.0f);
      for (int i = 0; i < 6; ++i) {
        EXPECT_EQ(agents[i]->transform()->position(), settled[i]) << "agent " << i << " jostles";
        // The limit is loose because agents sharing one goal cannot all stand on it and have to
        // settle around it.
        EXPECT_LT(Vec3::Distance(settled[i], {8, 0, -2.5f * spacing + spacing * i}), 4.0f);
        // Starting j below i visits each pair once. The distance ignores height, since agents
        // overlap on the floor plane.
        for (int j = 0; j < i; ++j)
          EXPECT_GT(std::hypot(settled[i].x - settled[j].x, settled[i].z - settled[j].z), 0.9f)
              << "agents " << i << " and " << j << " overlap";
      }
      for (auto* a : agents)
        engine::Object::DestroyImmediate(a->gameObject());
    }
}

TEST_F(NavMeshAgentTest, TimeScaleZeroFreezesAgents) {
  NavMeshAgent* agent = Spawn("Soldier", {-8, 0, 5});
  StepFrames(1);
  ASSERT_TRUE(agent->SetDestination({8, 0, 5}));
  AdvanceGameSeconds(1.0f);
  engine::Time::SetTimeScale(0.0f);
  const Vector3 frozen = agent->transform()->position();
  const engine::Quaternion facing = agent->transform()->rotation();
  // The wait is counted in frames because no game time passes at scale zero.
  StepFrames(60);
  EXPECT_EQ(agent->transform()->position(), frozen);
  EXPECT_EQ(agent->transform()->rotation(), facing);
  engine::Time::SetTimeScale(1.0f);
  StepFrames(30);
  // No goal is given again, so the progress also shows that the destination survived the freeze.
  EXPECT_GT(agent->transform()->position().x, frozen.x + 0.5f);
}

TEST_F(NavMeshAgentTest, IsStoppedHoldsTheAgentAndKeepsItsPath) {
  NavMeshAgent* agent = Spawn("Soldier", {-8, 0, 5});
  StepFrames(1);
  ASSERT_TRUE(agent->SetDestination({8, 0, 5}));
  AdvanceGameSeconds(1.0f);
  agent->isStopped = true;
  // One frame lets the stop take effect before the resting position is read.
  StepFrames(1);
  const Vector3 held = agent->transform()->position();
  AdvanceGameSeconds(1.0f);
  EXPECT_EQ(agent->transform()->position(), held);
  EXPECT_TRUE(agent->hasPath());
  // One second of walking leaves most of the 16 units to go, and the held path must still report
  // them.
  EXPECT_GT(agent->remainingDistance(), 5.0f);
  EXPECT_EQ(agent->velocity(), Vec3::zero);
  // Clearing the flag is enough to resume; the kept path leads to the old goal without another
  // SetDestination.
  agent->isStopped = false;
  ASSERT_TRUE(RunUntil([&] { return Arrived(agent); }, 10.0f));
  EXPECT_LT(Vec3::Distance(agent->transform()->position(), {8, 0, 5}), 0.06f);
}

TEST_F(NavMeshAgentTest, UnreachableGoalGivesAPartialPathToItsFoot) {
  NavMeshAgent* agent = Spawn("Soldier", {-8, 0, 8});
  StepFrames(1);
  ASSERT_TRUE(agent->SetDestination({14, 3, 14}));
  // Arrival here means the end of the partial path, so callers must read pathStatus to learn
  // whether the goal itself was reached.
  ASSERT_TRUE(RunUntil([&] { return Arrived(agent); }, 20.0f));
  EXPECT_EQ(agent->pathStatus(), NavMeshPathStatus::PathPartial);
  EXPECT_LT(agent->transform()->position().y, 0.5f);  // never on the platform
}

TEST_F(NavMeshAgentTest, LeavingTheCrowdMidWalkIsClean) {
  NavMeshAgent* doomed = Spawn("Doomed", {-8, 0, 5});
  NavMeshAgent* paused = Spawn("Paused", {-8, 0, 7});
  NavMeshAgent* walker = Spawn("Walker", {-8, 0, -5});
  StepFrames(1);
  ASSERT_EQ(nav().agentCount(), 3);
  // Each agent heads 16 units along x from its own start, so all three are in mid-walk when two of
  // them leave.
  for (auto* a : {doomed, paused, walker})
    ASSERT_TRUE(a->SetDestination(a->transform()->position() + Vector3(16, 0, 0)));
  AdvanceGameSeconds(1.0f);

  engine::Object::Destroy(doomed->gameObject());
  paused->enabled = false;
  // Destroy takes effect as frames run, so the count is read only after stepping. Of the three
  // agents, the destroyed and the disabled one are gone.
  StepFrames(2);
  EXPECT_EQ(nav().agentCount(), 1);
  EXPECT_FALSE(paused->isOnNavMesh());
  {
    // The refusal logs a message; the inner scope limits the capture to this one call.
    engine::LogCapture quiet;
    EXPECT_FALSE(paused->SetDestination({0, 0, 8}));
    EXPECT_TRUE(quiet.Contains("active, enabled agent"));
  }
  const Vector3 left = paused->transform()->position();
  AdvanceGameSeconds(0.5f);
  EXPECT_EQ(paused->transform()->position(), left);

  // Back in: it joins where its Transform stands and walks again.
  paused->enabled = true;
  // Enabling joins the crowd within the assignment itself, with no frame stepped in between.
  EXPECT_TRUE(paused->isOnNavMesh());
  EXPECT_NEAR(Vec3::Distance(paused->nextPosition(), left), 0.0f, 0.05f);
  EXPECT_TRUE(paused->SetDestination({8, 0, 7}));
  paused->gameObject()->SetActive(false);
  // Switching the GameObject off and on changes the count at once too, from 2 to 1 and back.
  EXPECT_EQ(nav().agentCount(), 1);
  paused->gameObject()->SetActive(true);
  EXPECT_EQ(nav().agentCount(), 2);

  // The walker's goal was set before the others left, so its arrival shows that their removal did
  // not disturb it.
  ASSERT_TRUE(RunUntil([&] { return Arrived(walker); }, 15.0f));
  engine::Object::Destroy(walker->gameObject());
  engine::Object::Destroy(paused->gameObject());
  StepFrames(2);
  EXPECT_EQ(nav().agentCount(), 0);
}

TEST_F(NavMeshAgentTest, WarpAndTeleportMoveTheAgentOnTheMesh) {
  NavMeshAgent* agent = Spawn("Soldier", {-8, 0.7f, 5});
  StepFrames(1);
  EXPECT_NEAR(agent->transform()->position().y, 0.0f, 0.15f);  // snapped onto the floor
  ASSERT_TRUE(agent->SetDestination({8, 0, 5}));
  StepFrames(10);
  EXPECT_TRUE(agent->Warp({5, 0.5f, -8}));
  // Warp drops the path, so the agent needs a new destination afterwards.
  EXPECT_FALSE(agent->hasPath());
  EXPECT_NEAR(agent->transform()->position().x, 5.0f, 1e-3f);
  EXPECT_NEAR(agent->transform()->position().y, 0.0f, 0.15f);
  EXPECT_FALSE(agent->Warp({100, 0, 100}));
  // A warp to a point off the mesh returns false and leaves the agent where it was.
  EXPECT_NEAR(agent->transform()->position().x, 5.0f, 1e-3f);

  // Game code moving the Transform itself carries the agent along, goal and all.
  ASSERT_TRUE(agent->SetDestination({-8, 0, -8}));
  StepFrames(5);
  agent->transform()->SetPosition({0, 0, -8});
  StepFrames(1);
  EXPECT_LT(Vec3::Distance(agent->nextPosition(), {0, 0, -8}), 0.2f);
  // Unlike after Warp, the goal is still in force: the agent arrives with no further
  // SetDestination.
  ASSERT_TRUE(RunUntil([&] { return Arrived(agent); }, 10.0f));
  EXPECT_LT(Vec3::Distance(agent->transform()->position(), {-8, 0, -8}), 0.06f);
}

TEST_F(NavMeshAgentTest, AgentsWaitingForTheMeshJoinWhenItIsBaked) {
  // SetUp has already baked the arena, so the mesh is cleared to let the agent spawn without one.
  NavMesh::Clear();
  NavMeshAgent* agent = Spawn("Early", {-8, 0, 5});
  StepFrames(2);
  EXPECT_FALSE(agent->isOnNavMesh());
  {
    engine::LogCapture quiet;
    EXPECT_FALSE(agent->SetDestination({8, 0, 5}));
  }
  BakeArena();
  // Baking itself brings the waiting agent in; no frame is needed before it takes a goal.
  EXPECT_TRUE(agent->isOnNavMesh());
  EXPECT_TRUE(agent->SetDestination({8, 0, 5}));
  EXPECT_TRUE(RunUntil([&] { return Arrived(agent); }, 10.0f));
}

// One off the mesh joins the crowd where game code then puts it, and stays there.
TEST_F(NavMeshAgentTest, AnAgentPutOntoTheMeshJoinsWhereItWasPut) {
  // Declared outside the block so that it outlives the log capture.
  NavMeshAgent* agent;
  {
    engine::LogCapture quiet;  // the off-mesh warning
    agent = Spawn("Lost", {100, 0, 100});
    StepFrames(2);
  }
  ASSERT_FALSE(agent->isOnNavMesh());
  const Vector3 put{15, 0, -15};
  agent->transform()->SetPosition(put);
  // The agent is picked up on the next frame after its Transform moves, not by SetPosition itself.
  StepFrames(1);
  ASSERT_TRUE(agent->isOnNavMesh());
  StepFrames(30);
  EXPECT_LT(Vec3::Distance(agent->transform()->position(), put), 0.05f);
}

TEST_F(NavMeshAgentTest, ACrowdLargerThanItsFirstSizeGrows) {
  std::vector<NavMeshAgent*> agents;
  // Ten columns by eight rows: x runs from -15 to -1.5 and z from 6 to 16.5, as i / 10 is an
  // integer division.
  for (int i = 0; i < 80; ++i)
    agents.push_back(
        Spawn("Horde" + std::to_string(i), {-15.0f + 1.5f * (i % 10), 0, 6.0f + 1.5f * (i / 10)}));
  StepFrames(1);
  std::vector<float> startZ;
  for (auto* a : agents) {
    ASSERT_TRUE(a->isOnNavMesh()) << a->name();
    startZ.push_back(a->transform()->position().z);
    ASSERT_TRUE(a->SetDestination(a->transform()->position() + Vector3(0, 0, -14)));
  }
  AdvanceGameSeconds(3.0f);
  // The packed crowd slows itself down, so each agent need only gain 1.5 of its 14 units in three
  // seconds.
  for (std::size_t i = 0; i < agents.size(); ++i)
    EXPECT_LT(agents[i]->transform()->position().z, startZ[i] - 1.5f) << Describe(agents[i]);
  engine::LogCapture quiet;
  // A position that is not a number is refused like one off the mesh.
  EXPECT_FALSE(agents.back()->Warp({std::nanf(""), 0, 0}));
}

// The same frames give the same walk, to the bit.
TEST_F(NavMeshAgentTest, SameFramesGiveTheSameWalk) {
  // One run yields 960 samples, four positions for each of 240 frames, in a fixed order that lets
  // two runs be compared by index.
  auto run = [&] {
    std::vector<Vector3> out;
    std::vector<NavMeshAgent*> agents;
    for (int i = 0; i < 4; ++i)
      agents.push_back(
          Spawn(std::string(1, 'A').append(std::to_string(i)), {-9, 0, -3.0f + 2.0f * i}));
    StepFrames(1);
    // Starts at z -3, -1, 1 and 3 are paired with goals at 3, 1, -1 and -3, so the routes cross
    // and the agents have to deal with each other.
    for (int i = 0; i < 4; ++i)
      agents[i]->SetDestination({9, 0, 3.0f - 2.0f * i});
    for (int f = 0; f < 240; ++f) {
      StepFrames(1);
      for (auto* a : agents)
        out.push_back(a->transform()->position());
    }
    return out;
  };
  const std::vector<Vector3> first = run();
  // The second run needs the same starting state as the first, so the runtime is restarted and the
  // arena baked again before it.
  Restart();
  BakeArena();
  const std::vector<Vector3> second = run();
  // Equal sizes must hold before the loop, which indexes both lists by the length of the first.
  ASSERT_EQ(first.size(), second.size());
  for (std::size_t i = 0; i < first.size(); ++i)
    ASSERT_EQ(first[i], second[i]) << "sample " << i;
}

}  // namespace
}  // namespace navtest
