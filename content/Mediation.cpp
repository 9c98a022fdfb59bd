// The ad package: one persistent object made by the boot scene, with the façade, the SDK
// manager, the ad state record, the adapter and its listener, the service starter, and what
// the ads SDK draws over the game.
#include "content/Builders.h"
#include "content/Content.h"
#include "game/mediation/AdMobAds.h"
#include "game/mediation/AdmobEventListener.h"
#include "game/mediation/AdsManager.h"
#include "game/mediation/AnalyticsManager.h"
#include "game/mediation/ConnectivityHelpers.h"
#include "game/mediation/CustomAdsScript.h"
#include "game/mediation/FirebaseManager.h"
#include "game/mediation/GDPRConsentHandler.h"
#include "game/mediation/PluginsInitializerScript.h"
#include "game/mediation/SDKManager.h"
#include "platform/analytics/EventLog.h"
#include "platform/consent/ConsentFormOverlay.h"
#include "platform/consent/DevicePreferences.h"
#include "platform/mobile_ads/AdOverlay.h"
#include "platform/remote_config/RemoteConfig.h"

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
// Seconds between two no-internet dialogs while the network stays off.
constexpr float kInternetCheckSeconds = 10.0f;
constexpr const char* kAdjustAppToken = "drv4adj7tok1";

void BuildAdOverlay(Transform* root) {
  Canvas* canvas = MakeCanvas("AdCanvas", 1000);
  canvas->transform()->SetParent(root);
  Transform* c = canvas->transform();
  auto* overlay = canvas->gameObject()->AddComponent<AdOverlay>();
  GameObject* panel = MakeScreen("FullScreenAd", c, false);
  Backdrop(panel, Color(0.02f, 0.02f, 0.02f, 1.0f));
  overlay->fullScreenPanel = panel;
  overlay->title = MakeText("Title", panel->transform(), "Advertisement", 48);
  overlay->countdown = MakeText("Countdown", panel->transform(), "", 32);
  Ref<AdOverlay> self(overlay);
  Button* close = MakeButton("Close", panel->transform(), "X", [self] {
    if (self) self->Close();
  });
  Anchor(close, {1.0f, 1.0f}, {90, 90}, {-70, -70});
  // The banner is a strip along the bottom edge, the square one at the left: neither covers
  // the middle of a screen.
  GameObject* banner = MakeScreen("Banner", c, false);
  auto* strip = banner->GetComponent<RectTransform>();
  strip->anchorMin = {0.3f, 0.0f};
  strip->anchorMax = {0.7f, 0.0f};
  strip->pivot = {0.5f, 0.0f};
  strip->sizeDelta = {0.0f, 90.0f};
  Backdrop(banner, Color(0.85f, 0.85f, 0.85f, 0.95f));
  MakeText("Text", banner->transform(), "Banner ad", 20)->color = Color(0.2f, 0.2f, 0.2f);
  overlay->banner = banner;
  GameObject* square = MakeScreen("SquareBanner", c, false);
  Anchor(square, {0.0f, 0.5f}, {300, 250}, {180, 0});
  Backdrop(square, Color(0.85f, 0.85f, 0.85f, 0.95f));
  MakeText("Text", square->transform(), "Square banner ad", 20)->color = Color(0.2f, 0.2f, 0.2f);
  overlay->squareBanner = square;
}

// The consent tool's form, drawn over everything while it is open.
void BuildConsentForm(Transform* root) {
  Canvas* canvas = MakeCanvas("ConsentCanvas", 1100);
  canvas->transform()->SetParent(root);
  auto* overlay = canvas->gameObject()->AddComponent<ConsentFormOverlay>();
  GameObject* panel = MakeScreen("ConsentForm", canvas->transform(), false);
  Backdrop(panel);
  overlay->panel = panel;
  MakeText("Notice", panel->transform(),
           "We and our partners use your data for personalised ads and measurement.", 28);
  Ref<ConsentFormOverlay> self(overlay);
  const std::pair<const char*, consent::Choice> kButtons[] = {{"Accept", consent::Choice::Accept},
                                                              {"Manage", consent::Choice::Manage},
                                                              {"Reject", consent::Choice::Reject}};
  for (const auto& button : kButtons) {
    const consent::Choice choice = button.second;  // a copy: clang 14 cannot capture a binding
    MakeButton(button.first, panel->transform(), button.first, [self, choice] {
      if (self) self->Answer(choice);
    });
  }
}
}  // namespace

void BuildMediationPackage() {
  // One package per run: coming back to the boot scene finds it alive.
  if (SDKManager::Instance) return;
  // The services it talks to exist before the first frame (none is made while services run).
  Runtime& rt = Runtime::Current();
  rt.Service<remote_config::RemoteConfig>();
  rt.Service<consent::DevicePreferences>();
  rt.Service<consent::ConsentInformation>();
  rt.Service<analytics::EventLog>();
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
  auto* firebase = root->AddComponent<FirebaseManager>();
  auto* gdpr = root->AddComponent<GDPRConsentHandler>();
  auto* analytics = root->AddComponent<AnalyticsManager>();
  analytics->UsingAdjustEvents = true;
  for (int level : {1, 2, 3, 4, 5, 10, 20, 30, 40, 50})
    analytics->AdjustEvents.EventsNameAndTokkens.push_back(
        {"level_" + std::to_string(level), "lvl" + std::to_string(level) + "tk"});
  root->AddComponent<InternetChecker>()->TimeCheckAterTime = kInternetCheckSeconds;
  root->AddComponent<LowMemoryScript>();
  root->AddComponent<GameLinks>();
  plugins->firebaseManager = firebase;
  plugins->gDPRConsentHandler = gdpr;
  plugins->analyticsManager = analytics;
  plugins->AdjustAppToken = kAdjustAppToken;
  sdk->pluginsInitializerScript = plugins;
  sdk->adsManager = record;
  sdk->AdRequestTimeOutValue = kRequestTimeOut;
  sdk->InTestingMode = true;
  BuildAdOverlay(root->transform());
  BuildConsentForm(root->transform());
}

}  // namespace content
