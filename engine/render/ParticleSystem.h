#pragma once
// Particles as data: each lives for startLifetime seconds, moving at its start velocity under
// gravity. Deterministic (no random spread) so tests and replays see the same counts.
//
// isPlaying stays true after Stop() (or after a one-shot system's duration) until the last
// particle has died, the way effects code expects when it waits for an explosion to finish
// before recycling it; Stop(true) clears at once.
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/math/Math.h"
#include "engine/render/Color.h"
#include "engine/render/Material.h"

namespace engine {

struct Particle {
  Vector3 position{0, 0, 0};
  Vector3 velocity{0, 0, 0};
  float remainingLifetime = 0.0f;
  float startLifetime = 0.0f;
  float size = 1.0f;
  Color color = Color::white;
};

class ParticleSystem : public Behaviour {
  ENGINE_COMPONENT(ParticleSystem, Behaviour)

 public:
  float duration = 5.0f;
  bool loop = true;
  bool playOnAwake = true;
  float startDelay = 0.0f;
  float startLifetime = 5.0f;
  float startSpeed = 5.0f;
  float startSize = 1.0f;
  Color startColor = Color::white;
  float gravityModifier = 0.0f;
  int maxParticles = 1000;
  // Particles per second while emitting; 0 for burst-only systems driven by Emit().
  float emissionRate = 10.0f;
  bool useUnscaledTime = false;
  Material material;

  void Play();
  // Emission ends; live particles finish their lives unless `clear` is set.
  void Stop(bool clear = false);
  void Pause();
  void Clear() { particles_.clear(); }
  // Spawns n particles at once at the object's position, moving along its forward.
  void Emit(int count);
  // Advances the system by dt seconds (the render service calls it each frame).
  void Simulate(float dt);

  bool isPlaying() const { return playing_ && !paused_; }
  bool isPaused() const { return paused_; }
  bool isEmitting() const { return playing_ && emitting_ && !paused_; }
  bool isStopped() const { return !playing_ && !paused_ && particles_.empty(); }
  int particleCount() const { return static_cast<int>(particles_.size()); }
  // Seconds into the current cycle of `duration`.
  float time() const { return time_; }
  const std::vector<Particle>& particles() const { return particles_; }

  void OnEnable() override;
  void OnDisable() override;

 private:
  std::vector<Particle> particles_;
  float time_ = 0.0f;
  float delayLeft_ = 0.0f;
  double emitCarry_ = 0.0;
  bool playing_ = false;
  bool emitting_ = false;
  bool paused_ = false;
};

}  // namespace engine
