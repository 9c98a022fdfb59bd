// A component class without ENGINE_COMPONENT would run with its base's operations and order.
#include "engine/Engine.h"

class Base : public engine::Behaviour {
  ENGINE_COMPONENT(Base, engine::Behaviour)
};

class Derived : public Base {
 public:
  static constexpr int kExecutionOrder = -5;
};

void Use(engine::GameObject* go) {
  go->AddComponent<Derived>();
}
