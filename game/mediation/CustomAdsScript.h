#pragma once
// The ad façade that gameplay and menus call. (For now it only records the level analytics the
// session sends; the mediation package fills it in.)
#include <string>
#include <vector>

#include "engine/Engine.h"

class CustomAdsScript : public engine::Behaviour {
  ENGINE_COMPONENT(CustomAdsScript, engine::Behaviour)

 public:
  static inline engine::Ref<CustomAdsScript> Instance;
  // The mediation package has started every service (the boot screen waits for it).
  static inline bool IsPluginInitialized = false;
  bool IsRewardedVideoSeen = false;
  std::vector<std::string> sentLevelEvents;

  void Awake() override {
    if (!Instance) Instance = this;
  }
  void SendLevel_Start(int levelno, const std::string& LevelType) {
    sentLevelEvents.push_back("start " + std::to_string(levelno) + " " + LevelType);
  }
  void Reset_RewardedVideoSeen() { IsRewardedVideoSeen = false; }
};
