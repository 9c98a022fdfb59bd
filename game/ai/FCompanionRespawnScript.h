#pragma once
// The button that buys a companion respawn with a rewarded video.
#include "engine/Engine.h"

namespace engine {
class Text;
}

class FCompanionRespawnScript : public engine::Behaviour {
  ENGINE_COMPONENT(FCompanionRespawnScript, engine::Behaviour)

 public:
  engine::Ref<engine::Text> msgTM;  // inert

  static void DeclareOperations(engine::OperationBuilder<FCompanionRespawnScript>& ops);

  void ShowRewardedVideo();
};
