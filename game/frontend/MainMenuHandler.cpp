/*
 * Runs the main menu as a list of screens switched on and off by id, and starts gameplay from it.
 * Screens may lie over one another, so Play and Back test which ones are shown, in a fixed order,
 * to decide where to go. The player's choices go into the shared selection holder, and the launch
 * reads the scene from there. Launches from the screens wait for the loading overlay if there is
 * one, while the store and the demo environment load without it. Coins, options and icons are kept
 * in PlayerPrefs, from which the displays are filled.
 */
#include "game/frontend/MainMenuHandler.h"

#include "game/GameConstants.h"
#include "game/frontend/LoadingScreen.h"

#include "engine/audio/AudioSource.h"
#include "engine/ui/Image.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "game/frontend/SoundManagerScript.h"
#include "game/mediation/CustomAdsScript.h"
#include "game/profile/CheckedPrefs.h"
#include "game/profile/MMDataPersistenceHolderScript.h"
#include "game/profile/PrefsKeys.h"
#include "game/profile/ProfileCounters.h"
#include "game/rewards/RewardCaseManager.h"

using namespace engine;
namespace k = prefs_keys;

namespace {
SoundManagerScript* Sound() {
  return SoundManagerScript::Instance.get();
}
void ButtonSound(int id) {
  if (auto* sound = Sound()) sound->TriggerBtnSFX(id);
}
}  // namespace

void MainMenuHandler::DeclareOperations(OperationBuilder<MainMenuHandler>& ops) {
  ops.Add("TriggerScreenByID", &MainMenuHandler::TriggerScreenByID);
  ops.Add("OnBtnPlayClick", &MainMenuHandler::OnBtnPlayClick);
  ops.Add("BtnOnBackClickGeneric", &MainMenuHandler::BtnOnBackClickGeneric);
  ops.Add("BtnHomeClick", &MainMenuHandler::BtnHomeClick);
  ops.Add("TriggerSoloGP", &MainMenuHandler::TriggerSoloGP);
  ops.Add("UpdatedMMPlayerFlag", &MainMenuHandler::UpdatedMMPlayerFlag);
  ops.Add("SetPlayerMIcon", &MainMenuHandler::SetPlayerMIcon);
  ops.Add("AddCoinCount", &MainMenuHandler::AddCoinCount);
  ops.Add("AddRewardAmount_2", &MainMenuHandler::AddRewardAmount_2);
  ops.Add("AddRewardAmount", &MainMenuHandler::AddRewardAmount);
  ops.Add("OnAutoFireClick", &MainMenuHandler::OnAutoFireClick);
}

MMDataPersistenceHolderScript* MainMenuHandler::holder() const {
  // The scene's own copy of the holder removes itself: the one that survives is the Instance.
  if (auto* h = MMDataPersistenceHolderScript::Instance.get()) return h;
  // The reference taken in Awake serves as a fallback when there is no Instance.
  return mmDataContainer.get();
}

void MainMenuHandler::Awake() {
  if (!instance) instance = this;
  if (Text* name = playerNameTag.get()) name->text = PlayerPrefs::GetString(k::PlayerName);
  mmDataContainer = MMDataPersistenceHolderScript::Instance;
  if (!mmDataContainer) Log::Warning("menu: no menu selection holder; play choices go nowhere");
  SetPlayerMIcon();
  if (Slider* s = controllerSensitivitySlider.get())
    s->SetValueWithoutNotify(checked_prefs::Sensitivity());
}

