#pragma once
// The match clock: counts the match's time down on the frame's game time (one step a frame,
// so the match lasts as long at any frame rate and stands still while the game is frozen), and
// ends the match when it runs out.
#include <string>

#include "engine/Engine.h"
#include "engine/render/Color.h"

namespace engine {
class Canvas;
class Text;
}  // namespace engine

class TDMTimeHandlerScript : public engine::Behaviour {
  ENGINE_COMPONENT(TDMTimeHandlerScript, engine::Behaviour)

 public:
  engine::Ref<engine::Text> timerText;
  float time = 600.0f;
  bool timesUp = false;
  engine::Ref<engine::GameObject> TDMCompletaionScreen;
  engine::Ref<engine::GameObject> TDMDefeatTag;
  engine::Ref<engine::Text> victoryTag;
  engine::Color drawColor{1.0f, 0.92156863f, 0.015686275f, 1.0f};
  engine::Ref<engine::Canvas> mainCanvas;

  void Start() override;
  void Update() override;

  // Minutes and seconds each rounded on their own: 59.6 s reads 01:60.
  static std::string Format(float seconds);

 private:
  void Tick(float elapsed);
  bool running_ = false;
};
