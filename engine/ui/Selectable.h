#pragma once
// Base of the widgets a player operates. The target graphic (the Image on the same object
// unless set) is tinted by state: normal, highlighted, pressed, disabled.
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/render/Color.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"

namespace engine {

struct ColorBlock {
  Color normalColor = Color::white;
  Color highlightedColor{0.9607843f, 0.9607843f, 0.9607843f, 1.0f};
  Color pressedColor{0.7843137f, 0.7843137f, 0.7843137f, 1.0f};
  Color selectedColor{0.9607843f, 0.9607843f, 0.9607843f, 1.0f};
  Color disabledColor{0.7843137f, 0.7843137f, 0.7843137f, 0.5019608f};
  float colorMultiplier = 1.0f;
  float fadeDuration = 0.1f;
};

enum class SelectionState { Normal, Highlighted, Pressed, Selected, Disabled };

class Selectable : public Behaviour {
  ENGINE_COMPONENT(Selectable, Behaviour)

 public:
  bool interactable = true;
  ColorBlock colors;
  Ref<Graphic> targetGraphic;

  // Its own flag and every canvas group above it.
  bool IsInteractable() const;
  SelectionState currentSelectionState() const;
  // A pointer resting on the widget (the desktop driver reports it).
  void SetHighlighted(bool on) { highlighted_ = on; }
  // Shows the pressed tint until the next frame.
  void FlashPressed();
  // The graphic that gets tinted: targetGraphic, else a Graphic on the same object.
  Graphic* tintTarget() const;

  void OnEnable() override { ApplyTint(); }
  void Update() override;

 protected:
  void ApplyTint();

 private:
  bool highlighted_ = false;
  long pressedFrame_ = -1;
  // Every widget tints itself each frame: what it finds above and beside it is kept.
  mutable ui::GroupChain groups_;
  mutable Graphic* ownGraphic_ = nullptr;
  mutable std::uint64_t ownGraphicRevision_ = ~std::uint64_t{0};
};

}  // namespace engine
