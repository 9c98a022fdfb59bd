#pragma once
// The weapon catalogue: one row per catalogue index, the one table the roster, the armory, the
// in-game shop, the trial offer and the reward screens read. A row's index is the value
// "PrimaryWeaponID" and "SecondaryWeaponID" hold and the slot in the player's weapon list; its
// key is the profile flag that says the weapon is owned.
#include <string>
#include <vector>

namespace content {

enum class WeaponClass { Pistol, SMG, Rifle, Shotgun, Sniper, Heavy };

// Armory categories: primary weapons and the secondary (side arm) ones.
inline constexpr int kPrimaryCategory = 0;
inline constexpr int kSecondaryCategory = 1;

struct WeaponStats {
  float power, damage, range, grip;  // the armory's bars, 0..1
};

struct WeaponEntry {
  int index;
  const char* name;         // the ownership key
  const char* displayName;  // what the screens show (the key itself, as the catalogue has it)
  WeaponClass kind;
  int category;  // kPrimaryCategory or kSecondaryCategory
  int price;     // coins
  WeaponStats stats;
  const char* info;
};

// Catalogue indices 0..22 in order.
const std::vector<WeaponEntry>& WeaponCatalogue();
// The row of a catalogue index, or null (with a log line) when there is none.
const WeaponEntry* WeaponAt(int index);
// The row of an ownership key, or null when no row has it.
const WeaponEntry* WeaponByKey(const std::string& key);

}  // namespace content
