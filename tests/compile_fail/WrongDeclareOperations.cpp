// DeclareOperations with the base's builder: its operations would be dropped without a word.
#include "engine/Engine.h"

class Base : public engine::Behaviour {
  ENGINE_COMPONENT(Base, engine::Behaviour)

 public:
  static void DeclareOperations(engine::OperationBuilder<Base>&) {}
};

class Derived : public Base {
  ENGINE_COMPONENT(Derived, Base)

 public:
  static void DeclareOperations(engine::OperationBuilder<Base>& ops) { ops.Add("Go", &Base::Go); }
  void Go() {}
};

void Use(engine::GameObject* go) {
  go->AddComponent<Derived>();
}
