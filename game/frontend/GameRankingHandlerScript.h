#pragma once
// A list filled with placeholder rows when it starts (what a ranking shows before its data).
#include "engine/Engine.h"

namespace engine {
class ScrollRect;
}

class GameRankingHandlerScript : public engine::Behaviour {
  ENGINE_COMPONENT(GameRankingHandlerScript, engine::Behaviour)

 public:
  int count = 100;
  engine::Prefab rowTemplate;
  engine::Ref<engine::Transform> content;
  engine::Ref<engine::ScrollRect> scrollRect;

  void Start() override;
};
