#pragma once
// The game's canvases drawn over the level as the scenes lay them out. A layout pass
// (UiLayout) places every shown widget first; the draw then paints from it through ImGui's
// draw lists and font atlas (used only as a 2D and text back end: game screens are no ImGui
// windows), and a click is hit-tested against the same layout, so it lands on what was drawn.
//
// A touch goes to the topmost widget that takes touches under the pointer: a button fires when
// released over the widget it went down on, a toggle flips, a slider follows the pointer. The
// press runs through UIAutomation by the widget's path, the very path a scripted click takes,
// and only at the start of the next frame (queued in the input driver): drawing changes nothing.
#include <string>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiLayout.h"

struct ImFont;

namespace engine {

class DesktopInputDriver;
class GameObject;
class Runtime;
class Selectable;

class UiOverlay {
 public:
  // Object paths the overlay leaves out (the touch controls, on a desktop).
  std::vector<std::string> hidden;
  // Where the presses go: the overlay never changes the game while it draws.
  DesktopInputDriver* input = nullptr;

  // Adds the game's fonts to ImGui's atlas (before its back ends start); false when none of
  // the fonts is installed and ImGui's own is used.
  bool LoadFonts();

  // Between ImGui::NewFrame and ImGui::Render: lays out, answers the pointer, then draws every
  // enabled root canvas by sorting order under any developer windows.
  void Build(Runtime& runtime, float width, float height);

  // The last Build showed a menu screen with something to operate on it.
  bool menuShown() const { return layout_.menuShown(); }
  // Where each drawn widget ended up (window pixels, origin top left).
  const UiLayout& layout() const { return layout_; }

 private:
  void Pointer();
  void Draw();
  void DrawNode(const UiLayout::Node& node);
  void DrawText(const UiLayout::Node& node, const class Text& text);
  void QueuePress(Selectable* widget, float pointerX);

  UiLayout layout_;
  Ref<Selectable> pressed_;  // went down on this, waiting for the release
  Ref<Selectable> hovered_;
  ImFont* regular_ = nullptr;
  ImFont* large_ = nullptr;
  ImFont* bold_ = nullptr;
};

}  // namespace engine
