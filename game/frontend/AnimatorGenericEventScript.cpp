/*
 * Offers two methods by name to a clip's events; the end of the clip can also run DisableObject
 * itself, so a clip needs only one event for both.
 */
#include "game/frontend/AnimatorGenericEventScript.h"

#include "engine/anim/Animation.h"
#include "game/frontend/WeaponSelectionScript.h"

using namespace engine;

void AnimatorGenericEventScript::DeclareOperations(
    OperationBuilder<AnimatorGenericEventScript>& ops) {
  ops.Add("OnAnimationEnd", &AnimatorGenericEventScript::OnAnimationEnd);
  ops.Add("DisableObject", &AnimatorGenericEventScript::DisableObject);
}

void AnimatorGenericEventScript::OnAnimationEnd() {
  // Off first: the shot's own clip must not restart the entrance.
  if (auto* animation = GetComponent<Animation>()) animation->enabled = false;
  if (WeaponSelectionScript* armory = weaponSelection.get()) armory->WeaponFireTesterClick();
  // This does not depend on the shot: with an armory linked and the flag set, both happen, the
  // shot first.
  if (hideObjectOnEnd) DisableObject();
}

void AnimatorGenericEventScript::DisableObject() {
  gameObject()->SetActive(false);
}
