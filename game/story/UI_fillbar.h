#pragma once
// The story level's objective widgets: the defuse and capture bars that fill while the player
// stands in the zone, and the bomb countdown panel.
#include <vector>

#include "engine/Engine.h"

class UI_fillbar : public engine::Behaviour {
  ENGINE_COMPONENT(UI_fillbar, engine::Behaviour)

 public:
  static inline engine::Ref<UI_fillbar> instance;

  // By index: 0 defuse bar, 2 capture bar, 3 bomb countdown panel (child 1 its text). Each
  // bar's child 0 is its fill image.
  static constexpr int kDefuseBar = 0;
  static constexpr int kCaptureBar = 2;
  static constexpr int kCountdown = 3;

  std::vector<engine::Ref<engine::GameObject>> tasks;
  engine::Ref<engine::GameObject> CurrentThing;
  float fillamount = 0.0f;
  float fillspeed = 0.5f;

  void Awake() override { instance = this; }

  void SetUI(int type, float time, bool show);
  void ShowUI();
  // The entry of `tasks`, or null (with a log line) for one the scene does not have.
  engine::GameObject* Task(int index) const;

 private:
  engine::Routine Fill();
};
