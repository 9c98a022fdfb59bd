#pragma once
// Operations that animation clips and buttons of levels and menus call by name.
#include <vector>

#include "engine/Engine.h"
#include "engine/audio/AudioClip.h"

class GameIntroHandlerScript;

class GenericAnimatorEventActionScript : public engine::Behaviour {
  ENGINE_COMPONENT(GenericAnimatorEventActionScript, engine::Behaviour)

 public:
  std::vector<engine::Ref<engine::GameObject>> objToEnable, objToDisable;
  std::vector<engine::AudioClipPtr> clips;

  static void DeclareOperations(engine::OperationBuilder<GenericAnimatorEventActionScript>& ops);
  void DoDisable();
  void EnableGameobject();
  void DisableGameobject();
  void ChangeEquipedWeaponSprite();
  // Silent while a mission-complete screen is up, whose own animation sounds already.
  void TriggetSFX(int clipID);
};

// The armory's animation-event helper, `AnimatorGenericEventScript`, lives with the armory
// (game/frontend).

class enablesceneobj : public engine::Behaviour {
  ENGINE_COMPONENT(enablesceneobj, engine::Behaviour)

 public:
  engine::Ref<GameIntroHandlerScript> GameIntroHandlerScript_;
  static void DeclareOperations(engine::OperationBuilder<enablesceneobj>& ops);
  void Enable();
  void startswitch();
};

class MainMenuAnimatorEvents : public engine::Behaviour {
  ENGINE_COMPONENT(MainMenuAnimatorEvents, engine::Behaviour)

 public:
  engine::Ref<engine::GameObject> explosion;
  static void DeclareOperations(engine::OperationBuilder<MainMenuAnimatorEvents>& ops);
  void enable_explosion();
  void off_explosion();
};
