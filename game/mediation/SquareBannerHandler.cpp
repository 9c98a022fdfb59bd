/*
 * Asks the ad layer for the square banner when the screen comes up; a pick-up screen asks for both
 * kinds and, on closing, for the simple one again.
 */
#include "game/mediation/SquareBannerHandler.h"

#include "game/mediation/CustomAdsScript.h"

void SquareBannerHandler::OnEnable() {
  auto* ads = CustomAdsScript::Instance.get();
  if (!ads) return;
  if (OnPickUp) {
    ads->ShowBanner(BannerType::Both, BannerPosition::TopCenter, false);
  } else {
    ads->ShowBanner(BannerType::SqaureBanner, BannerPosition::TopCenter, true);
  }
}

void SquareBannerHandler::OnDisable() {
  auto* ads = CustomAdsScript::Instance.get();
  if (ads && OnPickUp) ads->ShowBanner(BannerType::SimpleBanner, BannerPosition::TopCenter, true);
}
