/*
 * Holds the weapon table as one function-local static and gives two ways to look into it: by
 * catalogue index and by ownership key. Both lookups go through WeaponCatalogue(), so the table is
 * built on the first call and then shared, and the row pointers they return stay valid until the
 * program shuts down. A failed lookup gives null, which callers must check.
 */
#include "content/WeaponCatalogue.h"

#include "engine/core/Log.h"

namespace content {

// WeaponAt picks a row by its place in the vector and never reads the row's index field, so row n
// must carry index n. A row put in the middle would shift the rows after it away from the ids that
// profiles hold; a new weapon belongs at the end.
const std::vector<WeaponEntry>& WeaponCatalogue() {
  using K = WeaponClass;
  // Short forms for the category column. Only rows 13 and 14 are secondary weapons.
  constexpr int P = kPrimaryCategory, S = kSecondaryCategory;
  // clang-format off
  static const std::vector<WeaponEntry> catalogue = {
      {0,  "tommyrifle",          "tommyrifle",          K::SMG,     P, 0,     {0.30f, 0.35f, 0.40f, 0.60f}, "The drum-fed classic every recruit starts with."},
      {1,  "AK-RIFLE",            "AK-RIFLE",            K::Rifle,   P, 3000,  {0.55f, 0.50f, 0.55f, 0.45f}, "Rugged assault rifle that fires through anything."},
      {2,  "ITHACA",              "ITHACA",              K::Shotgun, P, 4500,  {0.80f, 0.75f, 0.20f, 0.50f}, "Pump shotgun for close quarters."},
      {3,  "VECTOR",              "VECTOR",              K::SMG,     P, 5000,  {0.40f, 0.40f, 0.45f, 0.75f}, "Very fast submachine gun with little kick."},
      {4,  "MP-9",                "MP-9",                K::SMG,     P, 5500,  {0.42f, 0.42f, 0.45f, 0.70f}, "Compact machine pistol."},
      {5,  "SPECTRE-M4",          "SPECTRE-M4",          K::SMG,     P, 6000,  {0.45f, 0.45f, 0.50f, 0.70f}, "Submachine gun with a large magazine."},
      {6,  "MP5K",                "MP5K",                K::SMG,     P, 6500,  {0.48f, 0.45f, 0.50f, 0.72f}, "Short, handy and precise."},
      {7,  "PDR",                 "PDR",                 K::SMG,     P, 7000,  {0.50f, 0.48f, 0.52f, 0.70f}, "Personal defence rifle."},
      {8,  "CQ-16",               "CQ-16",               K::Rifle,   P, 8000,  {0.60f, 0.58f, 0.65f, 0.55f}, "Close-quarters carbine with a steady aim."},
      {9,  "CARBINO",             "CARBINO",             K::Rifle,   P, 9000,  {0.62f, 0.60f, 0.66f, 0.55f}, "Light carbine, quick to the shoulder."},
      {10, "QK",                  "QK",                  K::Rifle,   P, 10000, {0.65f, 0.62f, 0.68f, 0.52f}, "Battle rifle with punch."},
      {11, "SCAR-RIFLE",          "SCAR-RIFLE",          K::Rifle,   P, 12500, {0.70f, 0.66f, 0.72f, 0.50f}, "Modular rifle for every range."},
      {12, "BARRETT-RIFLE",       "BARRETT-RIFLE",       K::Sniper,  P, 16000, {0.90f, 0.92f, 0.95f, 0.30f}, "Heavy sniper rifle."},
      {13, "CHARTER-ARM",         "CHARTER-ARM",         K::Pistol,  S, 1500,  {0.35f, 0.40f, 0.30f, 0.80f}, "Revolver that never jams."},
      {14, "DOUBLE-GLOCK-PISTOL", "DOUBLE-GLOCK-PISTOL", K::Pistol,  S, 4000,  {0.45f, 0.40f, 0.30f, 0.75f}, "A pistol in each hand."},
      {15, "STRIKER",             "STRIKER",             K::Shotgun, P, 11000, {0.85f, 0.78f, 0.25f, 0.45f}, "Drum shotgun."},
      {16, "THUMPER",             "THUMPER",             K::Heavy,   P, 14000, {0.88f, 0.85f, 0.60f, 0.35f}, "Grenade launcher."},
      {17, "AM-RIFLE",            "AM-RIFLE",            K::Sniper,  P, 18000, {0.92f, 0.90f, 0.95f, 0.28f}, "Anti-materiel rifle."},
      {18, "L96-SNIPER",          "L96-SNIPER",          K::Sniper,  P, 15000, {0.85f, 0.88f, 0.92f, 0.35f}, "Bolt-action sniper rifle."},
      {19, "WINDRUNNER-M96",      "WINDRUNNER-M96",      K::Sniper,  P, 20000, {0.95f, 0.95f, 1.00f, 0.25f}, "The longest reach in the armory."},
      {20, "DAEWOO-K3",           "DAEWOO-K3",           K::Heavy,   P, 17000, {0.75f, 0.70f, 0.70f, 0.40f}, "Light machine gun."},
      {21, "M134-MINIGUN",        "M134-MINIGUN",        K::Heavy,   P, 25000, {1.00f, 0.80f, 0.70f, 0.20f}, "Six barrels, no mercy."},
      {22, "RPG",                 "RPG",                 K::Heavy,   P, 22000, {1.00f, 1.00f, 0.80f, 0.20f}, "Rocket launcher."},
  };
  // clang-format on
  return catalogue;
}

// Takes the row by position: 13 gives CHARTER-ARM, while -1 and 23 give null, since the 23 rows
// end at 22.
const WeaponEntry* WeaponAt(int index) {
  const auto& all = WeaponCatalogue();
  // The negative test has to come before the cast below, where -1 would turn into a huge unsigned
  // position.
  if (index < 0 || index >= static_cast<int>(all.size())) {
    engine::Log::Warning("weapons: no catalogue entry ", index);
    return nullptr;
  }
  return &all[static_cast<std::size_t>(index)];
}

// Compares the key with each row in turn, by exact spelling and case: "mp5k" does not find "MP5K".
const WeaponEntry* WeaponByKey(const std::string& key) {
  for (const WeaponEntry& w : WeaponCatalogue())
    if (key == w.name) return &w;
  // No log line here, unlike WeaponAt: an unknown key is left to the caller.
  return nullptr;
}

}  // namespace content
