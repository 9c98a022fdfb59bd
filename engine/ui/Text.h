#pragma once
// A label. Counters on the HUD and in menus keep their number in the text itself, so reading
// it back must survive whatever a designer typed there: ParseIntOrZero.
#include <string>

#include "engine/ui/Graphic.h"

namespace engine {

enum class TextAnchor {
  UpperLeft,
  UpperCenter,
  UpperRight,
  MiddleLeft,
  MiddleCenter,
  MiddleRight,
  LowerLeft,
  LowerCenter,
  LowerRight
};
enum class FontStyle { Normal, Bold, Italic, BoldAndItalic };

class Text : public Graphic {
  ENGINE_COMPONENT(Text, Graphic)

 public:
  Text() { color = Color(0.196f, 0.196f, 0.196f, 1.0f); }

  std::string text;
  std::string font = "Arial";
  int fontSize = 14;
  FontStyle fontStyle = FontStyle::Normal;
  TextAnchor alignment = TextAnchor::UpperLeft;
  bool richText = true;
  float lineSpacing = 1.0f;
};

// The whole text (spaces around it allowed, an optional sign) as an int; anything else
// (empty, "12abc", "1,200", out of int range) reads as 0 with a log line.
int ParseIntOrZero(const std::string& text);

}  // namespace engine
