/*
 * Writes one value to both bars and one number to both labels, skipping references that are unset,
 * so a card may carry just some of them.
 */
#include "game/story/progressbarMode.h"

#include <string>

#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

void progressbarMode::FillImage(float value) {
  if (auto* bar = fillbar.get()) bar->fillAmount = value;
  if (auto* bar = Upside_bar.get()) bar->fillAmount = value;
}

void progressbarMode::FillPercent(int n) {
  const int shown = n <= 2 ? 0 : n;
  if (auto* t = txt_percent.get()) t->text = std::to_string(shown) + "%";
  if (auto* t = Upside_Tex.get()) t->text = std::to_string(shown) + " Missions";
}
