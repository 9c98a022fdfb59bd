#pragma once
// Stored values the game cannot use read as their first-run defaults: a damaged or hand-edited
// store must not leave the player without a weapon, with a look that cannot turn, or in debt.
// One log line per key and run; the stored value stays until the game writes it.
#include <cmath>
#include <string>
#include <vector>

#include "engine/Engine.h"
#include "game/profile/PrefsKeys.h"

namespace checked_prefs {

namespace detail {
inline void Refuse(const char* key, const std::string& stored, const std::string& used) {
  static std::vector<std::string> told;
  for (const std::string& k : told)
    if (k == key) return;
  told.emplace_back(key);
  engine::Log::Warning("profile: stored '", key, "' is ", stored, ", which the game cannot use; ",
                       used, " is used instead");
}
}  // namespace detail

inline constexpr float kDefaultSensitivity = 2.6f;

// The balance; a negative one (a damaged store) counts as none.
inline int Coins() {
  const int coins = engine::PlayerPrefs::GetInt(prefs_keys::haveCoins);
  if (coins >= 0) return coins;
  detail::Refuse(prefs_keys::haveCoins, std::to_string(coins), "0");
  return 0;
}

// The look sensitivity, within the range the sliders offer.
inline float Sensitivity() {
  const float s =
      engine::PlayerPrefs::GetFloat(prefs_keys::ControllerSensitivity, kDefaultSensitivity);
  if (std::isfinite(s) && s >= prefs_keys::ControllerSensitivityMin &&
      s <= prefs_keys::ControllerSensitivityMax)
    return s;
  detail::Refuse(prefs_keys::ControllerSensitivity, std::to_string(s),
                 std::to_string(kDefaultSensitivity));
  return kDefaultSensitivity;
}

// The primary weapon, when the roster has it (`usable`); weapon 0 otherwise.
template <class Usable>
int PrimaryWeapon(Usable usable) {
  const int id = engine::PlayerPrefs::GetInt(prefs_keys::PrimaryWeaponID);
  if (usable(id)) return id;
  detail::Refuse(prefs_keys::PrimaryWeaponID, std::to_string(id), "weapon 0");
  return 0;
}

}  // namespace checked_prefs
