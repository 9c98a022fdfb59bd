/*
 * Passes the game's show requests on to SDKManager, holding back app-open, interstitial and
 * rewarded ads while the remote review switch is on. Requests do nothing when there is no
 * SDKManager. Rewarded videos also leave their listener and placement text behind, which
 * AdmobEventListener picks up when the reward is paid.
 */
#include "game/mediation/AdsManager.h"

#include "game/mediation/CustomAdsScript.h"
#include "game/mediation/Print.h"
#include "game/mediation/SDKManager.h"

using namespace engine;

// The instance is tested first, so without SDKManager the remote value is not read and the answer
// is false.
bool AdsManager::UnderReview() {
  return SDKManager::Instance &&
         CustomAdsScript::GetRemoteValue(CustomAdsScript::ReviewBool).BooleanValue();
}

void AdsManager::ShowAppOpen() {
  if (UnderReview()) return;
  if (SDKManager* sdk = SDKManager::Instance.get()) sdk->ShowAppOpen();
}

void AdsManager::ShowBanner(BannerType bannerType, BannerPosition adPosition,
                            bool BannerOnBottomAndSqaureBannerOnTop) {
  SDKManager* sdk = SDKManager::Instance.get();
  if (!sdk) return;
  // Review does not end the call here as it does for the other formats: the request goes on as
  // NONE, so SDKManager still receives it.
  if (UnderReview()) bannerType = BannerType::NONE;
  sdk->ShowBanner(bannerType, adPosition, BannerOnBottomAndSqaureBannerOnTop);
}

void AdsManager::ShowIntersitial() {
  if (UnderReview()) return;
  if (SDKManager* sdk = SDKManager::Instance.get()) sdk->ShowInterstitial();
  // The timer restarts whether or not an ad appeared, as the outcome of the show is not looked at.
  if (auto* ads = CustomAdsScript::Instance.get()) ads->ResetAdTimer();
}

void AdsManager::ShowAdmobIntersitial() {
  if (UnderReview()) return;
  if (SDKManager* sdk = SDKManager::Instance.get()) sdk->ShowAdmobInterstital();
  if (auto* ads = CustomAdsScript::Instance.get()) ads->ResetAdTimer();
}

void AdsManager::ShowIntersitialWithoutEffectingTimer() {
  if (UnderReview()) return;
  if (SDKManager* sdk = SDKManager::Instance.get()) sdk->ShowInterstitial();
}

void AdsManager::ShowAdmobIntersitialWithoutEffectingTimer() {
  if (UnderReview()) return;
  if (SDKManager* sdk = SDKManager::Instance.get()) sdk->ShowAdmobInterstital();
}

void AdsManager::ShowRewardedVideo(const std::string& EventTextToSend,
                                   std::function<void()> RewardCallBack) {
  SDKManager* sdk = SDKManager::Instance.get();
  // Both checks come before the listener is stored; otherwise a refused request would leave a
  // listener behind for a later video to pay.
  if (!sdk || UnderReview()) return;
  VideoRewardCallBack.push_back(std::move(RewardCallBack));
  std::string stored;
  if (auto* ads = CustomAdsScript::Instance.get()) {
    ads->EventTextToSend = EventTextToSend;
    stored = ads->EventTextToSend;
  }
  // Logs the text as passed and as stored; an empty second value beside a filled first one means
  // CustomAdsScript was absent.
  Print::Message(
      {"Ads Call", "VideoCalled", "Argument", EventTextToSend, "Custom Variable", stored});
  sdk->ShowRewardedVideo();
}

void AdsManager::ShowNativeAd(int ID, Transform* parent) {
  if (SDKManager* sdk = SDKManager::Instance.get()) sdk->ShowNativeAds(ID, parent);
}

void AdsManager::HideNativeAd(int ID) {
  if (SDKManager* sdk = SDKManager::Instance.get()) sdk->HideNativeAd(ID);
}
