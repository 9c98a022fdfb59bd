/*
 * Counts game time without input and asks AdsManager for one interstitial when the remote limit is
 * reached. The count begins only after the launch sequence has succeeded, and any key or mouse
 * movement sets it back to zero.
 */
#include "game/mediation/NoActivityAdScript.h"

#include "game/mediation/AdsManager.h"
#include "game/mediation/CustomAdsScript.h"
#include "game/mediation/PluginsInitializerScript.h"
#include "game/mediation/Print.h"
#include "game/mediation/SDKManager.h"

using namespace engine;

namespace {
AdsManager* Ads() {
  SDKManager* sdk = SDKManager::Instance.get();
  return sdk ? sdk->adsManager.get() : nullptr;
}
}  // namespace

void NoActivityAdScript::Update() {
  SDKManager* sdk = SDKManager::Instance.get();
  PluginsInitializerScript* plugins = sdk ? sdk->pluginsInitializerScript.get() : nullptr;
  if (!plugins || plugins->AllSDKInitialized != InitializationProcess::Successfull) return;
  const double idleLimit =
      CustomAdsScript::GetRemoteValue(CustomAdsScript::NoActiveAd).DoubleValue();
  // A negative limit turns the feature off by disabling the component, which ends its updates. A
  // limit of 0 would ask for an ad on the first frame without input.
  if (idleLimit < 0) {
    enabled = false;
    return;
  }
  if (Input::anyKey() || Input::GetAxis("Mouse X") != 0.0f || Input::GetAxis("Mouse Y") != 0.0f) {
    ResetIdleState();
    return;
  }
  _idleTime += Time::deltaTime();
  if (_idleTime >= idleLimit && !_isIdle) {
    Print::Message({"Ads Call", "showing no activity ad here"});
    if (AdsManager* ads = Ads()) ads->ShowIntersitial();
    // Set even if no AdsManager was found, so there is one attempt per idle spell and not one per
    // frame.
    _isIdle = true;
  }
}
