// The menu scene: the objects that live for the whole run (menu holder, sound façade), the
// first-run defaults, and the menu canvas.
#include "content/Builders.h"
#include "content/Content.h"
#include "engine/audio/AudioSource.h"
#include "engine/ui/Button.h"
#include "game/frontend/SoundManagerScript.h"
#include "game/profile/MMDataPersistenceHolderScript.h"
#include "game/profile/PlayerPrefsManager.h"

using namespace engine;

namespace content {
namespace {

AudioClipPtr Clip(const char* name, float seconds) {
  return AudioClip::Create(name, seconds);
}

std::vector<AudioClipPtr> Clips(const char* stem, int n, float seconds) {
  std::vector<AudioClipPtr> out;
  for (int i = 1; i <= n; ++i)
    out.push_back(AudioClip::Create(std::string(stem) + "_" + std::to_string(i), seconds));
  return out;
}

void BuildSoundManager() {
  GameObject* go = MakeObject("SoundManager");
  auto* sound = go->AddComponent<SoundManagerScript>();
  auto* music = go->AddComponent<AudioSource>();
  music->playOnAwake = false;
  auto* effects = go->AddComponent<AudioSource>();
  effects->playOnAwake = false;
  sound->musicSource = music;
  sound->soundSource = effects;
  sound->mainMenuMusic = Clip("music_menu", 96.0f);
  sound->gameplayMusic = Clip("music_gameplay", 120.0f);
  sound->gameplayCompletedMusic = Clip("music_completed", 6.0f);
  sound->gameplayFailedMusic = Clip("music_failed", 5.0f);
  sound->btnClickSFX = Clips("button", 5, 0.15f);
  sound->coinsSFX = Clip("coin", 0.2f);
  sound->otherSFX = Clips("other", 3, 0.6f);
  sound->deathSFX = Clips("death", 4, 1.1f);
  sound->atMissionComlpete = Clips("vo_mission_complete", 3, 1.8f);
  sound->atMissionFailed = Clips("vo_mission_failed", 3, 1.8f);
  sound->atEnemyKill = Clips("vo_enemy_down", 4, 1.0f);
  sound->atReloading = Clips("vo_reloading", 3, 0.9f);
  sound->atGrenade = Clips("vo_grenade", 3, 0.9f);
  sound->atHeadshots = Clips("vo_headshot", 3, 0.9f);
  sound->atStart = Clips("vo_mission_start", 2, 1.6f);
}

}  // namespace

void BuildMainMenu(Scene&) {
  GameObject* holderObject = MakeObject("MMDataPersistenceHolder");
  auto* holder = holderObject->AddComponent<MMDataPersistenceHolderScript>();
  for (const char* name : kGameplayScenes)
    holder->episodeSceneName.push_back(name);

  MakeObject("PlayerPrefsManager")->AddComponent<PlayerPrefsManager>();
  BuildSoundManager();

  Canvas* canvas = MakeCanvas("MenuCanvas");
  Transform* root = canvas->transform();
  GameObject* hub = MakeScreen("MainScreen", root, true);
  MakeText("Title", hub->transform(), "DROVANE", 72);
  MakeButton("Play", hub->transform(), "PLAY", [] {
    auto* h = MMDataPersistenceHolderScript::Instance.get();
    if (!h || h->episodeSceneName.empty()) {
      Log::Error("menu: no gameplay scene to start");
      return;
    }
    h->selectedMode = 0;
    SceneManager::LoadScene(h->episodeSceneName[0]);
  });

  // The review popup is offered by the holder; it lives with the holder across scenes.
  GameObject* popupCanvas = MakeObject("RateUsCanvas", holderObject->transform());
  GameObject* popup = MakeScreen("RateUsPopup", popupCanvas->transform(), false);
  MakeText("Question", popup->transform(), "Enjoying the game? Rate us!", 32);
  MakeButton("Close", popup->transform(), "LATER", [p = Ref<GameObject>(popup)] {
    if (p) p->SetActive(false);
  });
  holder->rateUsPopUP = popup;
}

}  // namespace content
