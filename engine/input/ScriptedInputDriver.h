#pragma once
// Input from a timeline of frames: hold a button or an axis value from one frame to another.
// Tests and scenario scripts drive the game with it.
#include <string>
#include <vector>

#include "engine/input/Input.h"

namespace engine {

class ScriptedInputDriver : public InputDriver {
 public:
  // Frames count from the next frame the driver runs (0 = the next frame).
  void HoldButton(const std::string& button, int fromFrame, int frames);
  void TapButton(const std::string& button, int atFrame = 0) { HoldButton(button, atFrame, 1); }
  void HoldAxis(const std::string& axis, float value, int fromFrame, int frames);
  void HoldKey(KeyCode key, int fromFrame, int frames);
  bool finished() const;
  void Clear() { steps_.clear(); }

  void Drive(InputState& input, float unscaledDeltaTime) override;

 private:
  struct Step {
    enum Kind { Button, Axis, Key } kind;
    std::string name;
    KeyCode key = KeyCode::None;
    float value = 0;
    long from = 0;
    long to = 0;  // exclusive
    bool applied = false;
  };
  std::vector<Step> steps_;
  long frame_ = 0;
};

}  // namespace engine
