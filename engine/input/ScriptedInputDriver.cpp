/*
 * Plays queued holds back over absolute frame ranges: the Hold functions add steps, and Drive
 * applies those in range, writes one release when a range ends, drops the step and advances the
 * frame counter.
 */
#include "engine/input/ScriptedInputDriver.h"

namespace engine {

void ScriptedInputDriver::HoldButton(const std::string& button, int fromFrame, int frames) {
  steps_.push_back(
      {Step::Button, button, KeyCode::None, 0.0f, frame_ + fromFrame, frame_ + fromFrame + frames});
}

void ScriptedInputDriver::HoldAxis(const std::string& axis, float value, int fromFrame,
                                   int frames) {
  steps_.push_back(
      {Step::Axis, axis, KeyCode::None, value, frame_ + fromFrame, frame_ + fromFrame + frames});
}

void ScriptedInputDriver::HoldKey(KeyCode key, int fromFrame, int frames) {
  steps_.push_back({Step::Key, "", key, 0.0f, frame_ + fromFrame, frame_ + fromFrame + frames});
}

// Turns true once the last held frame has been driven; the release itself is written by the next
// Drive.
bool ScriptedInputDriver::finished() const {
  for (auto& s : steps_)
    if (s.to > frame_) return false;
  return true;
}

void ScriptedInputDriver::Drive(InputState& input, float) {
  for (auto& s : steps_) {
    bool on = frame_ >= s.from && frame_ < s.to;
    // A step outside its range writes only if it was on in the previous Drive, and that single
    // write is its release.
    if (!on && !s.applied) continue;
    s.applied = on;
    switch (s.kind) {
      case Step::Button:
        input.SetButton(s.name, on);
        break;
      case Step::Axis:
        input.SetAxis(s.name, on ? s.value : 0.0f);
        break;
      case Step::Key:
        input.SetKey(s.key, on);
        break;
    }
  }
  std::erase_if(steps_, [this](const Step& s) { return s.to <= frame_ && !s.applied; });
  ++frame_;
}

}  // namespace engine
