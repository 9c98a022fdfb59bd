#pragma once
// Scene glue for the HUD's flourishes (the headshot banner, the streak and kill messages, the
// cash gain): each shows for a moment of game time and then switches itself off, as its
// animation would. The game reads their being shown: a second headshot is only counted once the
// banner has gone, and the streak ends when its message does.
#include "engine/Engine.h"

namespace content {

class TimedDisplay : public engine::Behaviour {
  ENGINE_COMPONENT(TimedDisplay, engine::Behaviour)

 public:
  float seconds = 1.0f;

  void OnEnable() override { StartCoroutine(HideLater()); }

 private:
  engine::Routine HideLater() {
    co_await engine::WaitForSeconds{seconds};
    gameObject()->SetActive(false);
  }
};

}  // namespace content
