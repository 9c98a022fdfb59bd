#pragma once
// The player's loadout helper: remembers the weapon to go back to after the remote detonator.
#include "engine/Engine.h"

class playercontroller;
class weaponselector;

class CustomPlayerHandlerScipt : public engine::Behaviour {
  ENGINE_COMPONENT(CustomPlayerHandlerScipt, engine::Behaviour)

 public:
  static constexpr int kRemoteDetonator = 31;

  engine::Ref<playercontroller> playerHandler;
  engine::Ref<weaponselector> weaponHandler;
  int weaponToEquipID = 4;
  engine::Ref<engine::GameObject> knife;

  static void DeclareOperations(engine::OperationBuilder<CustomPlayerHandlerScipt>& ops);

  void Awake() override;
  void OnEnable() override;
  void EquipWeapon(int id);
  void EquipWeaponLastWeapon();
};
