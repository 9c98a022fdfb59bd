/*
 * Arms a bot in two steps: GenricThingsPicker starts the pickup animation, and half a second later
 * WeaponPicked shows the gun and switches on firing, detection and aiming. The item list is kept
 * apart from this and holds no duplicates.
 */
#include "game/ai/drovane/Inventrory.h"

#include <algorithm>

#include "game/ai/drovane/AIAnimator.h"
#include "game/ai/drovane/Alert.h"
#include "game/ai/drovane/BaseEnemy.h"
#include "game/ai/drovane/GunManager.h"
#include "game/ai/drovane/TargetManager.h"

namespace DrovaneAI {

using namespace engine;

void Inventrory::DeclareOperations(OperationBuilder<Inventrory>& ops) {
  ops.Add("WeaponPicked", &Inventrory::WeaponPicked);
}

void Inventrory::Custom_Start() {
  hub_ = GetComponent<BaseEnemy>();
}

BaseEnemy* Inventrory::Hub() {
  // A bot may stand on a pickup before its hub has started its parts.
  if (!hub_) hub_ = GetComponent<BaseEnemy>();
  return hub_.get();
}

void Inventrory::GenricThingsPicker(InventoryType) {
  // Whatever was picked, it arms the bot; the next goal is then a target, not a pickup.
  playpickAnim();
  // Called by the name registered in DeclareOperations, so the two strings must stay equal.
  Invoke("WeaponPicked", 0.5f);
  // Looked up on the object itself, since the hub's references are empty until its Start has run.
  // Set ahead of WeaponPicked, so a goal request during the animation already yields a target.
  if (auto* gun = GetComponent<GunManager>()) gun->HaveWeapon = true;
}

void Inventrory::playpickAnim() {
  if (auto* anim = GetComponent<AIAnimator>()) anim->Anims_Pickup();
}

void Inventrory::WeaponPicked() {
  BaseEnemy* hub = Hub();
  if (!hub) return;
  if (AIAnimator* anim = hub->_aiAnimator.get()) {
    anim->Anims_ChangeWeapon(2);
    anim->ikActive = true;
  }
  if (!_guns.empty()) TurnInventoryThings(_guns.front().Item.get(), true);
  // This only permits firing; movement still decides by distance when _isFiring is set.
  if (GunManager* gun = hub->_gunManager.get()) gun->CanFire = true;
  if (Alert* alert = hub->_alertManager.get()) alert->isEnabled = true;
  if (TargetManager* aim = hub->_targetManager.get()) aim->Activate();
}

void Inventrory::AddInInventoryList(const Items& item) {
  if (std::find(_inventoryList.begin(), _inventoryList.end(), item) == _inventoryList.end())
    _inventoryList.push_back(item);
}

void Inventrory::RemoveFromInventoryList(const Items& item) {
  auto it = std::find(_inventoryList.begin(), _inventoryList.end(), item);
  // An item that is not listed is ignored.
  if (it != _inventoryList.end()) _inventoryList.erase(it);
}

void Inventrory::TurnInventoryThings(GameObject* object, bool on) {
  if (object) object->SetActive(on);
}

}  // namespace DrovaneAI
