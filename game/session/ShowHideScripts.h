/*
 * Declares components that are set up through public fields and driven by OnEnable and OnDisable.
 * Some only switch lists of objects, while others draw a random material, face or sound. Two also
 * register operations by name. Empty lists and unset references are accepted, and the step
 * concerned is then skipped.
 */
#pragma once
// Components that script objects when they are shown or hidden.
#include <vector>

#include "engine/Engine.h"
#include "engine/audio/AudioSource.h"
#include "engine/render/Material.h"
#include "engine/ui/Image.h"

namespace engine {
// Forward declarations are enough because these types are only named inside Ref here; the source
// file includes their full headers.
class Button;
class MeshRenderer;
class NavMeshAgent;
}  // namespace engine

using GameObjectList = std::vector<engine::Ref<engine::GameObject>>;

// Switches one pair of lists when shown and another when hidden, and plays the AudioSource on its
// own object when shown.
class GenericActionScript : public engine::Behaviour {
  ENGINE_COMPONENT(GenericActionScript, engine::Behaviour)

 public:
  GameObjectList objToDisable, objToEnableOnEnable;
  // Guards objToEnableOnDisable only; objToDisableOnDisable is applied on every disable.
  bool toEnableObjOnDisable = false;
  GameObjectList objToEnableOnDisable, objToDisableOnDisable;
  void OnEnable() override;
  void OnDisable() override;
};

// Works one way: disabling it does not switch the objects off again.
class Enabler : public engine::Behaviour {
  ENGINE_COMPONENT(Enabler, engine::Behaviour)

 public:
  GameObjectList AllObjects;
  void OnEnable() override;
};

// Extends a disable of this component to its whole object.
class DisableObjOnDisableScript : public engine::Behaviour {
  ENGINE_COMPONENT(DisableObjOnDisableScript, engine::Behaviour)

 public:
  void OnDisable() override;
};

// Blocks interaction for as long as it is enabled: listed objects are off, buttons do not respond
// and the agent stands still. Disabling it lifts the block.
class ToEnableOrDisableInteractionScript : public engine::Behaviour {
  ENGINE_COMPONENT(ToEnableOrDisableInteractionScript, engine::Behaviour)

 public:
  // The speed given to the agent on release, whatever its speed was before.
  static constexpr float kAgentSpeedBack = 7.0f;
  // Switched on at release even if an object was already off before the block.
  GameObjectList objToDisable;
  std::vector<engine::Ref<engine::Button>> btnToDisable;
  // Matched with flagsSprites by index.
  std::vector<engine::Ref<engine::Image>> flagImages;
  std::vector<engine::Sprite> flagsSprites;
  engine::Ref<engine::NavMeshAgent> agent;

  static void DeclareOperations(engine::OperationBuilder<ToEnableOrDisableInteractionScript>& ops) {
    ops.Add("ToSetAnimator", &ToEnableOrDisableInteractionScript::ToSetAnimator);
  }
  void OnEnable() override;
  void OnDisable() override;
  // Turns off the Animator on this object; disabling the component does not turn it back on.
  void ToSetAnimator();

 private:
  void Interaction(bool on);
};

class ObjToExplodeScript : public engine::Behaviour {
  ENGINE_COMPONENT(ObjToExplodeScript, engine::Behaviour)

 public:
  GameObjectList objToEnableOnStart;
  static void DeclareOperations(engine::OperationBuilder<ObjToExplodeScript>& ops) {
    ops.Add("ExplodeObjMesh", &ObjToExplodeScript::ExplodeObjMesh);
  }
  void OnEnable() override;
  void ExplodeObjMesh() {}
};

// Hides its objects when the integer saved under tag is not zero; the check is made on enable
// only, so a later change shows at the next enable.
class GenericCheckPlayfabStatus : public engine::Behaviour {
  ENGINE_COMPONENT(GenericCheckPlayfabStatus, engine::Behaviour)

 public:
  std::string tag;  // a profile key
  GameObjectList objToDisable;
  void OnEnable() override;
};

// Gives the renderer a newly drawn material on each enable; an empty list leaves the present one.
class AssignRandomMaterial : public engine::Behaviour {
  ENGINE_COMPONENT(AssignRandomMaterial, engine::Behaviour)

 public:
  engine::Ref<engine::MeshRenderer> meshRenderer;
  std::vector<engine::Material> materials;
  void OnEnable() override;
};

class FaceDeciderMMPlayer : public engine::Behaviour {
  ENGINE_COMPONENT(FaceDeciderMMPlayer, engine::Behaviour)

 public:
  GameObjectList faces;
  void OnEnable() override;
};

// Plays one random clip per enable, so the object must be disabled and enabled again for another
// shot.
class DroneFireSFX : public engine::Behaviour {
  ENGINE_COMPONENT(DroneFireSFX, engine::Behaviour)

 public:
  std::vector<engine::AudioClipPtr> audioFireSFX;
  void OnEnable() override;
};
