#pragma once
// A ladder volume: while the player is inside it, the player controller climbs along the
// ladder's line (from `bottom` along `climbdirection`) and faces `ladderforward`.
#include "engine/Engine.h"

namespace engine {
class Collider;
}

class LadderTrigger : public engine::Behaviour {
  ENGINE_COMPONENT(LadderTrigger, engine::Behaviour)

 public:
  // World point at the foot of the line the climber is pulled onto.
  engine::Vector3 bottom{0, 0, 0};
  engine::Vector3 ladderforward{0, 0, 1};
  engine::Vector3 climbdirection{0, 1, 0};

  void OnTriggerEnter(engine::Collider* other) override { Hold(other); }
  void OnTriggerStay(engine::Collider* other) override { Hold(other); }
  void OnTriggerExit(engine::Collider* other) override;

 private:
  void Hold(engine::Collider* other);
};
