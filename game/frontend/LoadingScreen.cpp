#include "game/frontend/LoadingScreen.h"

#include "engine/audio/AudioListener.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/mediation/CustomAdsScript.h"
#include "game/profile/PrefsKeys.h"

using namespace engine;

void LoadingScreen::Awake() {
  // A newer overlay replaces an older one.
  if (LoadingScreen* old = instance.get(); old && old != this) Destroy(old->gameObject());
  instance = this;
  DontDestroyOnLoad(gameObject());
  if (PlayerPrefs::GetInt(prefs_keys::firstTimeEventCall) == 0)
    PlayerPrefs::SetInt(prefs_keys::firstTimeEventCall, 10);
}

void LoadingScreen::ShowLoading(std::function<void()> action) {
  // The overlay covers the screen while it runs: a second tap cannot reach another button, so a
  // request during a load is dropped (restarting would let repeated taps hold the load off).
  if (running_) {
    Log::Info("loading: already loading; the request waits for nothing");
    return;
  }
  if (Image* s = ShortFillbar.get()) s->fillAmount = 0.0f;
  if (Image* l = LongFillbar.get()) l->fillAmount = 0.0f;
  StartCoroutine(Sequence(std::move(action)));
}

Routine LoadingScreen::Sequence(std::function<void()> action) {
  running_ = true;
  AudioListener::volume = 0.0f;
  if (auto* ads = CustomAdsScript::Instance.get())
    ads->ShowBanner(BannerType::Both, BannerPosition::TopCenter, false);
  if (GameObject* bg = Loading_BG.get()) bg->SetActive(true);
  if (Text* tip = txt_Tips.get(); tip && !Tips.empty())
    tip->text = Tips[static_cast<std::size_t>(Random::Range(0, static_cast<int>(Tips.size())))];
  const int length = Random::Range(60, 100);
  for (int percent = 0; percent < length; ++percent) {
    if (Image* s = ShortFillbar.get())
      s->fillAmount = static_cast<float>(percent) / static_cast<float>(length);
    if (percent > 15)
      if (Image* l = LongFillbar.get()) l->fillAmount = static_cast<float>(percent - 5) / 100.0f;
    if (Text* t = txt_percent.get()) t->text = std::to_string(percent) + "%";
    co_await WaitForSecondsRealtime{loadingstatusTim};
  }
  co_await WaitForSecondsRealtime{1.0f};
  // The sound comes back at the player's own master volume, not at full.
  AudioListener::volume = PlayerPrefs::GetFloat(prefs_keys::volm, 1.0f);
  if (auto* ads = CustomAdsScript::Instance.get())
    ads->ShowBanner(BannerType::NONE, BannerPosition::TopCenter, true);
  running_ = false;
  if (action) action();
  co_await WaitForSecondsRealtime{0.5f};
  if (GameObject* bg = Loading_BG.get()) bg->SetActive(false);
}
