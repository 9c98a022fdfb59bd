#pragma once
// Animation-event helper: an entrance clip calls its operations when it ends. On the armory's
// weapon holder it fires the test shot; elsewhere it can hide its own object.
#include "engine/Engine.h"

class WeaponSelectionScript;

class AnimatorGenericEventScript : public engine::Behaviour {
  ENGINE_COMPONENT(AnimatorGenericEventScript, engine::Behaviour)

 public:
  engine::Ref<WeaponSelectionScript> weaponSelection;  // the armory whose test shot to fire
  bool hideObjectOnEnd = false;

  static void DeclareOperations(engine::OperationBuilder<AnimatorGenericEventScript>& ops);
  // The clip's last event: stop the clip, then fire the test shot (or hide the object).
  void OnAnimationEnd();
  void DisableObject();
};
