// The control for the files beside it: the same shapes declared as the engine wants them build.
#include "engine/Engine.h"

class Base : public engine::Behaviour {
  ENGINE_COMPONENT(Base, engine::Behaviour)

 public:
  static void DeclareOperations(engine::OperationBuilder<Base>& ops) { ops.Add("Go", &Base::Go); }
  void Go() {}
};

class Derived : public Base {
  ENGINE_COMPONENT(Derived, Base)
};

void Use(engine::GameObject* go) {
  go->AddComponent<Derived>();
  (void)go->GetComponent<Base>();
}