void MainMenuHandler::OnEnable() {
  UpdatedMMPlayerFlag();
  if (Text* coins = coinsCounter.get()) coins->text = std::to_string(checked_prefs::Coins());
  // A scale left below 1, such as the 0 set by the weapon shop's pause, would hold up everything
  // in the menu that runs on scaled time.
  if (Time::timeScale() < 1.0f) Time::SetTimeScale(1.0f);
  MMDataPersistenceHolderScript* h = holder();
  if (h) {
    h->TeamBlueNames.clear();
    h->TeamBlueFlagSprites.clear();
    h->TeamRedFlagSprites.clear();
    h->TeamRedNames.clear();
  }
  if (auto* sound = Sound()) {
    sound->TriggerMusic(0);
    if (PlayerPrefs::GetInt(k::isMusic) == 0) sound->isMusic = false;
    if (PlayerPrefs::GetInt(k::isSound) == 0) sound->isSound = false;
  }
  // Passing false applies the stored setting to the audio sources without toggling it.
  OnMusic(false);
  OnSoundClick(false);
  // Leaves the entry screen alone in view; the return flags below then move on from that known
  // state.
  TriggerScreenByID(kEntry);
  if (h && h->isWeaponStore) {
    // With just the entry screen up, Play falls through to its last branch and opens the hub.
    OnBtnPlayClick();
    // Cleared once used, so the next visit starts on the entry screen. If both flags are set, the
    // match flag waits for a later visit.
    h->isWeaponStore = false;
  } else if (h && h->isTDMNextMatch) {
    Show(kEntry, false);
    Show(kBattlegrounds, true);
    h->isTDMNextMatch = false;
  }
  if (PlayerPrefs::GetInt(k::Episode(3)) > 4) PlayerPrefs::SetInt(k::IsEpisode(4), 1);
  if (PlayerPrefs::GetInt(k::Episode(4)) > 4) PlayerPrefs::SetInt(k::IsEpisode(1), 1);
}

// --- screens -------------------------------------------------------------------------------

GameObject* MainMenuHandler::ScreenAt(int screenID) const {
  if (screenID < 0 || screenID >= static_cast<int>(screen.size())) return nullptr;
  return screen[static_cast<std::size_t>(screenID)].get();
}

bool MainMenuHandler::IsShown(int screenID) const {
  GameObject* go = ScreenAt(screenID);
  return go && go->activeSelf();
}

// Touches no other screen, which is what lets screens stack; an id without a screen does nothing.
void MainMenuHandler::Show(int screenID, bool visible) {
  if (GameObject* go = ScreenAt(screenID)) go->SetActive(visible);
}

void MainMenuHandler::HideAll() {
  for (auto& s : screen)
    if (GameObject* go = s.get()) go->SetActive(false);
}

void MainMenuHandler::TriggerScreenByID(int screenID) {
  // An id that is out of range or has an empty slot counts as the gameplay launch, so the ids
  // given to buttons must match the screen list.
  if (!ScreenAt(screenID)) screenID = kGameplayLaunch;
  if (LoadingScreen* loading = LoadingScreen::instance.get();
      loading && loading->loading() && screenID == kGameplayLaunch) {
    // The launch under way keeps the mission it was started with.
    Log::Info("menu: a launch is already loading");
    // Returns before HideAll, so the screen in view stays as it is.
    return;
  }
  ButtonSound(0);
  HideAll();
  if (screenID == kGameplayLaunch) {
    if (MMDataPersistenceHolderScript* h = holder()) {
      // With k::GFT at 0 mission 0 is chosen. Later launches take the stored progress of episode 0
      // as the index, so progress 5 starts mission 5.
      h->selectedMode = game::kModeSolo;
      // The very first launch from the menu always plays the opening mission.
      h->selectedMission =
          PlayerPrefs::GetInt(k::GFT) == 0 ? 0 : PlayerPrefs::GetInt(k::Episode(0));
    }
    LaunchThroughLoading();
    // Set after the mission has been chosen from it; set any earlier, the first launch would
    // already go by the stored progress.
    PlayerPrefs::SetInt(k::GFT, 1);
  }
  Show(screenID, true);
}

// The screens are tested from the ones on top down to the hub, and the first one found shown
// decides. With none of them up, as on the entry screen, the hub opens.
void MainMenuHandler::OnBtnPlayClick() {
  MMDataPersistenceHolderScript* h = holder();
  if (IsShown(kMap)) {
    // Team deathmatch goes on to the lobby and solo to the mission list; in another mode the map
    // stays open.
    const int mode = MMDataPersistenceHolderScript::SelectedModeOf(h);
    if (mode == game::kModeTeamDeathmatch) {
      Show(kMap, false);
      Show(kLobby, true);
    } else if (mode == game::kModeSolo) {
      Show(kMap, false);
      Show(kMissionSelection, true);
    }
  } else if (IsShown(kNoPlay)) {
    // Play means nothing here.
  } else if (IsShown(kTeamIntro)) {
    Show(kTeamIntro, false);
    Show(kLobby, true);
  } else if (IsShown(kMissionSelection)) {
    // Checked before the hub: the hub stays shown beneath the map and the mission list, and
    // Play on the mission list must start the mission rather than reopen the map. Through the
    // loading overlay, as every launch from the menu.
    LaunchThroughLoading();
  } else if (IsShown(kHub)) {
    Show(kMap, true);
  } else {
    HideAll();
    Show(kHub, true);
  }
  ButtonSound(0);
}

