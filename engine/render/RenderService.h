#pragma once
// The render data's per-frame work: particle simulation after Update (scaled time unless a
// system asks for real time), trails after LateUpdate so they follow where objects ended up,
// the list of enabled cameras behind Camera::main(), and the enabled lines (tracers among them)
// for whoever reads them without searching the scene.
#include "engine/core/ActiveList.h"
#include "engine/core/Runtime.h"

namespace engine {

class Camera;
class LineRenderer;
class ParticleSystem;
class TrailRenderer;

class RenderService : public RuntimeService {
 public:
  void AfterUpdate(float deltaTime) override;
  void AfterLateUpdate(float deltaTime) override;
  int serviceOrder() const override { return 30; }

  ActiveList<Camera> cameras;
  ActiveList<ParticleSystem> particleSystems;
  ActiveList<TrailRenderer> trails;
  ActiveList<LineRenderer> lines;
};

}  // namespace engine
