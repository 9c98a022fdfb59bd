#pragma once
// The bomb of a bomb-plant level: the player stands over it for a moment to pick it up and
// plant it, which starts the plant sequence of the level. A stand-in for the hold-to-collect
// item of the pickups, which will take its place.
#include <functional>
#include <vector>

#include "engine/Engine.h"

namespace engine {
class Collider;
}

class StoryBombPickup : public engine::Behaviour {
  ENGINE_COMPONENT(StoryBombPickup, engine::Behaviour)

 public:
  float holdSeconds = 2.0f;
  // The bomb's model (hidden once picked up) and the HUD icon shown then.
  engine::Ref<engine::GameObject> item;
  engine::Ref<engine::GameObject> bombIcon;
  std::vector<std::function<void()>> onCollected;

  float held = 0.0f;
  bool isComplete = false;

  void OnTriggerExit(engine::Collider* other) override;
  void OnTriggerStay(engine::Collider* other) override;
};