void MainMenuHandler::BtnOnBackClickGeneric() {
  MMDataPersistenceHolderScript* h = holder();
  // Uses Show rather than TriggerScreenByID, so moving to kGameplayLaunch displays that screen
  // without starting a mission.
  auto move = [this](int from, int to) {
    Show(from, false);
    Show(to, true);
  };
  // The entry screen and the hub are the menu's floors: other screens open over them (the map
  // and the mission list over the hub, the settings over either). Back with a floor beneath
  // closes what lies over it and leaves the floor; the table below is for a floor on its own.
  for (int floor : {kHub, kEntry}) {
    // With the hub and the map up, Back hides the map and stops there. The next Back finds the hub
    // alone, falls to the table and moves to the entry screen.
    if (!IsShown(floor)) continue;
    bool covered = false;
    for (int id = 0; id < static_cast<int>(screen.size()); ++id)
      if (id != floor && IsShown(id)) {
        Show(id, false);
        covered = true;
      }
    if (covered) {
      ButtonSound(1);
      return;
    }
  }
  if (IsShown(kEntry)) {
    move(kEntry, kQuitPrompt);
  } else if (IsShown(kMap)) {
    // The map itself goes too: leaving it up would keep Back here for good.
    Show(kBattlegrounds, false);
    move(kMap, kGameplayLaunch);
  } else if (IsShown(kHub)) {
    move(kHub, kEntry);
  } else if (IsShown(kLaunchChild)) {
    move(kLaunchChild, kGameplayLaunch);
  } else if (IsShown(kBattlegrounds)) {
    move(kBattlegrounds, kGameplayLaunch);
  } else if (IsShown(kMissionSelection)) {
    move(kMissionSelection, kEntry);
  } else if (IsShown(kGameplayLaunch)) {
    move(kGameplayLaunch, kEntry);
  } else if (IsShown(kNoPlay)) {
    move(kNoPlay, MMDataPersistenceHolderScript::SelectedModeOf(h) != game::kModeSolo
                      ? kHub
                      : kMissionSelection);
  } else if (IsShown(kTeamIntro)) {
    move(kTeamIntro, kHub);
  } else if (IsShown(kProfile)) {
    Show(kProfile, false);
  } else {
    HideAll();
    Show(kHub, true);
  }
  ButtonSound(1);
}

// Does nothing on the entry screen; from elsewhere it closes all screens and leaves the hub alone.
void MainMenuHandler::BtnHomeClick() {
  if (IsShown(kEntry)) return;
  HideAll();
  Show(kHub, true);
}

void MainMenuHandler::Shortcut(int screenID) {
  // A screen already up is left alone, since triggering it again would hide whatever is shown
  // along with it.
  if (IsShown(screenID)) return;
  TriggerScreenByID(screenID);
}

void MainMenuHandler::BtnOnMMSettingScreen() {
  ButtonSound(1);
  Show(kSettings, true);
}

void MainMenuHandler::BtnOnPlayerProfileIconClick() {
  if (!IsShown(kProfile)) Show(kProfile, true);
}

// --- options -------------------------------------------------------------------------------

void MainMenuHandler::OnMusic(bool isOnClick) {
  ApplyOrToggle(k::isMusic, true, isOnClick);
}

void MainMenuHandler::OnSoundClick(bool isOnClick) {
  ApplyOrToggle(k::isSound, false, isOnClick);
}

// Shared by the music and sound options: music selects which flag and audio source are changed.
// Without a click the stored value is applied, and anything but 0 means on. A click swaps 0 and 1,
// stores the result and applies it.
void MainMenuHandler::ApplyOrToggle(const char* key, bool music, bool isOnClick) {
  SoundManagerScript* sound = Sound();
  auto apply = [sound, music](bool on) {
    // Without a sound manager the option is still stored, to be applied when a later menu finds
    // one.
    if (!sound) return;
    (music ? sound->isMusic : sound->isSound) = on;
    if (AudioSource* src = (music ? sound->musicSource : sound->soundSource).get()) src->mute = !on;
  };
  const int stored = PlayerPrefs::GetInt(key);
  if (!isOnClick) {
    apply(stored != 0);
    return;
  }
  if (stored == 0) {
    PlayerPrefs::SetInt(key, 1);
    apply(true);
    ButtonSound(0);
  } else if (stored == 1) {
    PlayerPrefs::SetInt(key, 0);
    apply(false);
    ButtonSound(1);
  } else {
    Log::Warning("menu: '", key, "' holds ", stored, "; the button leaves it alone");
  }
}

