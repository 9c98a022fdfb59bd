// The ad package: one persistent object made by the boot scene, with the façade, the SDK
// manager, the ad state record, the adapter and its listener, the service starter, and what
// the ads SDK draws over the game.
#include "content/Builders.h"
#include "content/Content.h"
#include "game/mediation/AdMobAds.h"
#include "game/mediation/AdmobEventListener.h"
#include "game/mediation/AdsManager.h"
#include "game/mediation/CustomAdsScript.h"
#include "game/mediation/PluginsInitializerScript.h"
#include "game/mediation/SDKManager.h"
#include "platform/mobile_ads/AdOverlay.h"

using namespace engine;

namespace content {

namespace {
// Our ad units; test builds use the network's published sample units instead.
constexpr const char* kAppId = "ca-app-pub-7316455260271808~4187203364";
constexpr const char* kBannerUnit = "ca-app-pub-7316455260271808/1100000001";
constexpr const char* kSquareUnit = "ca-app-pub-7316455260271808/1100000002";
constexpr const char* kInterstitialUnit = "ca-app-pub-7316455260271808/1100000003";
constexpr const char* kRewardedUnit = "ca-app-pub-7316455260271808/1100000004";
constexpr const char* kAppOpenUnit = "ca-app-pub-7316455260271808/1100000005";
constexpr const char* kNativeUnit = "ca-app-pub-7316455260271808/1100000006";
// Seconds each request of the first load sequence may take.
constexpr int kRequestTimeOut = 10;

void BuildAdOverlay(Transform* root) {
  Canvas* canvas = MakeCanvas("AdCanvas", 1000);
  canvas->transform()->SetParent(root);
  Transform* c = canvas->transform();
  auto* overlay = canvas->gameObject()->AddComponent<AdOverlay>();
  GameObject* panel = MakeScreen("FullScreenAd", c, false);
  overlay->fullScreenPanel = panel;
  overlay->title = MakeText("Title", panel->transform(), "Advertisement", 48);
  overlay->countdown = MakeText("Countdown", panel->transform(), "", 32);
  Ref<AdOverlay> self(overlay);
  MakeButton("Close", panel->transform(), "X", [self] {
    if (self) self->Close();
  });
  GameObject* banner = MakeScreen("Banner", c, false);
  MakeText("Text", banner->transform(), "Banner ad", 20);
  overlay->banner = banner;
  GameObject* square = MakeScreen("SquareBanner", c, false);
  MakeText("Text", square->transform(), "Square banner ad", 20);
  overlay->squareBanner = square;
}
}  // namespace

void BuildMediationPackage() {
  // One package per run: coming back to the boot scene finds it alive.
  if (SDKManager::Instance) return;
  GameObject* root = MakeObject("DrovaneMediation");
  Object::DontDestroyOnLoad(root);
  auto* ads = root->AddComponent<CustomAdsScript>();
  (void)ads;
  auto* plugins = root->AddComponent<PluginsInitializerScript>();
  auto* record = root->AddComponent<AdsManager>();
  auto* admob = root->AddComponent<AdMobAds>();
  auto* listener = root->AddComponent<AdmobEventListener>();
  auto* sdk = root->AddComponent<SDKManager>();
  admob->admobEventListener = listener;
  listener->adMob = admob;
  admob->AdmobAppId = kAppId;
  admob->AdmobBannerId = kBannerUnit;
  admob->AdmobSquareBannerId = kSquareUnit;
  admob->AdmobInterstitialId = kInterstitialUnit;
  admob->AdmobRewardedId = kRewardedUnit;
  admob->AdmobAppOpenId = kAppOpenUnit;
  admob->AdmobNativeAdsId = kNativeUnit;
  record->AdmobManager = admob;
  sdk->pluginsInitializerScript = plugins;
  sdk->adsManager = record;
  sdk->AdRequestTimeOutValue = kRequestTimeOut;
  sdk->InTestingMode = true;
  BuildAdOverlay(root->transform());
}

}  // namespace content
