/*
 * Brings up remote config as a chain of callbacks and records progress in
 * PluginsInitializerScript::FirebaseInitialized. ConfigFireBase checks dependencies,
 * OnDependencies registers defaults and fetches, OnFetched activates the result and OnValuesReady
 * publishes it. Each step starts the next from its callback, and the manager is looked up again
 * there because it may have been destroyed meanwhile. GetKey stands apart from the chain and can
 * be called before it starts.
 */
#include "game/mediation/FirebaseManager.h"

#include <map>

#include "game/mediation/CustomAdsScript.h"
#include "game/mediation/PluginsInitializerScript.h"
#include "game/mediation/Print.h"
#include "game/mediation/SDKManager.h"
#include "platform/analytics/EventLog.h"

using namespace engine;
namespace rc = remote_config;

namespace {
// Does nothing when the package or its initializer is absent.
void SetState(InitializationProcess s) {
  SDKManager* sdk = SDKManager::Instance.get();
  if (PluginsInitializerScript* p = sdk ? sdk->pluginsInitializerScript.get() : nullptr)
    p->FirebaseInitialized = s;
}
// The client takes its defaults as text, so the typed package values are converted here.
std::map<std::string, std::string> PackageDefaults() {
  std::map<std::string, std::string> out;
  for (auto& [key, value] : CustomAdsScript::AddRemoteConfigDefaultValues())
    out[key] = BoxedText(value);
  return out;
}
}  // namespace

RemoteValue FirebaseManager::GetKey(const std::string& key) {
  rc::RemoteConfig& config = rc::RemoteConfig::Get();
  // Registers defaults once, on the first lookup that finds none. No completion callback is
  // needed, as the value is read straight away.
  if (!config.hasDefaults()) config.SetDefaults(PackageDefaults(), nullptr);
  return config.GetValue(key);
}

void FirebaseManager::ConfigFireBase() {
  // Set before the check starts, so a callback that comes at once is not overwritten by
  // InProgress.
  SetState(InitializationProcess::InProgress);
  Ref<FirebaseManager> self(this);
  rc::RemoteConfig::Get().CheckAndFixDependencies(
      [self](bool available, const std::string& status) {
        if (FirebaseManager* f = self.get()) f->OnDependencies(available, status);
      });
}

void FirebaseManager::OnDependencies(bool available, const std::string& status) {
  if (!available) {
    SetState(InitializationProcess::Failed);
    MediationEvents::Get().SendErrorsEvent(
        "ConfigFireBase : Could not resolve all Firebase "
        "dependencies: " +
        status);
    return;
  }
  app = true;
  // Analytics collection is switched on only after the dependencies have been resolved.
  analytics::firebase_analytics::SetAnalyticsCollectionEnabled(true);
  const auto defaults = PackageDefaults();
  Print::Message({"FirebaseTag", "Default Values"});
  Ref<FirebaseManager> self(this);
  // The defaults are copied into the callback, since the local map is gone if it runs later.
  rc::RemoteConfig::Get().SetDefaults(defaults, [self, defaults] {
    FirebaseManager* f = self.get();
    if (!f) return;
    Print::Message({"FirebaseTag", "Default Values Are Set"});
    for (auto& [key, value] : defaults)
      Print::Message({"FirebaseTag", "Key", key, "Value", value});
    Print::Message({"FirebaseTag", "Fetching data"});
    // A cache age of 0 makes any stored result too old to reuse.
    rc::RemoteConfig::Get().Fetch(0.0, [self](const rc::FetchTask& task) {
      if (FirebaseManager* manager = self.get()) manager->OnFetched(task);
    });
  });
}

void FirebaseManager::OnFetched(const rc::FetchTask& task) {
  if (!task.completed) {
    SetState(InitializationProcess::Failed);
    Print::Message({"FirebaseTag", "Fetch Failed", task.error});
  }
  rc::RemoteConfig& config = rc::RemoteConfig::Get();
  const rc::ConfigInfo& info = config.info();
  Ref<FirebaseManager> self(this);
  // Success is not reported yet in the first case: the state changes once activation has called
  // back. Failure and Pending both end as Failed, and lookups go on with whatever values the
  // client holds.
  switch (info.lastFetchStatus) {
    case rc::LastFetchStatus::Success:
      // Fetched values take effect only on activation, so OnValuesReady must wait for it. The flag
      // passed back is ignored.
      config.Activate([self](bool) {
        Print::Message({"FirebaseTag", "Remote data loaded and ready in"});
        if (FirebaseManager* f = self.get()) f->OnValuesReady();
      });
      break;
    case rc::LastFetchStatus::Failure:
      SetState(InitializationProcess::Failed);
      if (info.lastFetchFailureReason == rc::FetchFailureReason::Throttled)
        Print::Message(
            {"FirebaseTag", "Fetch throttled until " + std::to_string(info.throttledEndTime)});
      else if (info.lastFetchFailureReason == rc::FetchFailureReason::Error)
        Print::Message({"FirebaseTag", "Fetch failed for unknown reason"});
      break;
    case rc::LastFetchStatus::Pending:
      SetState(InitializationProcess::Failed);
      Print::Message({"FirebaseTag", "Latest Fetch call still pending."});
      break;
  }
}

void FirebaseManager::OnValuesReady() {
  SetState(InitializationProcess::Successfull);
  // Reads ShowVerbose after activation, so a server value can override the default of false.
  if (SDKManager* sdk = SDKManager::Instance.get())
    sdk->SetVerbose(GetKey(CustomAdsScript::ShowVerbose).BooleanValue());
  if (CustomAdsScript* ads = CustomAdsScript::Instance.get()) ads->PrintRemoteValues();
}

void FirebaseManager::SendFirebaseConsentDetail(bool granted) {
  // One answer is used for both consent arguments.
  analytics::firebase_analytics::SetConsent(granted, granted);
}
