#pragma once
// The launch sequence of the package's services, one a second (remote config, consent, ads,
// analytics, attribution), the start state of each, and the completion step that releases the
// boot screen and starts the ad timers.
#include <string>

#include "engine/Engine.h"
#include "game/mediation/AdTypes.h"

class FirebaseManager;
class GDPRConsentHandler;
class AnalyticsManager;
class LoadingScript;

class PluginsInitializerScript : public engine::Behaviour {
  ENGINE_COMPONENT(PluginsInitializerScript, engine::Behaviour)

 public:
  InitializationProcess AllSDKInitialized = InitializationProcess::None;
  InitializationProcess FirebaseInitialized = InitializationProcess::None;
  InitializationProcess GDPRInitialization = InitializationProcess::None;
  InitializationProcess AdmobIsInitialized = InitializationProcess::None;
  InitializationProcess GameAnalyticsInitialization = InitializationProcess::None;
  InitializationProcess AdjustInitialization = InitializationProcess::None;

  engine::Ref<FirebaseManager> firebaseManager;
  engine::Ref<GDPRConsentHandler> gDPRConsentHandler;
  engine::Ref<AnalyticsManager> analyticsManager;
  engine::Ref<LoadingScript> loadingScript;
  std::string AdjustAppToken;

  engine::Routine StartInitializingPlugins();
  void InitialzeFirebase();
  void InitializeGDPR();
  void InitialzeAdmob();
  void InitialzeGameAnalytics();
  void InitialzeAdjust();
  engine::Routine CheckSDKStatusToProceed();
};
