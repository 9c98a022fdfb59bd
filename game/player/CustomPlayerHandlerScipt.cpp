#include "game/player/CustomPlayerHandlerScipt.h"

#include "engine/physics/Collider.h"
#include "engine/render/MeshRenderer.h"
#include "game/player/playercontroller.h"
#include "game/profile/MMDataPersistenceHolderScript.h"
#include "game/profile/PrefsKeys.h"
#include "game/weapons/weaponselector.h"

using namespace engine;

void CustomPlayerHandlerScipt::DeclareOperations(OperationBuilder<CustomPlayerHandlerScipt>& ops) {
  ops.Add("EquipWeapon", &CustomPlayerHandlerScipt::EquipWeapon);
  ops.Add("EquipWeaponLastWeapon", &CustomPlayerHandlerScipt::EquipWeaponLastWeapon);
}

void CustomPlayerHandlerScipt::Awake() {
  playerHandler = GetComponent<playercontroller>();
  weaponHandler = GetComponent<weaponselector>();
  auto* holder = MMDataPersistenceHolderScript::Instance.get();
  weaponToEquipID = holder && holder->isTrailWeapon
                        ? holder->trailWeaponID
                        : PlayerPrefs::GetInt(prefs_keys::PrimaryWeaponID);
  Log::Info("Player Is Active!");
}

void CustomPlayerHandlerScipt::OnEnable() {
  if (GameObject* k = knife.get()) k->SetActive(false);
}

void CustomPlayerHandlerScipt::EquipWeapon(int id) {
  if (id != kRemoteDetonator) {
    weaponToEquipID = id;
  } else {
    Log::Info("Equip Remoter");
  }
  if (weaponselector* w = weaponHandler.get()) w->SwitchWeaponWithIndex(id);
}

void CustomPlayerHandlerScipt::EquipWeaponLastWeapon() {
  if (weaponselector* w = weaponHandler.get()) w->SwitchWeaponWithIndex(weaponToEquipID);
}

void TriggerWeaponOnCollisionScript::OnTriggerEnter(Collider* other) {
  if (isOnce || !other || !other->CompareTag("Player")) return;
  isOnce = true;
  if (CustomPlayerHandlerScipt* pcw = PCW.get())
    pcw->EquipWeapon(CustomPlayerHandlerScipt::kRemoteDetonator);
  if (GameObject* e = effect.get()) e->SetActive(false);
  for (auto& go : objToEnable)
    if (go) go->SetActive(true);
  for (auto& go : objToDisable)
    if (go) go->SetActive(false);
}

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
  isEnemyEquiped = false;
}

void PickUpWeaponEquipScript::OnDisable() {
  Paint(orgMat);
  isEnemyEquiped = false;
  if (GameObject* s = scope.get()) s->SetActive(true);
}
