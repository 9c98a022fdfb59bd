/*
 * Resolves anchors, pivot and size delta into pixels. rect() asks parentSize(), which asks the
 * parent's rect(), so sizes are worked out afresh up the tree until a root canvas or the default
 * screen ends the recursion.
 */
#include "engine/ui/RectTransform.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Canvas.h"

namespace engine {

Vector2 RectTransform::parentSize() const {
  if (Transform* p = transform()->parent())
    if (auto* prt = p->gameObject()->GetComponent<RectTransform>()) return prt->rect().size();
  if (auto* canvas = GetComponentInParent<Canvas>()) return canvas->screenPixels();
  return defaultScreenSize;
}

Rect RectTransform::rect() const {
  Vector2 size;
  const Canvas* canvas = GetComponent<Canvas>();
  const Transform* parent = transform()->parent();
  // A canvas nested under another is sized by its anchors like an ordinary widget.
  const bool rootCanvas =
      canvas && (!parent || !parent->gameObject()->GetComponentInParent<Canvas>());
  if (rootCanvas) {
    size = canvas->screenPixels();
  } else {
    const Vector2 ps = parentSize();
    // In an 800-wide parent, anchors 0 to 1 with a delta of -20 give a width of 780.
    size = ps * (anchorMax - anchorMin) + sizeDelta;
  }
  return {-pivot.x * size.x, -pivot.y * size.y, size.x, size.y};
}

Vector2 RectTransform::pivotInParent() const {
  const Vector2 ps = parentSize();
  const Vector2 anchorMinPx = ps * anchorMin;
  const Vector2 anchorMaxPx = ps * anchorMax;
  // The anchored position is measured from the point between the anchors that the pivot
  // selects.
  return anchorMinPx + (anchorMaxPx - anchorMinPx) * pivot + anchoredPosition;
}

// With the pivot centred, an inset of 10 takes 20 off the size and leaves 10 on each side.
void RectTransform::StretchToParent(float inset) {
  anchorMin = {0, 0};
  anchorMax = {1, 1};
  sizeDelta = {-2.0f * inset, -2.0f * inset};
  anchoredPosition = {0, 0};
  ignoreLayout = true;
}

void RectTransform::PlaceAt(const Vector2& anchor, const Vector2& size, const Vector2& position) {
  anchorMin = anchor;
  anchorMax = anchor;
  sizeDelta = size;
  anchoredPosition = position;
  ignoreLayout = true;
}

}  // namespace engine
