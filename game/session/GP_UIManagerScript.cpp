/*
 * Runs the in-game interface: pause and results screens, crosshair, fire mode, sensitivity, coin
 * label and the buttons that leave the level. A screen request goes through TriggerScreen to a
 * coroutine that hides the play panels, waits, checks whether the screen may still appear, shows
 * it and slows the game; ToSetTimeScle(true) restores the speed and the panels. Settings are
 * stored in PlayerPrefs and copied from there to the weapon and camera scripts. Scene changes go
 * through ShowLoadingThen, so they may happen later than the click.
 */
#include "game/session/GP_UIManagerScript.h"

#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "game/frontend/LoadingScreen.h"
#include "game/frontend/SoundManagerScript.h"
#include "game/mediation/CustomAdsScript.h"
#include "game/mediation/RandomAdsScript.h"
#include "game/player/camerarotate.h"
#include "game/player/playercontroller.h"
#include "game/player/playerrotate.h"
#include "game/profile/CheckedPrefs.h"
#include "game/profile/MMDataPersistenceHolderScript.h"
#include "game/profile/PrefsKeys.h"
#include "game/rewards/RewardCaseManager.h"
#include "game/session/GameManagerScript.h"
#include "game/session/MissionCompleteHandlerScript.h"
#include "game/session/MissionFailedHandlerScript.h"
#include "game/weapons/raycastfire.h"

using namespace engine;
namespace k = prefs_keys;

namespace {
constexpr const char* kMenuScene = "_MainMenu";
const Color kRed{1, 0, 0, 1};
const Color kGreen{0, 1, 0, 1};
const Color kWhite{1, 1, 1, 1};
const Color kYellow{1, 0.92156863f, 0.015686275f, 1};

// An object inside a switched-off parent does not count as showing, even if its own flag is on.
bool Showing(const Ref<GameObject>& go) {
  return go && go->activeInHierarchy();
}
void SetShown(const Ref<GameObject>& go, bool on) {
  if (go) go->SetActive(on);
}
}  // namespace

// Awake passes two of these names to Invoke as strings, so a renamed operation must be changed in
// both places.
void GP_UIManagerScript::DeclareOperations(OperationBuilder<GP_UIManagerScript>& ops) {
  ops.Add("EnableSoloTag", &GP_UIManagerScript::EnableSoloTag);
  ops.Add("ToSetState", &GP_UIManagerScript::ToSetState);
  ops.Add("SetDefaultSensitivity", &GP_UIManagerScript::SetDefaultSensitivity);
  ops.Add("BtnOnResumeClick", &GP_UIManagerScript::BtnOnResumeClick);
  ops.Add("TriggerOnPauseAd", &GP_UIManagerScript::TriggerOnPauseAd);
  ops.Add("TriggerScreenWithoutDelay", &GP_UIManagerScript::TriggerScreenWithoutDelay);
  ops.Add("StartSprint", &GP_UIManagerScript::StartSprint);
  ops.Add("OnAutoFireClick", &GP_UIManagerScript::OnAutoFireClick);
  ops.Add("IncreaseSensitivity", &GP_UIManagerScript::IncreaseSensitivity);
  ops.Add("DecreaseSensitivity", &GP_UIManagerScript::DecreaseSensitivity);
  ops.Add("OnBtnNextLevelCkick", &GP_UIManagerScript::OnBtnNextLevelCkick);
  ops.Add("btnOnRestartClick", &GP_UIManagerScript::btnOnRestartClick);
  ops.Add("btnOnMMClick", &GP_UIManagerScript::btnOnMMClick);
  ops.Add("btnOnWeaponStoreClick", &GP_UIManagerScript::btnOnWeaponStoreClick);
  ops.Add("WatchVideo_2xReward", &GP_UIManagerScript::WatchVideo_2xReward);
  ops.Add("CounterAfterDoubleEarn", &GP_UIManagerScript::CounterAfterDoubleEarn);
  ops.Add("TriggerBtnSFX", &GP_UIManagerScript::TriggerBtnSFX);
}

int GP_UIManagerScript::selectedMode() const {
  return MMDataPersistenceHolderScript::SelectedModeOf(msh.get());
}

void GP_UIManagerScript::Awake() {
  if (!instance) instance = this;
  msh = MMDataPersistenceHolderScript::Instance;
  // Looked up before SetFireState, which writes the stored fire mode to it.
  if (!rayCast) rayCast = FindObjectOfType<raycastfire>();
  SetFireState();
  if (selectedMode() == game::kModeSolo) Invoke("ToSetState", 1.0f);
  Invoke("SetDefaultSensitivity", 1.5f);
}

void GP_UIManagerScript::OnEnable() {
  if (Text* t = inGameCashCount.get()) t->text = std::to_string(checked_prefs::Coins());
  if (Slider* s = controllerSensitivitySlider.get()) s->value = checked_prefs::Sensitivity();
}

