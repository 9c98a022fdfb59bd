#pragma once
// The main menu: screens addressed by a fixed integer ID and the moves between them (Play,
// Back, Home and the shortcuts), the coin, name, avatar and flag displays, the menu's music,
// sound, sensitivity and auto-fire buttons, free coins for a video, and the scene loads that
// leave the menu. On entry it applies the episode unlock rule and honours the requests a
// gameplay scene left in the holder (armory, next team match).
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/Engine.h"
#include "engine/render/Material.h"
#include "game/GameConstants.h"
#include "game/mediation/CustomAdsScript.h"

namespace engine {
class Text;
class Image;
class Slider;
class AsyncOperation;
}  // namespace engine
class MMDataPersistenceHolderScript;

class MainMenuHandler : public engine::Behaviour {
  ENGINE_COMPONENT(MainMenuHandler, engine::Behaviour)

 public:
  // After the holder, the sound façade and the widgets have woken: entry talks to all three.
  static constexpr int kExecutionOrder = game::exec_order::kMainMenu;
  static inline engine::Ref<MainMenuHandler> instance;

  // Screen IDs the handler itself moves between.
  static constexpr int kEntry = 0;
  static constexpr int kMap = 1;
  static constexpr int kNoPlay = 2;
  // Shown only when a screen asks for it (the map's level selection); hidden with all others.
  static constexpr int kEnvironmentLevels = 3;
  static constexpr int kHub = 4;
  static constexpr int kProfile = 5;
  static constexpr int kFreeCoins = 6;
  static constexpr int kTeamIntro = 7;
  static constexpr int kLobby = 8;
  static constexpr int kLeaderboard = 9;
  static constexpr int kQuitPrompt = 10;
  static constexpr int kMissionSelection = 11;
  static constexpr int kSettings = 13;
  static constexpr int kDailyReward = 14;
  static constexpr int kBattlegrounds = 15;
  static constexpr int kGameplayLaunch = 16;
  static constexpr int kLaunchChild = 17;
  static constexpr int kScreenSlots = 18;

  static constexpr const char* kWeaponSelectionScene = "WeaponSelection";
  static constexpr const char* kWarhouseEnvironmentScene = "WarhouseEnvironment";
  static constexpr const char* kFreeCashPlacement = "Free Cash Reward";
  static constexpr int kFreeCoinsReward = 500;

  engine::Ref<engine::Text> coinsCounter;
  std::vector<engine::Ref<engine::GameObject>> screen;
  std::vector<engine::Sprite> flagsSprites;
  engine::Ref<engine::Image> profileFlag;
  engine::Ref<engine::Text> playerNameTag;
  std::vector<engine::Sprite> playerIcons;
  engine::Ref<engine::Image> playerMIcon;
  engine::Ref<engine::Image> playerProfileIcon;
  engine::Ref<MMDataPersistenceHolderScript> mmDataContainer;
  engine::Ref<engine::Text> coinText;
  engine::Ref<engine::Slider> controllerSensitivitySlider;
  std::shared_ptr<engine::AsyncOperation> asyncLoadLevel;
  // Where the link buttons lead (settings of the scene).
  std::string rateUsUrl = links::kRateUs;
  std::string privacyPolicyUrl = links::kPrivacyPolicy;
  std::string moreGamesUrl = links::kMoreGames;

  static void DeclareOperations(engine::OperationBuilder<MainMenuHandler>& ops);

  void Awake() override;
  void OnEnable() override;

  // Screens
  void TriggerScreenByID(int screenID);
  bool IsShown(int screenID) const;
  void OnBtnPlayClick();
  void BtnOnBackClickGeneric();
  void BtnHomeClick();
  void BtnOnMapClick() { Shortcut(kMap); }
  void BtnOnRankClick() { Shortcut(kLeaderboard); }
  void BtnOnSettingClick() { Shortcut(kSettings); }
  void BtnOnWeaponStoreClick() { Shortcut(kHub); }
  void BtnOnFreeCoinsClick() { Shortcut(kFreeCoins); }
  void BtnOnMMSettingScreen();
  void BtnOnPlayerProfileIconClick();

  // Options
  void OnMusic(bool isOnClick);
  void OnSoundClick(bool isOnClick);
  void IncreaseSensitivity() { StepSensitivity(kSensitivityStep); }
  void DecreaseSensitivity() { StepSensitivity(-kSensitivityStep); }
  void OnAutoFireClick();

  // Coins
  void WatchVideoGetReward();
  void AddRewardAmount() { AddRewardAmount_2(kFreeCoinsReward); }
  void AddRewardAmount_2(int amount);
  void AddCoinCount(int amount);

  // Displays
  void UpdatedMMPlayerFlag();
  void SetPlayerMIcon();

  // Leaving the menu
  void TriggerSoloGP(bool forStoryMode);
  // The selection screens' way into gameplay: the loading overlay, then TriggerSoloGP.
  void LaunchThroughLoading();
  void BtnOnStoreClick();
  void BtnOnDemoEnvSelection();
  void OnEnvClick(int env_ID);
  void DirectToGameplay();
  void BtnOnRateUSClick() { OpenLink(rateUsUrl); }
  void BtnOnPrivacyPolicyLink() { OpenLink(privacyPolicyUrl); }
  void BtnOnMoreGameClick() { OpenLink(moreGamesUrl); }
  void BtnOnQuit();

  static constexpr float kSensitivityStep = 0.3f;

 private:
  engine::GameObject* ScreenAt(int screenID) const;
  void Show(int screenID, bool visible);
  void HideAll();
  void Shortcut(int screenID);
  void StepSensitivity(float delta);
  void ApplyOrToggle(const char* key, bool music, bool isOnClick);
  void OpenLink(const std::string& url);
  void LoadAlone(const char* sceneName);
  // The loading screen shows itself and then runs `action`; without one the action runs now.
  void ShowLoadingThen(std::function<void()> action);
  MMDataPersistenceHolderScript* holder() const;
  engine::Routine CountCoinsUp(int oldBalance, int amount);
  engine::Routine WaitForLoad(std::shared_ptr<engine::AsyncOperation> op);
};
