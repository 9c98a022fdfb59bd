#pragma once
// The HUD's magazine and reserve count ("24 / 120") and the drawn weapon's name, kept in step
// with the weapon in hand. Texts change only when the numbers do.
#include <string>

#include "engine/Engine.h"

namespace engine {
class Text;
}
class weaponselector;

class AmmoDisplay : public engine::Behaviour {
  ENGINE_COMPONENT(AmmoDisplay, engine::Behaviour)

 public:
  engine::Ref<weaponselector> selector;
  engine::Ref<engine::Text> ammoText;
  engine::Ref<engine::Text> weaponName;

  void LateUpdate() override;

  // "0_tommyrifle" → "TOMMYRIFLE": the weapon objects carry their catalogue index first.
  static std::string ShownName(const std::string& objectName);

 private:
  const engine::GameObject* shownWeapon_ = nullptr;
  int shownMagazine_ = -1;
  int shownReserve_ = -1;
};
