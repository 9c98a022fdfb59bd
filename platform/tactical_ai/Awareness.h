#pragma once
// What soldiers can perceive without scanning the scene: the objects they may see and fight
// (`SightTarget`s and the soldiers themselves) and the listeners that hear shots. Both lists are
// kept by the lifecycle: an object joins when its component is enabled on an active object and
// leaves when it is disabled, deactivated or destroyed.
#include <string>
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
  // Those of All() tagged with one of `tags`, in the same order. Most of what a soldier looks
  // over is the other soldiers, of its own side: the tags are read once a frame for every
  // soldier that names the same ones (and again whenever a target joins or leaves), so a tag
  // changed during a frame shows from the next.
  static const std::vector<engine::GameObject*>& Tagged(const std::vector<std::string>& tags);
  static void Add(engine::GameObject* go);
  static void Remove(engine::GameObject* go);
};

}  // namespace tactical_ai
