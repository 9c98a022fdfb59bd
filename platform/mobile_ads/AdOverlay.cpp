/*
 * Copies the ads SDK's state into the scene's panel, texts and banners each frame, and passes the
 * close click back. It keeps no ad state itself, so a change in the SDK shows at the next
 * LateUpdate.
 */
#include "platform/mobile_ads/AdOverlay.h"

#include <cmath>

#include "engine/ui/Text.h"
#include "platform/mobile_ads/MobileAds.h"

using namespace engine;

namespace {
void Show(const Ref<GameObject>& go, bool shown) {
  // Acts only on a change, so an unchanged frame makes no SetActive call.
  if (GameObject* g = go.get(); g && g->activeSelf() != shown) g->SetActive(shown);
}
void SetText(const Ref<Component>& c, const std::string& text) {
  if (auto* t = dynamic_cast<Text*>(c.get()); t && t->text != text) t->text = text;
}
}  // namespace

void AdOverlay::LateUpdate() {
  mobile_ads::MobileAds& sdk = mobile_ads::MobileAds::Get();
  const auto& showing = sdk.showing();
  Show(fullScreenPanel, showing.active);
  if (showing.active) {
    const bool rewarded = showing.format == mobile_ads::Format::Rewarded;
    SetText(title, rewarded ? "Rewarded video" : "Advertisement");
    // Rounded up: 4.2 seconds reads 5, and the text goes blank only at zero.
    const int left = static_cast<int>(std::ceil(sdk.SecondsLeft()));
    SetText(countdown, rewarded && left > 0 ? "Reward in " + std::to_string(left) + " s" : "");
  }
  Show(banner, sdk.BannerVisible(mobile_ads::Format::Banner));
  Show(squareBanner, sdk.BannerVisible(mobile_ads::Format::SquareBanner));
}

void AdOverlay::Close() {
  mobile_ads::MobileAds::Get().CloseShownAd();
}
