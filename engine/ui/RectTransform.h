#pragma once
// Layout of a widget inside its parent's rectangle: anchors (fractions of the parent), a pivot,
// a size delta and an anchored position, in canvas pixels. It sits beside the object's
// Transform; the hierarchy is the Transform's.
#include "engine/core/Component.h"
#include "engine/math/Math.h"

namespace engine {

struct Rect {
  float x = 0.0f;
  float y = 0.0f;
  float width = 0.0f;
  float height = 0.0f;

  float xMin() const { return x; }
  float yMin() const { return y; }
  float xMax() const { return x + width; }
  float yMax() const { return y + height; }
  Vector2 size() const { return {width, height}; }
  Vector2 center() const { return {x + width * 0.5f, y + height * 0.5f}; }
  bool Contains(const Vector2& p) const {
    return p.x >= x && p.x <= x + width && p.y >= y && p.y <= y + height;
  }
  friend bool operator==(const Rect&, const Rect&) = default;
};

class RectTransform : public Component {
  ENGINE_COMPONENT(RectTransform, Component)

 public:
  Vector2 anchorMin{0.5f, 0.5f};
  Vector2 anchorMax{0.5f, 0.5f};
  Vector2 pivot{0.5f, 0.5f};
  Vector2 sizeDelta{100.0f, 100.0f};
  Vector2 anchoredPosition{0.0f, 0.0f};
  // Placed by hand: the column that siblings left at the centre stack in (UiLayout) leaves it
  // where its anchors put it. PlaceAt and StretchToParent set it.
  bool ignoreLayout = false;

  // The rectangle relative to the pivot. A root canvas spans its canvas's pixel size.
  Rect rect() const;
  // Size of the parent's rectangle (the screen for a widget with no laid-out parent).
  Vector2 parentSize() const;
  // Where the pivot sits, measured from the parent rectangle's lower-left corner.
  Vector2 pivotInParent() const;

  // Stretches to fill the parent with the given inset on every side.
  void StretchToParent(float inset = 0.0f);
  // Fixed size at an anchor point (both anchors at `anchor`).
  void PlaceAt(const Vector2& anchor, const Vector2& size, const Vector2& position = {0, 0});

  // The screen the root canvases fill until a window reports its own.
  static inline Vector2 defaultScreenSize{1920.0f, 1080.0f};
};

}  // namespace engine
