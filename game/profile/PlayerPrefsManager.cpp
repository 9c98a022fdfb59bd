/*
 * Seeds the profile store the first time the component is enabled. OnEnable reads the "v1.0" flag
 * and, while it is zero, runs a single pass of writes that ends by setting it, so later enables
 * return early. The pass itself tests nothing and overwrites what is stored, so a direct call to
 * WriteFirstRunDefaults resets coins, weapons and the player's name whatever the flag says.
 */
#include "game/profile/PlayerPrefsManager.h"

#include "game/profile/PrefsKeys.h"

using engine::PlayerPrefs;
namespace k = prefs_keys;

void PlayerPrefsManager::OnEnable() {
  if (PlayerPrefs::GetInt(k::v1_0) != 0) return;
  WriteFirstRunDefaults();
}

void PlayerPrefsManager::WriteFirstRunDefaults() {
  // The order matters only in that "v1.0" comes last: a first run cut short repeats in full.
  PlayerPrefs::SetFloat(k::sensitivity, 2.6f);
  PlayerPrefs::SetFloat(k::ControllerSensitivity, 2.6f);
  PlayerPrefs::SetInt(k::isAutoFire, 1);
  PlayerPrefs::SetInt(k::MMT, 0);
  PlayerPrefs::SetInt(k::isSound, 1);
  PlayerPrefs::SetInt(k::isMusic, 1);
  PlayerPrefs::SetInt(k::GameQuality, 0);
  PlayerPrefs::SetInt(k::GrenadeCounter, 3);
  PlayerPrefs::SetInt(k::EquipedWeaponID, 0);
  // Gives a name such as "Soldier45454", always with five digits. The draw is random, so two
  // installs can get the same name.
  PlayerPrefs::SetString(k::PlayerName, "Soldier" + std::to_string(engine::Random::Range(
                                                        kNameNumberMin, kNameNumberMax)));
  PlayerPrefs::SetInt(k::PrimaryWeaponID, 0);
  PlayerPrefs::SetInt(k::haveCoins, 0);
  for (int e = 0; e <= 4; ++e)
    PlayerPrefs::SetInt(k::Episode(e), 0);
  // Episode 4 is left unwritten: it starts locked.
  for (int e = 0; e <= 3; ++e)
    PlayerPrefs::SetInt(k::IsEpisode(e), 1);
  PlayerPrefs::SetInt(k::isSelectedFemaleCompanion, 4);
  // Entry 4 holds 4, the value isSelectedFemaleCompanion has just been given; the rest hold 0. The
  // loop bound of 6 must match this array's length.
  constexpr int companions[] = {0, 0, 0, 0, 4, 0};
  for (int i = 0; i < 6; ++i)
    PlayerPrefs::SetInt(k::FemaleCompanion(i), companions[i]);
  PlayerPrefs::SetInt(k::tommyrifle, 1);
  // These keys start at 0, unlike "tommyrifle" above. A key added to the list is covered here
  // without a change.
  for (const char* weapon : k::kLowerCaseWeapons)
    PlayerPrefs::SetInt(weapon, 0);
  PlayerPrefs::SetFloat(k::music, 0.6f);
  PlayerPrefs::SetFloat(k::sound, 0.5f);
  PlayerPrefs::SetInt(k::playerIconID, 3);
  PlayerPrefs::SetInt(k::SelectedFlagID, 0);
  PlayerPrefs::SetInt(k::PlayerKills, 0);
  PlayerPrefs::SetInt(k::PlayerHeadshots, 0);
  PlayerPrefs::SetInt(k::haveGrenades, 0);
  PlayerPrefs::SetInt(k::haveHealthKit, 0);
  PlayerPrefs::SetInt(k::isTDMT, 0);
  PlayerPrefs::SetInt(k::PlayerKillRank, 100);
  PlayerPrefs::SetInt(k::PlayerHeadshotRank, 100);
  PlayerPrefs::SetInt(k::isTDMPlayed, 0);
  PlayerPrefs::SetInt(k::isChecked, 1);
  PlayerPrefs::SetInt(k::v1_0, 1);
}
