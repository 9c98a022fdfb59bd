#pragma once
// The boss's entrance: the HUD fades out while its cutscene plays, and comes back with the
// banner announcing the boss. The cutscene's animation events drive it.
#include <vector>

#include "engine/Engine.h"

namespace engine {
class CanvasGroup;
}

class BossCutSceneHandler : public engine::Behaviour {
  ENGINE_COMPONENT(BossCutSceneHandler, engine::Behaviour)

 public:
  bool DisableUI = true;
  std::vector<engine::Ref<engine::CanvasGroup>> UI;
  engine::Ref<engine::GameObject> fadeInEffect;
  engine::Ref<engine::GameObject> rootObj;
  engine::Ref<engine::GameObject> bossIsComingTag;

  static void DeclareOperations(engine::OperationBuilder<BossCutSceneHandler>& ops);

  void OnEnable() override;
  void PlayVO();
  void EnableFadeIn();
  void DisableRoot();

 private:
  void SetHud(bool shown);
};
