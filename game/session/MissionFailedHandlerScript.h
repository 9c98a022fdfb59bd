#pragma once
// The defeat results screen: a failed mission still pays for its kills; progress stays.
#include <vector>

#include "game/session/SoloResultsScreen.h"

class MissionFailedHandlerScript : public SoloResultsScreen {
  ENGINE_COMPONENT(MissionFailedHandlerScript, SoloResultsScreen)

 public:
  std::vector<engine::Ref<engine::GameObject>> objDisableOnStart;
  void OnEnable() override;
  // The numbers are on the screen from the start; counting them up again would double them.
  void AddKills() override {}
  void AddHeadshot() override {}
};