// Pausing leaves the panels' alpha alone, because TriggerInGameScreenWithDelay has already set it
// to 0; resuming brings back both the speed and the panels.
void GP_UIManagerScript::ToSetTimeScle(bool resume) {
  if (resume) {
    Time::SetTimeScale(1.0f);
    isGamePause = false;
    for (auto& g : HideScreenThingsForPanels)
      if (g) g->alpha = 1.0f;
  } else {
    Time::SetTimeScale(kPausedTimeScale);
    isGamePause = true;
  }
}

void GP_UIManagerScript::TriggerScreen(int id, float delay) {
  // Records the request at once, even if the coroutine later turns the screen down.
  lastTriggeredScreen = id;
  StartCoroutine(TriggerInGameScreenWithDelay(id, delay));
}

Routine GP_UIManagerScript::TriggerInGameScreenWithDelay(int id, float delay) {
  for (auto& g : HideScreenThingsForPanels)
    if (g) g->alpha = 0.0f;
  // Counted in real time, so slowed game time cannot stretch it. The checks below come after it
  // because another screen or the victory tag may have appeared meanwhile.
  co_await WaitForSecondsRealtime{delay};
  // A failed mission stays failed: a late victory cannot replace its screen.
  if (Screens.size() > kFailedScreen && Showing(Screens[kFailedScreen])) co_return;
  // And a won one stays won: soldiers still standing after an objective win (or a death in the
  // moment of the last kill) cannot fail it and pay its results a second time.
  if (id == kFailedScreen && Showing(soloVictoryTag)) co_return;
  if (id < 0 || id >= static_cast<int>(Screens.size()) || !Screens[static_cast<std::size_t>(id)]) {
    Log::Warning("in-game UI: there is no screen ", id);
    co_return;
  }
  Screens[static_cast<std::size_t>(id)]->SetActive(true);
  ToSetTimeScle(false);
  // Screens other than these two leave the music as it is.
  if (auto* sound = SoundManagerScript::Instance.get()) {
    if (id == kFailedScreen) sound->TriggerMusic(3);
    if (id == kCompleteScreen) sound->TriggerMusic(2);
  }
}

void GP_UIManagerScript::TriggerOnPauseAd() {
  RandomAdsScript::DontShowRandomAd = true;
}

void GP_UIManagerScript::BtnOnResumeClick() {
  RandomAdsScript::DontShowRandomAd = false;
  if (!Screens.empty()) SetShown(Screens[kPauseScreen], false);
  ToSetTimeScle(true);
}

void GP_UIManagerScript::EnableSoloTag() {
  SetShown(soloVictoryTag, true);
}

void GP_UIManagerScript::AddInGameCashCounter() {
  StartCoroutine(AddTotalCoins(500));
  if (cashAnimText && !cashAnimText->activeSelf()) cashAnimText->SetActive(true);
}

// Counts up the label on screen, not the stored coins. If CountStep gave 50, an amount of 500
// would take ten ticks of 0.05 seconds, half a second in all. The step must be above 0 for the
// loop to end.
Routine GP_UIManagerScript::AddTotalCoins(int amount) {
  const int step = MMDataPersistenceHolderScript::CountStep(amount);
  for (int added = 0; added < amount; added += step) {
    co_await WaitForSecondsRealtime{0.05f};
    // Reading the label back on each tick keeps changes made to it elsewhere during the count.
    if (Text* t = inGameCashCount.get()) t->text = std::to_string(ParseIntOrZero(t->text) + step);
  }
}

void GP_UIManagerScript::ToSetPlayerUI(bool on) {
  for (auto& go : controllerUI)
    SetShown(go, on);
}

void GP_UIManagerScript::ToSetShootingUI(bool on) {
  // This switches the first entry of controllerUI alone, so the order of that list matters.
  if (!controllerUI.empty()) SetShown(controllerUI[0], on);
}

void GP_UIManagerScript::ToSetTDMPlayerUI(bool on) {
  tdmPlayerUIShown = on;
  for (auto& go : TDMPlayerUI)
    SetShown(go, on);
  // The parent canvas is switched instead of the controls, so what ToSetPlayerUI and
  // ToSetShootingUI set on each control survives.
  for (auto& go : controllerUI)
    if (go)
      if (auto* canvas = go->GetComponentInParent<Canvas>()) canvas->enabled = on;
}

void GP_UIManagerScript::DisableSoloModeOtherUI() {
  for (auto& go : soloModeUI)
    SetShown(go, false);
}

void GP_UIManagerScript::SetPlaneUIOff() {
  SetShown(PlaneUI, false);
}

