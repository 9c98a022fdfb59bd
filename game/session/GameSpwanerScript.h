#pragma once
// Switches an environment on and creates one copy of its game holder when enabled.
#include "engine/Engine.h"

class GameSpwanerScript : public engine::Behaviour {
  ENGINE_COMPONENT(GameSpwanerScript, engine::Behaviour)

 public:
  engine::Prefab gameHolder;
  engine::Ref<engine::GameObject> Env;
  engine::Ref<engine::GameObject> spawned;

  void OnEnable() override {
    if (engine::GameObject* env = Env.get()) env->SetActive(true);
    if (gameHolder) spawned = engine::Instantiate(gameHolder);
  }
};
