#pragma once
// What soldiers can perceive without scanning the scene: the objects they may see and fight
// (`SightTarget`s and the soldiers themselves) and the listeners that hear shots. Both lists are
// kept by the lifecycle: an object joins when its component is enabled on an active object and
// leaves when it is disabled, deactivated or destroyed.
#include <vector>

#include "engine/Engine.h"

namespace tactical_ai {

// Something that hears gunfire: told of every shot reported, with its loudness.
class ShotListener {
 public:
  virtual void HearShot(const engine::Vector3& origin, float loudness) = 0;

  // Every listener that is live now, in the order they joined.
  static void Report(const engine::Vector3& origin, float loudness);
  static int liveCount();

 protected:
  ~ShotListener() = default;
  void StartListening();
  void StopListening();
};

// Marks an object soldiers may see and fight, matched by the object's tag against their
// `enemyTags` (the player carries one; soldiers count without it).
class SightTarget : public engine::Behaviour {
  ENGINE_COMPONENT(SightTarget, engine::Behaviour)

 public:
  void OnEnable() override;
  void OnDisable() override;

  // Objects soldiers may see now: live soldiers and enabled sight targets.
  static const std::vector<engine::GameObject*>& All();
  static void Add(engine::GameObject* go);
  static void Remove(engine::GameObject* go);
};

}  // namespace tactical_ai
