/*
 * Keeps the weapon name and ammo texts matching the selected weapon. LateUpdate reads the
 * selection each frame but rewrites a text only when its value differs from the one last shown.
 */
#include "game/weapons/AmmoDisplay.h"

#include <cctype>

#include "engine/ui/Text.h"
#include "game/weapons/genericShooter.h"
#include "game/weapons/weaponselector.h"

using namespace engine;

std::string AmmoDisplay::ShownName(const std::string& objectName) {
  std::size_t start = 0;
  if (auto cut = objectName.find('_'); cut != std::string::npos) {
    bool numbered = cut > 0;
    for (std::size_t i = 0; i < cut; ++i)
      numbered = numbered && std::isdigit(static_cast<unsigned char>(objectName[i]));
    // Only an all-digit prefix is cut: 3_ak47 gives AK47, while m4_gold gives M4_GOLD and _x gives
    // _X.
    if (numbered) start = cut + 1;
  }
  std::string out = objectName.substr(start);
  for (char& c : out)
    c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  return out;
}

void AmmoDisplay::LateUpdate() {
  weaponselector* sel = selector.get();
  GameObject* weapon = sel ? sel->WeaponAt(sel->currentweapon) : nullptr;
  genericShooter* gun = weapon ? weapon->GetComponent<genericShooter>() : nullptr;
  // -1 stands for no gun, so changing from a gun to none alters the pair and blanks the text.
  const int magazine = gun ? gun->currentammo : -1;
  const int reserve = gun ? gun->ammo : -1;
  if (weapon != shownWeapon_) {
    shownWeapon_ = weapon;
    if (Text* t = weaponName.get()) t->text = weapon ? ShownName(weapon->name) : "";
  }
  if (magazine == shownMagazine_ && reserve == shownReserve_) return;
  shownMagazine_ = magazine;
  shownReserve_ = reserve;
  if (Text* t = ammoText.get())
    t->text = gun ? std::to_string(magazine) + " / " + std::to_string(reserve) : "";
}
