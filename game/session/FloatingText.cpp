/*
 * Shows text on an animated object and schedules its removal after the length of the animation
 * state current when it is enabled.
 */
#include "game/session/FloatingText.h"

#include "engine/anim/Animator.h"
#include "engine/ui/Text.h"

using namespace engine;

void FloatingText::DeclareOperations(OperationBuilder<FloatingText>& ops) {
  ops.Add("SetText", &FloatingText::SetText);
}

void FloatingText::OnEnable() {
  Animator* a = animator.get();
  const float length = a ? a->GetCurrentAnimatorStateInfo(0).length : 0.0f;
  Object::Destroy(gameObject(), length);
  // The label is taken from the animator's object, so call SetText after OnEnable.
  if (a) damageText = a->gameObject()->GetComponent<Text>();
}

void FloatingText::SetText(const std::string& text) {
  if (Text* t = damageText.get()) t->text = text;
}
