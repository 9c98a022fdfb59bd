#pragma once
// Decorative behaviours of levels and menus: flickering lights, bobbing objects, the locked
// cursor, and the progress bar with its percentage.
#include "engine/Engine.h"

namespace engine {
class Light;
class Image;
class Text;
}  // namespace engine

class Lightflicker : public engine::Behaviour {
  ENGINE_COMPONENT(Lightflicker, engine::Behaviour)

 public:
  float minFlickerIntensity = 0.5f;
  float maxFlickerIntensity = 2.5f;
  float randomintensity = 0.0f;
  engine::Ref<engine::Light> mylight;

  void Start() override;
  void Update() override;

 private:
  float startTime_ = 0.0f;
};

class ObjectMover : public engine::Behaviour {
  ENGINE_COMPONENT(ObjectMover, engine::Behaviour)

 public:
  engine::Vector3 mainDir{0, 0, 0}, secondaryDir{0, 0, 0};
  float range = 1.0f;
  float speed = 1.0f;
  engine::Vector3 startPos{0, 0, 0};

  void Start() override;
  void Update() override;

 private:
  float startTime_ = 0.0f;
};

// The desktop build's pointer: hidden, and held in the window while the level runs.
class CursorLockHide : public engine::Behaviour {
  ENGINE_COMPONENT(CursorLockHide, engine::Behaviour)

 public:
  static inline bool cursorVisible = true;
  static inline bool cursorLocked = false;
  void Start() override { cursorVisible = false; }
  void Update() override { cursorLocked = true; }
};

class fillbar : public engine::Behaviour {
  ENGINE_COMPONENT(fillbar, engine::Behaviour)

 public:
  engine::Ref<engine::Image> fillImg;
  engine::Ref<engine::Text> PercentageText;
  void SetFillBars(float levels, float totalLevels);
};
