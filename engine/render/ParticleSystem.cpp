/*
 * Runs an emitter in steps of Simulate, which moves and removes live particles before it emits, so
 * new ones first move in the next step. emitting_ tells whether Simulate creates particles,
 * playing_ lasts until the remaining ones are gone, and paused_ freezes both. Play, Stop, Pause
 * and Emit change these flags, and Simulate ends them when the work runs out.
 */
#include "engine/render/ParticleSystem.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/render/RenderService.h"

namespace engine {

namespace {
const Vector3 kGravity{0.0f, -9.81f, 0.0f};
}

void ParticleSystem::OnEnable() {
  Runtime::Current().Service<RenderService>().particleSystems.Add(this);
  if (playOnAwake) Play();
}

void ParticleSystem::OnDisable() {
  // Also resets the paused flag; otherwise Play on the next enable would merely resume and not
  // start a new cycle.
  Stop(true);
  Runtime::Current().Service<RenderService>().particleSystems.Remove(this);
}

void ParticleSystem::Play() {
  if (paused_) {
    paused_ = false;
    return;
  }
  // A stopped system whose particles still live gets past this check: its cycle restarts and those
  // particles stay.
  if (playing_ && emitting_) return;
  playing_ = true;
  emitting_ = true;
  time_ = 0.0f;
  emitCarry_ = 0.0;
  delayLeft_ = std::max(0.0f, startDelay);
}

void ParticleSystem::Stop(bool clear) {
  emitting_ = false;
  paused_ = false;
  if (clear) particles_.clear();
  if (particles_.empty()) playing_ = false;
}

void ParticleSystem::Pause() {
  // An idle system ignores the pause, or the next Play would only lift it and start nothing.
  if (playing_ || !particles_.empty()) paused_ = true;
}

void ParticleSystem::Emit(int count) {
  if (count <= 0) return;
  if (startLifetime <= 0.0f) {
    Log::Warning("ParticleSystem on '", name(), "': startLifetime ", startLifetime,
                 " gives particles no life; nothing emitted");
    return;
  }
  // With 995 of 1000 alive, a count of 10 emits 5. Lowering maxParticles below the live count
  // makes room negative, and nothing is emitted.
  const int room = std::max(0, maxParticles) - particleCount();
  const int n = std::min(count, room);
  if (n <= 0) return;
  const Vector3 origin = transform()->position();
  const Vector3 velocity = transform()->forward() * startSpeed;
  for (int i = 0; i < n; ++i) {
    Particle p;
    p.position = origin;
    p.velocity = velocity;
    p.remainingLifetime = startLifetime;
    p.startLifetime = startLifetime;
    p.size = startSize;
    p.color = startColor;
    particles_.push_back(p);
  }
  // Emit() on a stopped system still shows the particles, so it counts as playing until
  // they are gone.
  playing_ = true;
}

void ParticleSystem::Simulate(float dt) {
  if (paused_ || dt <= 0.0f) return;
  const Vector3 gravity = kGravity * gravityModifier;
  for (Particle& p : particles_) {
    p.remainingLifetime -= dt;
    p.velocity += gravity * dt;
    p.position += p.velocity * dt;
  }
  // A particle whose life ends within a hair of this frame counts as dead: accumulated float
  // steps should not keep it for one extra frame.
  std::erase_if(particles_, [](const Particle& p) { return p.remainingLifetime <= 1e-5f; });

  if (emitting_) {
    float t = dt;
    if (delayLeft_ > 0.0f) {
      // The delay uses up only its part of the step: with 0.1 s left and a step of 0.16, emission
      // gets 0.06.
      const float used = std::min(delayLeft_, t);
      delayLeft_ -= used;
      t -= used;
    }
    if (t > 0.0f) {
      const float cycle = std::max(duration, 0.001f);
      float active = t;
      // A one-shot system emits only up to its end: at 4.9 of 5 s, a step of 0.25 counts as 0.1.
      if (!loop) active = std::max(0.0f, std::min(t, cycle - time_));
      time_ += t;
      if (loop) {
        time_ = std::fmod(time_, cycle);
      } else if (time_ >= cycle - 1e-5f) {
        time_ = cycle;
        emitting_ = false;
      }
      // Fractions carry over between steps: at rate 10 and steps of 0.016 the sum reaches 1.12 on
      // the seventh, which emits one and keeps 0.12.
      emitCarry_ += static_cast<double>(std::max(0.0f, emissionRate)) * active;
      const int n = static_cast<int>(std::floor(emitCarry_ + 1e-6));
      if (n > 0) {
        // Taken off before Emit applies the cap, so particles there is no room for are dropped,
        // not saved up for a later burst.
        emitCarry_ -= n;
        Emit(n);
      }
    }
  }
  if (!emitting_ && particles_.empty()) playing_ = false;
}

}  // namespace engine
