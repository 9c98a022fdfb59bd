#pragma once
// The first-visit tutorial's marker: which stage the tutorial has reached. It lives across
// scene loads (the armory step is in another scene) until the tutorial is over.
#include "engine/Engine.h"

class MMTutorial : public engine::Behaviour {
  ENGINE_COMPONENT(MMTutorial, engine::Behaviour)

 public:
  static inline engine::Ref<MMTutorial> Instance;

  int sceneID = 0;

  static void DeclareOperations(engine::OperationBuilder<MMTutorial>& ops) {
    ops.Add("ToSetSceneID", &MMTutorial::ToSetSceneID);
  }

  void Awake() override;
  void ToSetSceneID(int id) { sceneID = id; }
};
