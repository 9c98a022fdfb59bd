// An Update the engine cannot name (two overloads) would never be called by the frame.
#include "engine/Engine.h"

class Ticker : public engine::Behaviour {
  ENGINE_COMPONENT(Ticker, engine::Behaviour)

 public:
  void Update() override {}
  void Update(int) {}
};

void Use(engine::GameObject* go) {
  go->AddComponent<Ticker>();
}