void GP_UIManagerScript::SetBtnCrouchState(bool crouched) {
  crouchButtonShowsCrouched = crouched;
  // Sprite 0 is the crouched picture and sprite 1 the standing one.
  if (Image* img = btnCrouchAnimator.get()) img->sprite = btnCrouchSprites[crouched ? 0 : 1];
}

// Toggles running and picks each visual from the state before the click. Starting to run turns the
// button yellow and swaps joystickNob for demoJoyStickNob; stopping reverses both.
void GP_UIManagerScript::StartSprint() {
  playercontroller* pc = _playercontroller.get();
  if (!pc) return;
  const bool wasRunning = pc->isRun;
  pc->isRun = !wasRunning;
  if (Image* img = btnRun.get()) img->color = wasRunning ? kWhite : kYellow;
  SetShown(joystickNob, wasRunning);
  SetShown(demoJoyStickNob, !wasRunning);
}

void GP_UIManagerScript::SetCrosshairColor(const Color& c) {
  for (auto& img : crossHairImages)
    if (img) img->color = c;
}

void GP_UIManagerScript::SetCrossHairOnEnemy(bool on) {
  if (on) {
    SetCrosshairColor(kRed);
    // Fire1 has to be held at the moment of the call; the extra crosshair then stays until a call
    // with false.
    if (Input::GetButton(InputNames::Fire1)) OnEnemyShootCrossHair();
    return;
  }
  SetCrosshairColor(kGreen);
  SetShown(onEnemyShootCrosshair, false);
  // SetFireState can reach this from Awake, before SetDefaultSensitivity has read the setting; the
  // test keeps a zero from replacing the camera script's own value.
  if (defaultSensitivity > 0.0f)
    if (playerrotate* r = rotCameraX.get()) r->normalSens = defaultSensitivity;
}

void GP_UIManagerScript::SetCrossHairOnCompanion(bool on) {
  SetCrosshairColor(on ? crosshairColorOnCompanion : kWhite);
}

void GP_UIManagerScript::OnEnemyShootCrossHair() {
  if (onEnemyShootCrosshair && !onEnemyShootCrosshair->activeSelf())
    onEnemyShootCrosshair->SetActive(true);
}

void GP_UIManagerScript::OnAutoFireClick() {
  // Flips 0 to 1 and 1 to 0, so the stored value has to be one of the two.
  PlayerPrefs::SetInt(k::isAutoFire, 1 - PlayerPrefs::GetInt(k::isAutoFire));
  SetFireState();
}

// Brings the weapon, crosshair and buttons in line with the stored fire mode, so it can be called
// again after any change. Of the two btnAutoFireGP objects, the first is shown for automatic fire
// and the second for manual.
void GP_UIManagerScript::SetFireState() {
  const bool on = PlayerPrefs::GetInt(k::isAutoFire) == 1;
  if (!on) SetCrossHairOnEnemy(false);
  if (raycastfire* shot = rayCast.get()) shot->isAutoFire = on;
  for (auto& img : btnFireSprite)
    if (img) img->color = on ? autoFireColor : kWhite;
  if (!btnFireObj.empty() && btnFireObj[0]) {
    const float s = on ? kAutoFireButtonScale : kManualFireButtonScale;
    btnFireObj[0]->transform()->SetLocalScale({s, s, s});
  }
  SetShown(btnAutoFireGP[0], on);
  SetShown(btnAutoFireGP[1], !on);
}

// Sends the stored mode to the weapon again without touching the buttons; Awake schedules it one
// second ahead in solo mode.
void GP_UIManagerScript::ToSetState() {
  if (raycastfire* shot = rayCast.get()) shot->isAutoFire = PlayerPrefs::GetInt(k::isAutoFire) == 1;
}

void GP_UIManagerScript::SetDefaultSensitivity() {
  defaultSensitivity = checked_prefs::Sensitivity();
  if (playerrotate* x = rotCameraX.get()) x->normalSens = defaultSensitivity;
  if (camerarotate* y = rotCameraY.get()) y->normalSens = defaultSensitivity;
}

void GP_UIManagerScript::StepSensitivity(float delta, int sound) {
  TriggerBtnSFX(sound);
  Slider* s = controllerSensitivitySlider.get();
  if (!s) return;
  // The slider is read back after the step, so the saved number is the one it actually holds.
  s->value += delta;
  PlayerPrefs::SetFloat(k::ControllerSensitivity, s->value);
  defaultSensitivity = s->value;
}

void GP_UIManagerScript::ToSetTouchSensitivity(float value) {
  if (GameManagerScript* session = GameManagerScript::Instance.get())
    session->ToSetTouchSensitivity(value);
  PlayerPrefs::SetFloat(k::sensitivity, value);
}

void GP_UIManagerScript::ToSetSensitivity(float sliderValue) {
  PlayerPrefs::SetFloat(k::sensitivity, sliderValue);
}

