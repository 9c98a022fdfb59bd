#pragma once
// A dropped weapon model's look: the pickup material while it lies about, its own when taken.
#include <vector>

#include "engine/Engine.h"
#include "engine/render/Material.h"

namespace engine {
class MeshRenderer;
}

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
