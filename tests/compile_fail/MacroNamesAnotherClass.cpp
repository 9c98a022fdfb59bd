// ENGINE_COMPONENT copied from another class: the record would be that class's.
#include "engine/Engine.h"

class Other : public engine::Behaviour {
  ENGINE_COMPONENT(Other, engine::Behaviour)
};

class Probe : public Other {
  ENGINE_COMPONENT(Other, engine::Behaviour)
};

void Use(engine::GameObject* go) {
  go->AddComponent<Probe>();
}
