/*
 * Sets frame rate and sleep policy, counts the launch, starts ad mediation and then lets Boot
 * decide how to reach the menu. Boot waits until the ad plugin reports ready, then goes straight
 * on if the notice was accepted earlier, or shows it and leaves the next step to
 * AcceptPrivacyPanel.
 */
#include "game/frontend/SplashScreenHandlerScript.h"

#include "game/mediation/CustomAdsScript.h"
#include "game/mediation/SDKManager.h"
#include "game/profile/PrefsKeys.h"
#include "game/profile/ProfileCounters.h"

using namespace engine;
namespace k = prefs_keys;

void SplashScreenHandlerScript::Start() {
  Application::SetTargetFrameRate(300);
  Screen::SetSleepTimeout(Screen::NeverSleep);
  PlayerPrefs::SetInt(k::SessionCount,
                      profile_counters::SaturatingAdd(PlayerPrefs::GetInt(k::SessionCount), 1));
  if (SDKManager* sdk = SDKManager::Instance.get()) sdk->StartMediationPlugin();
  StartCoroutine(Boot());
}

Routine SplashScreenHandlerScript::Boot() {
  // Without an ad package in the scene there is nothing to wait for.
  co_await WaitUntil{
      [] { return !CustomAdsScript::Instance || CustomAdsScript::IsPluginInitialized; }};
  if (PlayerPrefs::GetInt(k::privacyPanel) != 0) {
    AcceptPrivacyPanel();
  } else if (GameObject* panel = PrivacyPanel.get()) {
    panel->SetActive(true);
  } else {
    Log::Warning("boot: no privacy notice in the scene; going on to the menu");
    AcceptPrivacyPanel();
  }
}

void SplashScreenHandlerScript::AcceptPrivacyPanel() {
  // Stored on every path to the menu, so later launches find a nonzero value in Boot and skip the
  // notice.
  PlayerPrefs::SetInt(k::privacyPanel, 1);
  if (GameObject* panel = PrivacyPanel.get()) panel->SetActive(false);
  SceneManager::LoadScene(kMenuScene);
}

void SplashScreenHandlerScript::OpenPrivacylink() {
  Application::OpenURL(privacyPolicyUrl);
}
