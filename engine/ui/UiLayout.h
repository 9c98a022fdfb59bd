#pragma once
// Where every shown widget lies on the screen this frame: one pass over the shown canvases
// (by sorting order, then hierarchy) that turns RectTransforms into screen rectangles. The
// window draws from it and hit-tests clicks against it, so a click lands on what was drawn.
// It only reads the game: it is built between frames and changes nothing.
//
// Placement follows the RectTransform (anchors, pivot, size, offset) inside the parent's
// rectangle, in the canvas's reference units scaled to the screen. Two kinds of children are
// placed by their parent instead:
//   - the children of a HorizontalLayoutGroup sit side by side in centred rows that wrap;
//   - siblings left at the default placement (anchors, pivot and offset at the centre, not
//     marked ignoreLayout) do not pile onto one point: two or more stack in a centred column.
#include <string>
#include <vector>

#include "engine/ui/RectTransform.h"

namespace engine {

class Canvas;
class GameObject;
class Runtime;
class Selectable;

class UiLayout {
 public:
  struct Node {
    GameObject* go = nullptr;
    Rect rect;  // screen pixels, origin at the top left
    Rect clip;  // what a scroll view above lets show
    float alpha = 1.0f;
    float scale = 1.0f;  // screen pixels per canvas unit
    int parent = -1;     // index of the parent's node (-1 under no laid-out parent)
    int canvas = 0;      // index of the root canvas it belongs to, in draw order
    bool menu = false;   // under a screen of a menu (not the HUD)
  };

  // Object paths left out with everything under them (touch controls where a mouse stands in).
  std::vector<std::string> hidden;

  // Lays out every enabled root canvas for a screen of `screen` pixels.
  void Build(const Runtime& runtime, const Vector2& screen);

  // In draw order: back to front.
  const std::vector<Node>& nodes() const { return nodes_; }
  const Node* Find(const GameObject* go) const;

  // What a touch at the point (screen pixels, top left origin) reaches: the topmost widget that
  // takes touches there, and the Selectable it operates (itself or the nearest one above it;
  // null when the touch lands on something that only blocks, such as a panel's background).
  struct Hit {
    const Node* node = nullptr;
    Selectable* widget = nullptr;
  };
  Hit HitTest(const Vector2& point) const;

  // One line per laid-out object (path and screen rectangle), for a failing test to print.
  std::string Describe() const;

  // A menu screen with something to operate is shown (the pointer should stay free).
  bool menuShown() const { return menuShown_; }

  // Screen pixels per canvas unit for a canvas on a screen of this size: the reference
  // resolution fitted between matching the width and the height.
  static float ScaleFor(const Canvas& canvas, const Vector2& screen);
  // A text's size in canvas units, estimated from its font size (no font is at hand here).
  static Vector2 EstimateTextSize(const std::string& text, int fontSize, float lineSpacing = 1.0f);

 private:
  struct Frame {
    Rect units;  // the node's rectangle in canvas units, origin at the lower left
    int node = -1;
    bool menu = false;
  };
  void Visit(GameObject* go, const Rect& units, const Frame& parent, int depth);
  Vector2 Preferred(const GameObject* go, float available) const;
  bool Skipped(const GameObject* go) const;

  std::vector<Node> nodes_;
  std::vector<const Canvas*> canvases_;
  Rect clip_;
  float scale_ = 1.0f;
  float height_ = 0.0f;  // the current canvas's height in units
  int canvas_ = 0;
  bool menuShown_ = false;
};

}  // namespace engine
