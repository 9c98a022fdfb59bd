/*
 * Works out a widget's selection state and writes the matching colour to its target graphic.
 * Update repeats this, so changes to flags or groups show without any notification.
 */
#include "engine/ui/Selectable.h"

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/ui/Canvas.h"

namespace engine {

bool Selectable::IsInteractable() const {
  if (!interactable) return false;
  // The refresh must come first, because the chain holds raw pointers that are valid only for the
  // current structure revision.
  groups_.Refresh(gameObject());
  return ui::GroupsAllowInteraction(groups_);
}

SelectionState Selectable::currentSelectionState() const {
  if (!IsInteractable()) return SelectionState::Disabled;
  // The press lasts while the frame counter still equals the stored frame; -1 means never pressed.
  // Disabled outranks it, and it outranks highlighted.
  if (pressedFrame_ >= 0 && pressedFrame_ >= Time::frameCount()) return SelectionState::Pressed;
  if (highlighted_) return SelectionState::Highlighted;
  return SelectionState::Normal;
}

void Selectable::FlashPressed() {
  pressedFrame_ = Time::frameCount();
  ApplyTint();
}

Graphic* Selectable::tintTarget() const {
  if (Graphic* g = targetGraphic.get()) return g;
  // A null result is kept as well, so a widget without a graphic is not searched again until the
  // structure changes.
  if (ownGraphicRevision_ != GameObject::structureRevision() ||
      (ownGraphic_ && ownGraphic_->destroyPending())) {
    ownGraphic_ = GetComponent<Graphic>();
    ownGraphicRevision_ = GameObject::structureRevision();
  }
  return ownGraphic_;
}

void Selectable::Update() {
  ApplyTint();
}

void Selectable::ApplyTint() {
  Graphic* g = tintTarget();
  if (!g) return;
  Color c = colors.normalColor;
  switch (currentSelectionState()) {
    case SelectionState::Normal:
      c = colors.normalColor;
      break;
    case SelectionState::Highlighted:
      c = colors.highlightedColor;
      break;
    case SelectionState::Pressed:
      c = colors.pressedColor;
      break;
    case SelectionState::Selected:
      c = colors.selectedColor;
      break;
    case SelectionState::Disabled:
      c = colors.disabledColor;
      break;
  }
  g->tint = c * colors.colorMultiplier;
}

}  // namespace engine
