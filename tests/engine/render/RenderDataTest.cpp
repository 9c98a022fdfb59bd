// Render data: the main camera, projections, particle lifetimes, lines and trails.
#include <vector>

#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/RenderService.h"
#include "engine/render/TrailRenderer.h"
#include "tests/support/EngineTest.h"

using namespace engine;

namespace {

// Checks the data that render components hold, without drawing or comparing pixels. The tests
// build objects in the fixture's runtime, change their state, advance frames or game time, and
// read back positions, counts and lists. Much depends on when components join or leave those
// lists: enabling, disabling and destroying them decides which camera is the main one and which
// lines others see.
class RenderDataTest : public enginetest::EngineTest {
 protected:
  Camera* MakeCamera(const char* name, const char* tag = "MainCamera") {
    auto* go = GameObject::Create(name);
    go->tag = tag;
    return go->AddComponent<Camera>();
  }
  ParticleSystem* MakeParticles(float lifetime, float rate, bool loop = true) {
    auto* ps = GameObject::Create("Smoke")->AddComponent<ParticleSystem>();
    // A new system starts playing by itself, so it is stopped and cleared before its settings
    // change; no particle made with the defaults is left to upset the counts.
    ps->Stop(true);
    ps->startLifetime = lifetime;
    ps->emissionRate = rate;
    ps->loop = loop;
    return ps;
  }
};

TEST_F(RenderDataTest, MainCameraIsTheFirstEnabledOneTaggedMainCamera) {
  EXPECT_EQ(Camera::main(), nullptr);
  Camera* minimap = MakeCamera("Minimap", "Untagged");
  EXPECT_EQ(Camera::main(), nullptr);
  Camera* first = MakeCamera("PlayerCamera");
  Camera* second = MakeCamera("DeathCamera");
  EXPECT_EQ(Camera::main(), first);
  EXPECT_FLOAT_EQ(first->fieldOfView, 60.0f);
  EXPECT_FLOAT_EQ(first->nearClipPlane, 0.3f);
  EXPECT_FLOAT_EQ(first->farClipPlane, 1000.0f);
  first->enabled = false;
  EXPECT_EQ(Camera::main(), second);
  first->enabled = true;  // re-enabled: now behind the one that stayed on
  EXPECT_EQ(Camera::main(), second);
  Object::Destroy(second->gameObject());
  // Checked before any frame has run: a destroyed camera stops being the main one at once, not at
  // the end of the frame.
  EXPECT_EQ(Camera::main(), first);
  StepFrames(1);
  EXPECT_EQ(Camera::main(), first);
  minimap->depth = -1;
  // The list takes in every enabled camera, whatever its tag, so the minimap appears here although
  // it can never be the main one.
  EXPECT_EQ(Camera::allCameras(), (std::vector<Camera*>{minimap, first}));
}

TEST_F(RenderDataTest, ScreenPointsRoundTripThroughTheCamera) {
  Camera* cam = MakeCamera("Cam");
  cam->transform()->SetPosition({0, 2, -10});
  // The point lies straight ahead, so it lands in the middle of a 1920 by 1080 screen. Its z is
  // the distance in world units: from -10 to 0 is 10.
  const Vector3 centre = cam->WorldToScreenPoint({0, 2, 0});
  EXPECT_NEAR(centre.x, 960.0f, 1e-3f);
  EXPECT_NEAR(centre.y, 540.0f, 1e-3f);
  EXPECT_NEAR(centre.z, 10.0f, 1e-4f);
  // Right and up in the world are right and up on screen.
  const Vector3 upRight = cam->WorldToScreenPoint({1, 3, 0});
  EXPECT_GT(upRight.x, 960.0f);
  EXPECT_GT(upRight.y, 540.0f);
  // Turned on two axes, so that a mixed-up axis or sign would show in the round trip.
  cam->transform()->SetEulerAngles({10, 30, 0});
  for (Vector3 p : {Vector3{3, 1, 5}, Vector3{-4, 6, 20}}) {
    // The way back needs the z that WorldToScreenPoint returned; x and y alone give only a
    // direction.
    const Vector3 back = cam->ScreenToWorldPoint(cam->WorldToScreenPoint(p));
    EXPECT_NEAR(Vec3::Distance(back, p), 0.0f, 1e-3f);
  }
  EXPECT_NEAR(Vec3::Distance(cam->ScreenPointToDirection({960, 540}), cam->transform()->forward()),
              0.0f, 1e-4f);
  cam->orthographic = true;
  const Vector3 ortho = cam->ScreenToWorldPoint(cam->WorldToScreenPoint({2, 2, 2}));
  EXPECT_NEAR(Vec3::Distance(ortho, {2, 2, 2}), 0.0f, 1e-3f);
}

TEST_F(RenderDataTest, EmittedParticlesLiveForTheirLifetime) {
  // A rate of zero leaves Emit as the only source of particles.
  ParticleSystem* ps = MakeParticles(0.5f, 0.0f);
  ps->transform()->SetPosition({1, 2, 3});
  ps->startSpeed = 2.0f;
  ps->Emit(5);
  EXPECT_EQ(ps->particleCount(), 5);
  // Nobody called Play: live particles are enough for the system to count as playing.
  EXPECT_TRUE(ps->isPlaying());
  // Stops two frames short of the lifetime, and the next step goes one frame past it, so rounding
  // in the summed time cannot decide the result.
  AdvanceGameSeconds(0.5f - 2 * frameSeconds);
  EXPECT_EQ(ps->particleCount(), 5);
  // Particles move along z at the start speed: from 3, at 2 units a second, for the time elapsed.
  EXPECT_NEAR(ps->particles()[0].position.z, 3.0f + 2.0f * (0.5f - 2 * frameSeconds), 1e-3f);
  AdvanceGameSeconds(3 * frameSeconds);
  EXPECT_EQ(ps->particleCount(), 0);
  EXPECT_FALSE(ps->isPlaying());
  ps->maxParticles = 3;
  ps->Emit(10);
  // Ten are asked for, but maxParticles cuts the total to three.
  EXPECT_EQ(ps->particleCount(), 3);
}

TEST_F(RenderDataTest, EmissionRateFillsUpAndAOneShotSystemWindsDown) {
  ParticleSystem* ps = MakeParticles(1.0f, 20.0f);
  ps->Play();
  // Three lifetimes, long enough for births and deaths to balance: 20 a second living 1 second
  // gives 20, give or take one at a frame's edge.
  AdvanceGameSeconds(3.0f);
  EXPECT_NEAR(ps->particleCount(), 20, 1);  // a steady state of rate x lifetime
  EXPECT_TRUE(ps->isEmitting());
  ps->Stop();
  EXPECT_TRUE(ps->isPlaying());  // until the last particle dies
  AdvanceGameSeconds(1.1f);
  EXPECT_FALSE(ps->isPlaying());
  EXPECT_TRUE(ps->isStopped());

  ParticleSystem* burst = MakeParticles(0.5f, 10.0f, false);
  burst->duration = 1.0f;
  burst->Play();
  // Emission ends at 1.0 s, but particles born just before that live until about 1.5 s. At 1.2 s
  // some are left; at 1.7 s none are.
  AdvanceGameSeconds(1.2f);
  EXPECT_FALSE(burst->isEmitting());
  EXPECT_TRUE(burst->isPlaying());
  AdvanceGameSeconds(0.5f);
  EXPECT_FALSE(burst->isPlaying());

  ParticleSystem* frozen = MakeParticles(1.0f, 10.0f);
  frozen->Play();
  AdvanceGameSeconds(0.5f);
  const int n = frozen->particleCount();
  Time::SetTimeScale(0.0f);
  // Two real seconds are twice the lifetime, yet with a time scale of zero nothing ages and
  // nothing is emitted.
  AdvanceRealSeconds(2.0f);
  EXPECT_EQ(frozen->particleCount(), n);
  // With true, the particles go at once; the plain Stop above let them live out their time.
  frozen->Stop(true);
  EXPECT_EQ(frozen->particleCount(), 0);
  EXPECT_FALSE(frozen->isPlaying());
}

TEST_F(RenderDataTest, PlayOnAwakeStartsAndDisablingClears) {
  auto* go = GameObject::Create("Muzzle");
  auto* ps = go->AddComponent<ParticleSystem>();
  EXPECT_TRUE(ps->isPlaying());
  AdvanceGameSeconds(0.5f);
  EXPECT_GT(ps->particleCount(), 0);
  // Takes effect without a frame in between, so a disabled effect leaves no particles behind.
  go->SetActive(false);
  EXPECT_EQ(ps->particleCount(), 0);
  EXPECT_FALSE(ps->isPlaying());
}

TEST_F(RenderDataTest, LineRendererPointsAndBadIndices) {
  auto* line = GameObject::Create("Tracer")->AddComponent<LineRenderer>();
  line->positionCount = 2;
  line->SetPosition(0, {0, 1, 0});
  line->SetPosition(1, {0, 1, 50});
  EXPECT_EQ(line->GetPosition(1), Vector3(0, 1, 50));
  line->SetPositions({{0, 0, 0}, {1, 0, 0}, {2, 0, 0}});
  EXPECT_EQ(line->positionCount, 3);
  // Catches the three mistakes that follow, one warning each: index 3 where 0 to 2 are valid,
  // index -1, and a negative count.
  LogCapture log;
  line->SetPosition(3, {9, 9, 9});
  EXPECT_EQ(line->GetPosition(-1), Vec3::zero);
  line->positionCount = -4;
  // A negative count becomes zero instead of being stored.
  EXPECT_EQ(line->positionCount, 0);
  EXPECT_EQ(log.Count(LogLevel::Warning), 3);
}

// Readers walk the enabled lines without searching the scene (the autopilot watches tracers):
// the list must follow activation and destruction, or it would hand out dead pointers.
TEST_F(RenderDataTest, EnabledLinesAreListedUntilTheyAreDisabledOrGone) {
  // Held by reference, so the checks below see the list as it changes.
  const auto& lines = rt().Service<RenderService>().lines;
  auto* a = GameObject::Create("TracerA")->AddComponent<LineRenderer>();
  auto* b = GameObject::Create("TracerB")->AddComponent<LineRenderer>();
  EXPECT_EQ(lines.items(), (std::vector<LineRenderer*>{a, b}));
  // One line goes through its object and the other through its own switch; both ways have to take
  // it off the list.
  a->gameObject()->SetActive(false);
  b->enabled = false;
  EXPECT_TRUE(lines.items().empty());
  a->gameObject()->SetActive(true);
  b->enabled = true;
  EXPECT_EQ(lines.items(), (std::vector<LineRenderer*>{a, b}));
  Object::Destroy(a->gameObject());
  // The destroyed line is checked after a frame, unlike the disabled ones, which leave the list at
  // once.
  StepFrames(1);
  EXPECT_EQ(lines.items(), (std::vector<LineRenderer*>{b}));
}

TEST_F(RenderDataTest, TrailKeepsTheRecentPathOnly) {
  auto* go = GameObject::Create("Rocket");
  auto* trail = go->AddComponent<TrailRenderer>();
  trail->time = 0.5f;
  for (int i = 0; i < 60; ++i) {
    // Moves before the frame runs, so the trail records the new position in that same frame.
    go->transform()->Translate({0, 0, 1}, Transform::Space::World);
    StepFrames(1);
  }
  // Half a second of frames, each a metre apart, ending where the rocket is.
  EXPECT_NEAR(trail->positionCount(), 30, 1);
  // Points run from oldest to newest, so the last index is the current position.
  EXPECT_EQ(trail->GetPosition(trail->positionCount() - 1), go->transform()->position());
}

TEST_F(RenderDataTest, PrimitiveVisualsAndLightsAreConfigurableData) {
  GameObject* crate = CreatePrimitiveVisual(PrimitiveType::Cube, "Crate", {1, 0, 2}, Color::yellow);
  auto* r = crate->GetComponent<MeshRenderer>();
  ASSERT_NE(r, nullptr);
  EXPECT_EQ(r->material.color, Color::yellow);
  EXPECT_STREQ(PrimitiveTypeName(r->mesh), "Cube");
  Material copy = r->material;
  copy.color = Color::red;
  EXPECT_EQ(r->material.color, Color::yellow);  // materials are values
  auto* sun = GameObject::Create("Sun")->AddComponent<Light>();
  sun->type = LightType::Directional;
  EXPECT_FLOAT_EQ(sun->intensity, 1.0f);
  // Alpha stays 1 because both ends are opaque; only the colour channels meet halfway.
  EXPECT_EQ(Color::Lerp(Color::black, Color::white, 0.5f), Color(0.5f, 0.5f, 0.5f, 1.0f));
}

}  // namespace
