// DeclareOperations that is not static (or returns something): never called, so refused.
#include "engine/Engine.h"

class Probe : public engine::Behaviour {
  ENGINE_COMPONENT(Probe, engine::Behaviour)

 public:
  void DeclareOperations(engine::OperationBuilder<Probe>& ops) { ops.Add("Go", &Probe::Go); }
  void Go() {}
};

void Use(engine::GameObject* go) {
  go->AddComponent<Probe>();
}
