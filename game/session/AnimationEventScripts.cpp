/*
 * Small handlers that switch objects, play clips and start delayed steps when something calls them
 * by name. DeclareOperations registers each class's methods under strings, and two of the classes
 * also pass such a string to Invoke to run a later step of their own. Empty object references are
 * skipped rather than treated as errors.
 */
#include "game/session/AnimationEventScripts.h"

#include "engine/anim/Animator.h"
#include "engine/audio/AudioSource.h"
#include "game/frontend/SoundManagerScript.h"
#include "game/session/MissionCompleteHandlerScript.h"
#include "game/story/GameIntroHandlerScript.h"

using namespace engine;

// Callers use these strings, so a method can be renamed freely but its string has to stay as it is
// spelled.
void GenericAnimatorEventActionScript::DeclareOperations(
    OperationBuilder<GenericAnimatorEventActionScript>& ops) {
  using S = GenericAnimatorEventActionScript;
  ops.Add("DoDisable", &S::DoDisable);
  ops.Add("EnableGameobject", &S::EnableGameobject);
  ops.Add("DisableGameobject", &S::DisableGameobject);
  ops.Add("ChangeEquipedWeaponSprite", &S::ChangeEquipedWeaponSprite);
  ops.Add("TriggetSFX", &S::TriggetSFX);
}

void GenericAnimatorEventActionScript::DoDisable() {
  gameObject()->SetActive(false);
}

void GenericAnimatorEventActionScript::EnableGameobject() {
  // Game time returns to full speed even when the list is empty.
  Time::SetTimeScale(1.0f);
  for (auto& go : objToEnable)
    if (go) go->SetActive(true);
}

void GenericAnimatorEventActionScript::DisableGameobject() {
  for (auto& go : objToDisable)
    if (go) go->SetActive(false);
}

void GenericAnimatorEventActionScript::ChangeEquipedWeaponSprite() {
  // The armory scene refreshes its own picture; a level without one has nothing to refresh.
  Log::Info("GenericAnimatorEventActionScript: no armory in this scene to refresh");
}

void GenericAnimatorEventActionScript::TriggetSFX(int clipID) {
  if (FindObjectOfType<MissionCompleteHandlerScript>()) return;
  // The index comes from the caller, so it is checked before use: with 3 clips, 0 to 2 pass.
  if (clipID < 0 || clipID >= static_cast<int>(clips.size())) {
    Log::Warning("TriggetSFX: no clip ", clipID, " on '", name(), "'");
    return;
  }
  SoundManagerScript* sound = SoundManagerScript::Instance.get();
  // A missing manager means silence here, because its own source plays the clip.
  if (!sound || !sound->isSound) return;
  if (AudioSource* source = sound->soundSource.get())
    source->PlayOneShot(clips[static_cast<std::size_t>(clipID)]);
}

void enablesceneobj::DeclareOperations(OperationBuilder<enablesceneobj>& ops) {
  ops.Add("Enable", &enablesceneobj::Enable);
  ops.Add("startswitch", &enablesceneobj::startswitch);
}

void enablesceneobj::Enable() {
  // The string must match the name registered above; the intro handler is called two seconds
  // later.
  Invoke("startswitch", 2.0f);
}

void enablesceneobj::startswitch() {
  if (GameIntroHandlerScript* intro = GameIntroHandlerScript_.get()) intro->TriggerGamePlayScene();
}

void MainMenuAnimatorEvents::DeclareOperations(OperationBuilder<MainMenuAnimatorEvents>& ops) {
  ops.Add("enable_explosion", &MainMenuAnimatorEvents::enable_explosion);
  ops.Add("off_explosion", &MainMenuAnimatorEvents::off_explosion);
}

void MainMenuAnimatorEvents::enable_explosion() {
  if (GameObject* e = explosion.get()) e->SetActive(true);
  // The explosion is hidden after 2.5 seconds without a second call from outside.
  Invoke("off_explosion", 2.5f);
}

void MainMenuAnimatorEvents::off_explosion() {
  if (GameObject* e = explosion.get()) e->SetActive(false);
}
