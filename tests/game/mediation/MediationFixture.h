#pragma once
// The ad package as the boot scene makes it, on a fresh runtime with the manual clock. The ads
// SDK's events arrive on its worker thread; each frame waits until the worker has delivered
// what came due, so advancing the clock is all a test needs to see them.
#include <string>

#include "content/Content.h"
#include "game/mediation/AdMobAds.h"
#include "game/mediation/AdmobEventListener.h"
#include "game/mediation/AdsManager.h"
#include "game/mediation/CustomAdsScript.h"
#include "game/mediation/MediationSeams.h"
#include "game/mediation/PluginsInitializerScript.h"
#include "game/mediation/SDKManager.h"
#include "platform/android_services/AndroidServices.h"
#include "platform/mobile_ads/MobileAds.h"
#include "tests/support/EngineTest.h"

class MediationTest : public enginetest::EngineTest {
 protected:
  MediationTest() {
    content::BuildMediationPackage();
    sdk = SDKManager::Instance.get();
    ads = CustomAdsScript::Instance.get();
    record = sdk->adsManager.get();
    admob = record->AdmobManager.get();
    listener = AdmobEventListener::Active();
    plugins = sdk->pluginsInitializerScript.get();
  }

  static mobile_ads::MobileAds& Sdk() { return mobile_ads::MobileAds::Get(); }
  static void Ads(const std::string& spec) {
    std::string why;
    ASSERT_TRUE(mobile_ads::ApplySpec(Sdk().settings(), spec, &why)) << why;
  }
  static void Remote(const std::string& key, const std::string& value) {
    remote_config::RemoteConfig::Get().SetOverride(key, value);
  }
  static int Loads(mobile_ads::Format f) {
    int n = 0;
    for (const auto& l : Sdk().loads())
      n += l.format == f;
    return n;
  }
  static std::vector<double> LoadTimes(mobile_ads::Format f) {
    std::vector<double> out;
    for (const auto& l : Sdk().loads())
      if (l.format == f) out.push_back(l.at);
    return out;
  }
  // Starts the package and lets the services start (7 s) and every format load.
  void StartAndSettle(float seconds = 20.0f) {
    sdk->StartMediationPlugin();
    AdvanceGameSeconds(seconds);
  }
  // Frames until `done` holds, at most `seconds` of game time; false if it never did.
  template <class F>
  bool Until(F done, float seconds = 30.0f) {
    for (int i = 0; i < static_cast<int>(seconds / frameSeconds) && !done(); ++i)
      StepFrames(1);
    return done();
  }

  SDKManager* sdk = nullptr;
  CustomAdsScript* ads = nullptr;
  AdsManager* record = nullptr;
  AdMobAds* admob = nullptr;
  AdmobEventListener* listener = nullptr;
  PluginsInitializerScript* plugins = nullptr;
};
