#pragma once
// Writes the player's name into a set of texts when it starts.
#include <vector>

#include "engine/Engine.h"

namespace engine {
class Text;
}

class getplayerInfo : public engine::Behaviour {
  ENGINE_COMPONENT(getplayerInfo, engine::Behaviour)

 public:
  std::vector<engine::Ref<engine::Text>> Name;
  void Start() override;
};
