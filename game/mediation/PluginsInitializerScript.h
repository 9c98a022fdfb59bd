#pragma once
// The launch sequence of the package's services, one a second, and the start state of each.
// The remote-config, consent, analytics and attribution services are not in the game yet:
// their steps keep their place and spacing and leave their states at None.
#include "engine/Engine.h"
#include "game/mediation/AdTypes.h"

class PluginsInitializerScript : public engine::Behaviour {
  ENGINE_COMPONENT(PluginsInitializerScript, engine::Behaviour)

 public:
  InitializationProcess AllSDKInitialized = InitializationProcess::None;
  InitializationProcess FirebaseInitialized = InitializationProcess::None;
  InitializationProcess GDPRInitialization = InitializationProcess::None;
  InitializationProcess AdmobIsInitialized = InitializationProcess::None;
  InitializationProcess GameAnalyticsInitialization = InitializationProcess::None;
  InitializationProcess AdjustInitialization = InitializationProcess::None;

  engine::Routine StartInitializingPlugins();
  void InitialzeAdmob();
  engine::Routine CheckSDKStatusToProceed();
};
