// Per-frame cost of the presentation side of a busy match: soldiers' animators with damped
// parameters and transitions, their sound sources, and a HUD full of widgets that re-tint
// every frame. Each measures one whole runtime frame.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "engine/Engine.h"
#include "engine/anim/Animator.h"
#include "engine/audio/AudioSource.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"

using namespace engine;

namespace {

// Times whole runtime ticks at a fixed 1/60 s step for three separate scenes: animated soldiers,
// sound emitters and a HUD. Scenes are built in a fresh Runtime outside the timed loop, so only
// Tick, plus one PlayOneShot in the audio case, is measured. Locomotion drives the Speed and Fire
// parameters that SoldierController's transitions read, so both must agree on those names. Its
// Update relies on the animator that Start finds, so an Animator has to sit on the same object.
class Locomotion : public Behaviour {
  ENGINE_COMPONENT(Locomotion, Behaviour)

 public:
  Animator* animator = nullptr;
  float phase = 0.0f;
  void Start() override { animator = GetComponent<Animator>(); }
  void Update() override {
    phase += Time::deltaTime();
    static constexpr Name kSpeed("Speed");
    static constexpr Name kFire("Fire");
    // The target flips with each whole second of phase: 0 during the first second, 1 during the
    // second. Damping over 0.1 s makes the value glide across the 0.5 thresholds of the Idle and
    // Run transitions instead of jumping.
    animator->SetFloat(kSpeed, (static_cast<int>(phase) % 2) ? 1.0f : 0.0f, 0.1f,
                       Time::deltaTime());
    if (Time::frameCount() % 30 == 0) animator->SetTrigger(kFire);
  }
};

std::shared_ptr<AnimatorController> SoldierController() {
  auto ctl = std::make_shared<AnimatorController>("Soldier");
  ctl->AddParameter("Speed", AnimatorControllerParameterType::Float);
  ctl->AddParameter("Fire", AnimatorControllerParameterType::Trigger);
  ctl->AddState("Idle", 2.0f);
  ctl->AddState("Run", 0.8f).Event(0.2f, "Footstep").Event(0.6f, "Footstep");
  ctl->AddState("Shoot", 0.3f, false);
  ctl->AddTransition("Idle", "Run").Greater("Speed", 0.5f);
  ctl->AddTransition("Run", "Idle").Less("Speed", 0.5f);
  ctl->AddAnyStateTransition("Shoot").If("Fire");
  // Shoot leads back only to Idle; a soldier still at speed returns to Run from there.
  ctl->AddTransition("Shoot", "Idle").ExitTime(1.0f);
  return ctl;
}

void BM_FrameWithAnimators(benchmark::State& state) {
  Runtime rt;
  auto ctl = SoldierController();
  for (int i = 0; i < state.range(0); ++i) {
    auto* go = GameObject::Create("Soldier" + std::to_string(i));
    go->AddComponent<Animator>()->runtimeAnimatorController = ctl;
    go->AddComponent<Locomotion>();
  }
  Log::SetMinimumLevel(LogLevel::Error);  // footsteps have no receiver here
  for (auto _ : state)
    rt.Tick(1.0f / 60.0f);
  Log::SetMinimumLevel(LogLevel::Info);
  state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_FrameWithAnimators)->Arg(10)->Arg(100);

void BM_FrameWithAudioSources(benchmark::State& state) {
  Runtime rt;
  auto loopClip = AudioClip::Create("ambience", 3.0f);
  auto shot = AudioClip::Create("shot", 0.25f);
  std::vector<AudioSource*> sources;
  for (int i = 0; i < state.range(0); ++i) {
    auto* s = GameObject::Create("Emitter")->AddComponent<AudioSource>();
    s->clip = loopClip;
    s->loop = true;
    s->Play();
    sources.push_back(s);
  }
  long frame = 0;
  for (auto _ : state) {
    // Round robin: with 100 emitters, frames 0 and 100 both go to the first one, which spreads the
    // shots over the looping sources.
    sources[static_cast<std::size_t>(frame++ % state.range(0))]->PlayOneShot(shot);
    rt.Tick(1.0f / 60.0f);
  }
  state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_FrameWithAudioSources)->Arg(100);

void BM_FrameWithHudWidgets(benchmark::State& state) {
  Runtime rt;
  auto* canvas = GameObject::Create("Canvas");
  canvas->AddComponent<Canvas>();
  for (int p = 0; p < 10; ++p) {
    auto* panel = GameObject::Create("Panel");
    panel->transform()->SetParent(canvas->transform());
    panel->AddComponent<CanvasGroup>();
    // Integer division: 200 gives 20 buttons in each of the 10 panels. Keep the argument a
    // multiple of ten, since the item count below uses it undivided.
    for (int b = 0; b < state.range(0) / 10; ++b) {
      auto* go = GameObject::Create("Button");
      go->transform()->SetParent(panel->transform());
      go->AddComponent<Image>();
      go->AddComponent<Button>();
    }
  }
  for (auto _ : state)
    rt.Tick(1.0f / 60.0f);
  state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_FrameWithHudWidgets)->Arg(200);

}  // namespace