void MainMenuHandler::StepSensitivity(float delta) {
  Slider* slider = controllerSensitivitySlider.get();
  if (!slider) {
    Log::Warning("menu: no sensitivity slider in the scene");
    return;
  }
  slider->value = slider->GetValue() + delta;
  // Stores what the slider reports after the step, not the sum itself, so the saved value agrees
  // with the control.
  PlayerPrefs::SetFloat(k::ControllerSensitivity, slider->GetValue());
  ButtonSound(1);
}

void MainMenuHandler::OnAutoFireClick() {
  if (PlayerPrefs::GetInt(k::isAutoFire) != 0) {
    PlayerPrefs::SetInt(k::isAutoFire, 0);
    ButtonSound(1);
  } else {
    PlayerPrefs::SetInt(k::isAutoFire, 1);
    ButtonSound(0);
  }
}

// --- coins ---------------------------------------------------------------------------------

void MainMenuHandler::WatchVideoGetReward() {
  if (Application::internetReachability() == NetworkReachability::NotReachable) {
    Log::Info("menu: free coins need a network connection");
    return;
  }
  RewardCaseManager* cases = RewardCaseManager::instance.get();
  if (!cases) {
    Log::Info("menu: no reward videos in this scene; free coins are not offered");
    return;
  }
  // The manager is told which menu is asking before the video is requested.
  cases->mainMenu = this;
  cases->ShowReward_FreeCash();
}

void MainMenuHandler::AddRewardAmount_2(int amount) {
  const int oldBalance = checked_prefs::Coins();
  // The full amount is stored before the counting starts, so leaving the menu halfway through the
  // animation costs no coins.
  PlayerPrefs::SetInt(k::haveCoins, oldBalance + amount);
  if (auto* sound = Sound()) sound->TriggerCoinSFX();
  StartCoroutine(CountCoinsUp(oldBalance, amount));
}

// Affects the label alone. The last step may overshoot: counting 100 in steps of 30 would add 120
// before the final line puts the stored balance back. An amount of 0 or less skips the loop.
// CountStep must give a positive step for a positive amount, or the loop would not end.
Routine MainMenuHandler::CountCoinsUp(int oldBalance, int amount) {
  const int step = MMDataPersistenceHolderScript::CountStep(amount);
  int shown = oldBalance;
  for (int counted = 0; counted < amount; counted += step) {
    co_await WaitForSecondsRealtime{0.05f};
    shown += step;
    if (Text* coins = coinsCounter.get()) coins->text = std::to_string(shown);
  }
  // The stored balance is the truth, whatever the steps added up to.
  if (Text* coins = coinsCounter.get()) coins->text = std::to_string(checked_prefs::Coins());
}

// Sets the balance and the label at once, without the counting animation or the coin sound.
void MainMenuHandler::AddCoinCount(int amount) {
  PlayerPrefs::SetInt(k::haveCoins, profile_counters::WrappingAdd(checked_prefs::Coins(), amount));
  if (Text* coins = coinsCounter.get()) coins->text = std::to_string(checked_prefs::Coins());
}

// --- displays ------------------------------------------------------------------------------

void MainMenuHandler::UpdatedMMPlayerFlag() {
  const int flag = PlayerPrefs::GetInt(k::SelectedFlagID);
  if (flag < 0) return;  // no flag chosen
  // A flag index past the list is reported and the picture stays as it was; a negative one means
  // no choice and passes silently.
  if (flag >= static_cast<int>(flagsSprites.size())) {
    Log::Warning("menu: flag ", flag, " is not among the ", flagsSprites.size(), " flags");
    return;
  }
  if (Image* image = profileFlag.get())
    image->sprite = flagsSprites[static_cast<std::size_t>(flag)];
}

void MainMenuHandler::SetPlayerMIcon() {
  const int icon = PlayerPrefs::GetInt(k::playerIconID);
  // Both avatar images are left alone when the index is out of range, so they do not come to
  // differ.
  if (icon < 0 || icon >= static_cast<int>(playerIcons.size())) {
    Log::Warning("menu: avatar ", icon, " is not among the ", playerIcons.size(), " avatars");
    return;
  }
  const Sprite& sprite = playerIcons[static_cast<std::size_t>(icon)];
  if (Image* image = playerMIcon.get()) image->sprite = sprite;
  if (Image* image = playerProfileIcon.get()) image->sprite = sprite;
}

