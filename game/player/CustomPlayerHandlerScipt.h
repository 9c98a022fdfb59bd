#pragma once
// Player-side loadout helpers: `CustomPlayerHandlerScipt` remembers the weapon to go back to
// after the remote detonator; `TriggerWeaponOnCollisionScript` is the volume that hands the
// player the detonator, once; `PickUpWeaponEquipScript` swaps a dropped weapon model's look.
#include <vector>

#include "engine/Engine.h"
#include "engine/render/Material.h"

namespace engine {
class MeshRenderer;
}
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

class TriggerWeaponOnCollisionScript : public engine::Behaviour {
  ENGINE_COMPONENT(TriggerWeaponOnCollisionScript, engine::Behaviour)

 public:
  bool isOnce = false;
  engine::Ref<CustomPlayerHandlerScipt> PCW;
  engine::Ref<engine::GameObject> effect;
  std::vector<engine::Ref<engine::GameObject>> objToEnable;
  std::vector<engine::Ref<engine::GameObject>> objToDisable;

  void OnTriggerEnter(engine::Collider* other) override;
};

class PickUpWeaponEquipScript : public engine::Behaviour {
  ENGINE_COMPONENT(PickUpWeaponEquipScript, engine::Behaviour)

 public:
  std::vector<engine::Ref<engine::MeshRenderer>> meshes;
  bool isEnemyEquiped = false;
  engine::Material orgMat;
  engine::Material equipMat;
  engine::Ref<engine::GameObject> scope;

  static void DeclareOperations(engine::OperationBuilder<PickUpWeaponEquipScript>& ops);

  void OnEnable() override;
  void OnDisable() override;
  void RefreshGunTexture();

 private:
  void Paint(const engine::Material& m);
};
