/*
 * Runs the match clock and, when it reaches zero, shows the result that fits the kill totals.
 * Start and Update both feed Tick, which takes the time off, and timesUp makes the ending happen
 * once.
 */
#include "game/tdm/TDMTimeHandlerScript.h"

#include <cmath>
#include <cstdio>

#include "engine/ui/Canvas.h"
#include "engine/ui/Text.h"
#include "game/tdm/DTMManagerScript.h"

using namespace engine;

std::string TDMTimeHandlerScript::Format(float seconds) {
  const double minutes = std::round(static_cast<double>(seconds) / 60.0);
  const double rest = std::round(std::fmod(static_cast<double>(seconds), 60.0));
  char buf[32];
  std::snprintf(buf, sizeof buf, "%02.0f:%02.0f", minutes, rest);
  return buf;
}

void TDMTimeHandlerScript::Start() {
  Text* t = timerText.get();
  if (!t) {
    Log::Info("tdm: no timer text; the match ends only by the kill limit");
    return;
  }
  t->text = "Time Left: 20:00:000";
  running_ = true;
  // The first step comes at once, before any of the match's time has passed.
  Tick(0.0f);
}

void TDMTimeHandlerScript::Update() {
  if (running_) Tick(Time::deltaTime());
}

void TDMTimeHandlerScript::Tick(float elapsed) {
  Text* t = timerText.get();
  // No text means no time is taken off either, so the clock halts.
  if (!t || timesUp) return;
  time -= elapsed;
  t->text = Format(time);
  if (time > 0.0f) return;
  timesUp = true;
  running_ = false;
  const DTMManagerScript* match = DTMManagerScript::Instance.get();
  const int a = match ? match->TeamAKills : 0;
  const int b = match ? match->TeamBKills : 0;
  if (a < b) {
    if (GameObject* defeat = TDMDefeatTag.get()) defeat->SetActive(true);
  } else {
    // A draw shares the victory screen, so its title is rewritten before the screen is shown. With
    // no match manager both totals are 0, which also lands here.
    if (a == b)
      if (Text* title = victoryTag.get()) {
        title->text = "Draw";
        title->color = drawColor;
      }
    if (GameObject* victory = TDMCompletaionScreen.get()) victory->SetActive(true);
  }
  if (Canvas* c = mainCanvas.get()) c->enabled = true;
}
