#pragma once
// The in-mission weapon shop: a few weapons to buy with coins or switch to. While it is open
// the mission stands still and the HUD's layers are faded out.
#include <string>
#include <vector>

#include "engine/Engine.h"

namespace engine {
class Text;
class CanvasGroup;
}  // namespace engine
class weaponselector;

class InventoryWeaponSelectionScript : public engine::Behaviour {
  ENGINE_COMPONENT(InventoryWeaponSelectionScript, engine::Behaviour)

 public:
  static constexpr float kNotEnoughCashSeconds = 2.0f;  // real time
  static constexpr const char* kOwnedLabel = "SELECT";

  // Per entry: the button (child 2 name, child 3 price, child 4 lock), its key, name, price and
  // catalogue index.
  std::vector<engine::Ref<engine::GameObject>> weaponsButtons;
  std::vector<std::string> weaponsTag;
  std::vector<std::string> weaponsName;
  std::vector<int> weaponsAmount;
  std::vector<int> weaponsOrgID;
  engine::Ref<weaponselector> wSelector;
  engine::Ref<engine::Text> haveCashTM;
  engine::Ref<engine::GameObject> dontEnoughCash;
  std::vector<engine::Ref<engine::CanvasGroup>> Indicator;

  static void DeclareOperations(engine::OperationBuilder<InventoryWeaponSelectionScript>& ops);
  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;

  void OnBtnGunSelect(int ID);
  void OnWeaponClickByID(int weaponID);

 private:
  void RefreshEntries();
  engine::Routine HideNotEnoughCash();
};
