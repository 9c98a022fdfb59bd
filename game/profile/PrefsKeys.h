#pragma once
// Every key of the profile store in one place, so each subsystem speaks the same vocabulary.
// Composite keys are built by the helpers at the end.
#include <string>

namespace prefs_keys {

// Options
inline constexpr const char* sensitivity = "sensitivity";
inline constexpr const char* ControllerSensitivity = "ControllerSensitivity";
// The one range of the look sensitivity, for every slider that sets it (menu, settings, pause).
inline constexpr float ControllerSensitivityMin = 0.5f;
inline constexpr float ControllerSensitivityMax = 10.0f;
inline constexpr const char* isAutoFire = "isAutoFire";
inline constexpr const char* isSound = "isSound";
inline constexpr const char* isMusic = "isMusic";
inline constexpr const char* sounds = "sounds";
inline constexpr const char* volm = "volm";
inline constexpr const char* music = "music";
inline constexpr const char* sound = "sound";
inline constexpr const char* GameQuality = "GameQuality";

// Desktop window options (keys of their own; a phone never writes them)
inline constexpr const char* desktopWidth = "desktop.width";
inline constexpr const char* desktopHeight = "desktop.height";
inline constexpr const char* desktopFullscreen = "desktop.fullscreen";
inline constexpr const char* desktopFieldOfView = "desktop.fov";
inline constexpr const char* desktopInvertLook = "desktop.invertLook";
// "desktop.key." + action (reload, jump, crouch, run, melee, grenade): a key's name ("R", "Space")
inline std::string DesktopKey(const std::string& action) {
  return "desktop.key." + action;
}

// Economy and inventory
inline constexpr const char* haveCoins = "haveCoins";
inline constexpr const char* haveGrenades = "haveGrenades";
inline constexpr const char* haveHealthKit = "haveHealthKit";
inline constexpr const char* GrenadeCounter = "GrenadeCounter";
inline constexpr const char* PrimaryWeaponID = "PrimaryWeaponID";
inline constexpr const char* SecondaryWeaponID = "SecondaryWeaponID";
inline constexpr const char* EquipedWeaponID = "EquipedWeaponID";

// Profile and leaderboard
inline constexpr const char* PlayerName = "PlayerName";
inline constexpr const char* playerIconID = "playerIconID";
inline constexpr const char* SelectedFlagID = "SelectedFlagID";
inline constexpr const char* PlayerKills = "PlayerKills";
inline constexpr const char* PlayerHeadshots = "PlayerHeadshots";
inline constexpr const char* PlayerKillRank = "PlayerKillRank";
inline constexpr const char* PlayerHeadshotRank = "PlayerHeadshotRank";
inline constexpr const char* InitializePlayerData = "InitializePlayerData";

// Campaign and modes
inline constexpr const char* storymode = "storymode";
inline constexpr const char* LevelCount = "LevelCount";
inline constexpr const char* isTDMPlayed = "isTDMPlayed";
inline constexpr const char* isTDMT = "isTDMT";

// Companions
inline constexpr const char* isSelectedFemaleCompanion = "isSelectedFemaleCompanion";

// Daily reward
inline constexpr const char* DailyRewardsCount = "Daily_Rewards_Count_";
inline constexpr const char* DailyRewardsDateTime = "Daily_Rewards_DATETIME_";
inline constexpr const char* DailyRewardsDay = "Daily_Rewards_Day_";
inline constexpr const char* DailyRewardsYear = "Daily_Rewards_Year_";

// First-run, tutorial and launch flags
inline constexpr const char* v1_0 = "v1.0";
inline constexpr const char* GFT = "GFT";
inline constexpr const char* MMT = "MMT";
inline constexpr const char* MMTutorial = "MMTutorial";
inline constexpr const char* insulinTutorial = "insulinTutorial";
inline constexpr const char* privacyPanel = "privacyPanel";
inline constexpr const char* SessionCount = "SessionCount";
inline constexpr const char* GameIsRated = "GameIsRated";
inline constexpr const char* planeSpawn = "planeSpawn";
inline constexpr const char* firstTime = "1st_time";
inline constexpr const char* firstTimeEvent = "1st_timeEvent";
inline constexpr const char* firstTimeEventCall = "firstTimeEventCall";
inline constexpr const char* SeasionNumber = "SeasionNumber";
inline constexpr const char* ConsentWasGatheredAndSent = "ConsentWasGatheredAndSent";
inline constexpr const char* isChecked = "isChecked";

// Weapon ownership keys, lower-case family (in first-run order after "tommyrifle").
inline constexpr const char* tommyrifle = "tommyrifle";
inline constexpr const char* kLowerCaseWeapons[] = {
    "shotgun2", "smg3", "pdr", "doublepistol", "qkgun", "thumper", "sniper", "minigun", "rpg"};
// The display-name family.
inline constexpr const char* CARBINO = "CARBINO";
inline constexpr const char* ITHACA = "ITHACA";
inline constexpr const char* PDR = "PDR";
inline constexpr const char* AM_RIFLE = "AM-RIFLE";

inline std::string Episode(int e) {
  return "Episode_" + std::to_string(e);
}
inline std::string IsEpisode(int e) {
  return "IsEpisode_" + std::to_string(e);
}
inline std::string LevelCountEnv(int e) {
  return "LevelCountEnv" + std::to_string(e);
}
inline std::string CReward(int m) {
  return "CReward" + std::to_string(m);
}
inline std::string Trial(const std::string& weaponKey) {
  return weaponKey + "_trial";
}
inline std::string FemaleCompanion(int i) {
  return "isFemaleCompanion_" + std::to_string(i);
}

}  // namespace prefs_keys
