#pragma once
// Sits on the kill-streak message: the streak lasts as long as the message shows, and ends when
// its display switches it off.
#include "engine/Engine.h"
#include "game/session/GameManagerScript.h"

class DoubleKillTMHandler : public engine::Behaviour {
  ENGINE_COMPONENT(DoubleKillTMHandler, engine::Behaviour)

 public:
  void OnDisable() override {
    if (GameManagerScript* session = GameManagerScript::Instance.get()) session->killCount_ = 0;
  }
};
