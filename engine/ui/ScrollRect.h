#pragma once
// A scrolling list (levels, shop items). Positions are normalized: (0, 0) is the bottom left
// of the content, vertical 1 the top. The content's anchored position follows when a content
// and a viewport are set.
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/core/SetterField.h"
#include "engine/math/Math.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UIEvent.h"

namespace engine {

class ScrollRect : public Behaviour {
  ENGINE_COMPONENT(ScrollRect, Behaviour)

 public:
  Ref<RectTransform> content;
  Ref<RectTransform> viewport;
  bool horizontal = true;
  bool vertical = true;
  UIEvent<Vector2> onValueChanged;

  Vector2 GetNormalizedPosition() const { return position_; }
  void SetNormalizedPosition(Vector2 p);  // each axis clamped to 0..1
  float GetHorizontal() const { return position_.x; }
  void SetHorizontal(float x) { SetNormalizedPosition({x, position_.y}); }
  float GetVertical() const { return position_.y; }
  void SetVertical(float y) { SetNormalizedPosition({position_.x, y}); }

  SetterField<ScrollRect, Vector2, &ScrollRect::GetNormalizedPosition,
              &ScrollRect::SetNormalizedPosition>
      normalizedPosition{this};
  SetterField<ScrollRect, float, &ScrollRect::GetHorizontal, &ScrollRect::SetHorizontal>
      horizontalNormalizedPosition{this};
  SetterField<ScrollRect, float, &ScrollRect::GetVertical, &ScrollRect::SetVertical>
      verticalNormalizedPosition{this};

 private:
  void MoveContent();
  Vector2 position_{0.0f, 1.0f};
};

}  // namespace engine
