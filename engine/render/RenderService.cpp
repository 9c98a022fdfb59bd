/*
 * Steps the listed particle systems and trails in the frame hooks, and hands the screen size to
 * the cameras.
 */
#include "engine/render/RenderService.h"

#include "engine/core/Time.h"
#include "engine/render/Camera.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/TrailRenderer.h"

namespace engine {

void RenderService::AfterUpdate(float deltaTime) {
  const float unscaled = Time::unscaledDeltaTime();
  particleSystems.ForEach(
      [&](ParticleSystem* ps) { ps->Simulate(ps->useUnscaledTime ? unscaled : deltaTime); });
}

void RenderService::AfterLateUpdate(float /*deltaTime*/) {
  // Read once, so points recorded in the same frame share one birth time.
  const double now = Time::timeAsDouble();
  trails.ForEach([&](TrailRenderer* t) { t->Sample(now); });
}

void RenderService::SetScreenSize(int width, int height) {
  // An unusable size is ignored and the last good one stays, for listed cameras and later ones.
  if (width <= 0 || height <= 0) return;
  screenWidth_ = width;
  screenHeight_ = height;
  for (Camera* c : cameras.items()) {
    if (!c) continue;
    c->pixelWidth = width;
    c->pixelHeight = height;
  }
}

}  // namespace engine
