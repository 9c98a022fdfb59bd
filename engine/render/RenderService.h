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

  // The screen every camera projects to, from the frame's input (the window's size). Cameras
  // enabled later take it too; until it is set they keep their own.
  void SetScreenSize(int width, int height);
  bool hasScreenSize() const { return screenWidth_ > 0 && screenHeight_ > 0; }
  int screenWidth() const { return screenWidth_; }
  int screenHeight() const { return screenHeight_; }

  ActiveList<Camera> cameras;
  ActiveList<ParticleSystem> particleSystems;
  ActiveList<TrailRenderer> trails;
  ActiveList<LineRenderer> lines;

 private:
  int screenWidth_ = 0;
  int screenHeight_ = 0;
};

}  // namespace engine