// --- leaving the menu ----------------------------------------------------------------------

void MainMenuHandler::ShowLoadingThen(std::function<void()> action) {
  if (LoadingScreen* loading = LoadingScreen::instance.get()) {
    // If the overlay is already running it drops the request, and the action is not run.
    loading->ShowLoading(std::move(action));
  } else {
    action();  // a menu without the overlay (a bare test scene) loads at once
  }
}

void MainMenuHandler::LaunchThroughLoading() {
  // The overlay outlives scene changes and runs the action later, by default after at least 2.2
  // seconds (60 steps of 0.02, then 1). The menu may be gone by then, so it is held as a Ref and
  // tested again instead of being captured as a bare this.
  Ref<MainMenuHandler> self(this);
  ShowLoadingThen([self] {
    if (self) self->TriggerSoloGP(false);
  });
}

// Loads the scene given by selectedScene; the argument is ignored. The first scene name must be
// filled in even when another is chosen, because it is the fallback: with three names, a
// selectedScene of 3 or -1 loads entry 0.
void MainMenuHandler::TriggerSoloGP(bool /*forStoryMode*/) {
  MMDataPersistenceHolderScript* h = holder();
  if (!h || h->episodeSceneName.empty() || h->episodeSceneName[0].empty()) {
    Log::Error("menu: no gameplay scene to start");
    return;
  }
  const std::size_t scene = static_cast<std::size_t>(h->selectedScene);
  if (h->selectedScene < 0 || scene >= h->episodeSceneName.size()) {
    Log::Warning("menu: no gameplay scene ", h->selectedScene, "; the first one instead");
    SceneManager::LoadScene(h->episodeSceneName[0]);
    return;
  }
  SceneManager::LoadScene(h->episodeSceneName[scene]);
}

// Starts a background load without the loading overlay. A null operation is reported and ends the
// attempt, as WaitForLoad reads it without a check.
void MainMenuHandler::LoadAlone(const char* sceneName) {
  asyncLoadLevel = SceneManager::LoadSceneAsync(sceneName);
  if (!asyncLoadLevel) {
    Log::Error("menu: the scene '", sceneName, "' could not be loaded");
    return;
  }
  StartCoroutine(WaitForLoad(asyncLoadLevel));
}

// Takes its own share of the operation, so the load stays valid here even if asyncLoadLevel is
// replaced by another.
Routine MainMenuHandler::WaitForLoad(std::shared_ptr<AsyncOperation> op) {
  while (!op->isDone)
    co_await NextFrame{};
}

void MainMenuHandler::BtnOnStoreClick() {
  LoadAlone(kWeaponSelectionScene);
}

void MainMenuHandler::BtnOnDemoEnvSelection() {
  if (MMDataPersistenceHolderScript* h = holder()) h->selectedMission = 0;
  LoadAlone(kWarhouseEnvironmentScene);
  // Marks the tutorial as over: MMTutorial and the armory step both return early once this is not
  // 0.
  PlayerPrefs::SetInt(k::MMTutorial, 1);
}

void MainMenuHandler::OnEnvClick(int env_ID) {
  MMDataPersistenceHolderScript* h = holder();
  if (!h) return;
  h->selectedEpisode = env_ID;
  // An environment with a gameplay scene of its own plays there; the others in the first.
  const bool own = env_ID >= 0 && env_ID < static_cast<int>(h->episodeSceneName.size());
  // With three scenes, env_ID 1 plays scene 1 and env_ID 4 plays scene 0, while selectedEpisode
  // keeps the 4.
  h->selectedScene = own ? env_ID : 0;
}

// Sets the mission from the campaign level but starts no load itself.
void MainMenuHandler::DirectToGameplay() {
  if (MMDataPersistenceHolderScript* h = holder())
    h->selectedMission = PlayerPrefs::GetInt(k::LevelCount);
}

void MainMenuHandler::OpenLink(const std::string& url) {
  ButtonSound(1);
  if (url.empty()) {
    Log::Warning("menu: the link button has no address");
    return;
  }
  Application::OpenURL(url);
}

void MainMenuHandler::BtnOnQuit() {
  Application::Quit();
}