// Without a loading screen the action runs before this returns; with one, the loading screen takes
// it over. Callers must not count on either order.
void GP_UIManagerScript::ShowLoadingThen(std::function<void()> action) {
  if (LoadingScreen* loading = LoadingScreen::instance.get()) {
    loading->ShowLoading(std::move(action));
  } else {
    action();
  }
}

namespace {
void ReloadCurrentScene() {
  if (Scene* s = SceneManager::GetActiveScene()) SceneManager::LoadScene(s->name);
}
}  // namespace

void GP_UIManagerScript::OnBtnNextLevelCkick() {
  // The action may outlive this object, so it holds references it can test instead of capturing
  // this directly.
  Ref<MMDataPersistenceHolderScript> holder = msh;
  Ref<GP_UIManagerScript> self(this);
  ShowLoadingThen([holder, self] {
    if (holder && holder->selectedMode == game::kModeEnvironmentGrid)
      SceneManager::LoadScene(kMenuScene);
    if (holder)
      holder->selectedMission = holder->selectedMission >= game::kMissionsPerEpisode - 1
                                    ? 1
                                    : holder->selectedMission + 1;
    if (self) self->TriggerBtnSFX(1);
    ReloadCurrentScene();
  });
}

void GP_UIManagerScript::btnOnRestartClick() {
  Time::SetTimeScale(1.0f);
  // The advert and the level-end report belong to leaving from the pause screen; a restart from a
  // results screen skips them.
  if (!Screens.empty() && Showing(Screens[kPauseScreen]))
    if (auto* ads = CustomAdsScript::Instance.get()) {
      ads->SendLevel_EndLeave("normal");
      ads->OnPauseRestartBtn_Ad();
    }
  TriggerBtnSFX(1);
  ShowLoadingThen(ReloadCurrentScene);
}

void GP_UIManagerScript::btnOnMMClick() {
  Time::SetTimeScale(1.0f);
  if (auto* ads = CustomAdsScript::Instance.get()) {
    ads->OnPauseHomeBtn_Ad();
    ads->SendLevel_EndLeave("normal");
  }
  ShowLoadingThen([] { SceneManager::LoadScene(kMenuScene); });
  TriggerBtnSFX(1);
}

void GP_UIManagerScript::btnOnWeaponStoreClick() {
  TriggerBtnSFX(1);
  Ref<MMDataPersistenceHolderScript> holder = msh;
  ShowLoadingThen([holder] {
    // Set before the load, so the flag is in place when the menu scene starts.
    if (holder) holder->isWeaponStore = true;
    SceneManager::LoadScene(kMenuScene);
  });
}

void GP_UIManagerScript::WatchVideo_2xReward() {
  if (Application::internetReachability() == NetworkReachability::NotReachable) return;
  // The reward-case manager asks for the video (and slows the game while it does).
  if (RewardCaseManager* cases = RewardCaseManager::instance.get()) {
    cases->inGameUi = this;
    cases->ShowReward_DoubleCash();
  }
}

void GP_UIManagerScript::CounterAfterDoubleEarn() {
  // The results screen on show knows what the mission paid: the failed one first.
  SoloResultsScreen* results = nullptr;
  if (auto* failed = FindObjectOfType<MissionFailedHandlerScript>()) {
    results = failed;
  } else if (auto* complete = FindObjectOfType<MissionCompleteHandlerScript>()) {
    results = complete;
  }
  const int amount = results ? results->RewardedAmount : 0;
  if (results) {
    cashTM = results->achievedCoinsTM;
    if (GameObject* b = results->btnRewarded.get()) btnReward = b->GetComponent<Button>();
  }
  // Switched off before paying, so this button cannot claim the reward twice.
  if (Button* b = btnReward.get()) b->interactable = false;
  // With no results screen the amount is 0 and nothing is paid.
  if (amount > 0 && msh) StartCoroutine(msh->AddTotalCoins(amount * 3, cashTM));
  // Game time runs at a twentieth of its speed while the results stay up.
  Time::SetTimeScale(0.05f);
}

void GP_UIManagerScript::TriggerBtnSFX(int id) {
  if (auto* sound = SoundManagerScript::Instance.get()) sound->TriggerBtnSFX(id);
}

void GP_UIManagerScript::OnPrivacyPolicyClick() {
  // Like the two link buttons below, this does nothing when there is no CustomAdsScript.
  if (auto* ads = CustomAdsScript::Instance.get()) ads->OpenLink_PrivacyPolicy();
}
void GP_UIManagerScript::OnRateUsClick() {
  if (auto* ads = CustomAdsScript::Instance.get()) ads->OpenLink_RateUs();
}
void GP_UIManagerScript::OnMoreGamesClick() {
  if (auto* ads = CustomAdsScript::Instance.get()) ads->OpenLink_MoreGames();
}
