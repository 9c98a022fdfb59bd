#pragma once
// A number that floats up from a hit and goes when its animation ends.
#include <string>

#include "engine/Engine.h"

namespace engine {
class Animator;
class Text;
}  // namespace engine

class FloatingText : public engine::Behaviour {
  ENGINE_COMPONENT(FloatingText, engine::Behaviour)

 public:
  engine::Ref<engine::Animator> animator;
  engine::Ref<engine::Text> damageText;

  static void DeclareOperations(engine::OperationBuilder<FloatingText>& ops);

  void OnEnable() override;
  void SetText(const std::string& text);
};
