#pragma once
// The game's widgets drawn with Dear ImGui over the level. Our screens mostly leave their widgets
// at the default centred rectangle, so the overlay does not place by RectTransform: each shown
// top-level screen of a canvas becomes a window that flows its texts, images, buttons, sliders
// and toggles in hierarchy order, and the always-on pieces (a panel named like "HUD", or loose
// widgets right under the canvas) share a compact strip along the top of the screen.
//
// A press on a drawn widget goes through UIAutomation by the widget's path, the very path a
// scripted click takes, so what a person cannot reach there cannot be clicked here either (a
// widget whose path a twin shares gets the same checks, then is pressed itself).
#include <functional>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/ui/RectTransform.h"

struct ImFont;

namespace engine {

class DesktopInputDriver;
class GameObject;
class Runtime;

class UiOverlay {
 public:
  ImFont* titleFont = nullptr;  // for big texts (titles); null: the normal font, scaled
  // Object paths the overlay leaves out (the touch controls, on a desktop).
  std::vector<std::string> hidden;
  // Where the presses go: the overlay never changes the game while it draws.
  DesktopInputDriver* input = nullptr;

  // Between ImGui::NewFrame and ImGui::Render: draws every enabled root canvas by sorting order.
  void Build(Runtime& runtime, float width, float height);

  // The last Build showed a screen with buttons, sliders or toggles on it.
  bool menuShown() const { return menuShown_; }
  // Where each drawn widget ended up (window pixels, origin top left).
  const std::unordered_map<const GameObject*, Rect>& drawnRects() const { return rects_; }

 private:
  struct Flow;
  void DrawPiece(Flow& flow, GameObject* go);
  // Draws the object's own widget; true when that widget also stands for its children (a
  // button's label, a slider's parts).
  bool DrawWidget(Flow& flow, GameObject* go);
  void Record(const GameObject* go);
  void Queue(std::function<void()> press);
  bool Hidden(const GameObject* go) const;

  bool menuShown_ = false;
  std::unordered_map<const GameObject*, Rect> rects_;
};

}  // namespace engine
