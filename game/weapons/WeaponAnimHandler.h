#pragma once
// On a weapon model: animation events switch the model off and on; a switched-off model is
// parked at `DisabledPos` so it never pops up where it was hidden.
#include "engine/Engine.h"

class WeaponAnimHandler : public engine::Behaviour {
  ENGINE_COMPONENT(WeaponAnimHandler, engine::Behaviour)

 public:
  engine::Ref<engine::Transform> DisabledPos;

  static void DeclareOperations(engine::OperationBuilder<WeaponAnimHandler>& ops) {
    ops.Add("DisabledWeapon", &WeaponAnimHandler::DisabledWeapon);
    ops.Add("EnabledWeapon", &WeaponAnimHandler::EnabledWeapon);
  }

  void DisabledWeapon() { gameObject()->SetActive(false); }
  void EnabledWeapon() { gameObject()->SetActive(true); }
  void OnDisable() override;
};
