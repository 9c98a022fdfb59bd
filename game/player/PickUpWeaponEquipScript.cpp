/*
 * Swaps the meshes between two materials. isEnemyEquiped acts as a one-time request for equipMat,
 * used up by RefreshGunTexture, and disabling restores orgMat and the scope.
 */
#include "game/player/PickUpWeaponEquipScript.h"

#include "engine/render/MeshRenderer.h"

using namespace engine;

void PickUpWeaponEquipScript::DeclareOperations(OperationBuilder<PickUpWeaponEquipScript>& ops) {
  ops.Add("RefreshGunTexture", &PickUpWeaponEquipScript::RefreshGunTexture);
}

void PickUpWeaponEquipScript::Paint(const Material& m) {
  for (auto& mesh : meshes)
    if (MeshRenderer* r = mesh.get()) r->material = m;
}

void PickUpWeaponEquipScript::OnEnable() {
  RefreshGunTexture();
}

void PickUpWeaponEquipScript::RefreshGunTexture() {
  if (!isEnemyEquiped) return;
  if (GameObject* s = scope.get()) s->SetActive(false);
  Paint(equipMat);
  // Further refreshes do nothing until the flag is set again.
  isEnemyEquiped = false;
}

void PickUpWeaponEquipScript::OnDisable() {
  Paint(orgMat);
  isEnemyEquiped = false;
  if (GameObject* s = scope.get()) s->SetActive(true);
}
