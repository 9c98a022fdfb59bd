/*
 * Implements small components that act at the moment they are enabled or disabled. Most pass their
 * lists to SetAll, which switches objects, or to Pick, which draws a random entry. No component
 * here calls another; they share only these two helpers and the sound setting.
 */
#include "game/session/ShowHideScripts.h"

#include "engine/anim/Animator.h"
#include "engine/nav/NavMeshAgent.h"
#include "engine/render/MeshRenderer.h"
#include "engine/ui/Button.h"
#include "game/frontend/SoundManagerScript.h"

using namespace engine;

namespace {
void SetAll(const GameObjectList& list, bool on) {
  for (auto& go : list)
    if (go) go->SetActive(on);
}
// Returns a pointer into the caller's list, valid only while that list is unchanged, or null when
// the list is empty.
template <class T>
const T* Pick(const std::vector<T>& list) {
  if (list.empty()) return nullptr;
  return &list[static_cast<std::size_t>(Random::Range(0, static_cast<int>(list.size())))];
}
}  // namespace

void GenericActionScript::OnEnable() {
  SoundManagerScript* sound = SoundManagerScript::Instance.get();
  // Unlike HitEffect, this stays silent when there is no sound manager.
  if (sound && sound->isSound)
    if (auto* source = GetComponent<AudioSource>()) source->Play();
  SetAll(objToDisable, false);
  // Comes second, so an object in both lists ends up on.
  SetAll(objToEnableOnEnable, true);
}

void GenericActionScript::OnDisable() {
  if (toEnableObjOnDisable) SetAll(objToEnableOnDisable, true);
  // Here switching off comes last, so an object in both lists ends up off.
  SetAll(objToDisableOnDisable, false);
}

void Enabler::OnEnable() {
  SetAll(AllObjects, true);
}

void DisableObjOnDisableScript::OnDisable() {
  gameObject()->SetActive(false);
}

// Called with false on enable and true on disable, so one routine both blocks and restores the
// objects, the buttons and the agent.
void ToEnableOrDisableInteractionScript::Interaction(bool on) {
  SetAll(objToDisable, on);
  for (auto& b : btnToDisable)
    if (b) b->interactable = on;
  if (NavMeshAgent* a = agent.get()) a->speed = on ? kAgentSpeedBack : 0.0f;
}

void ToEnableOrDisableInteractionScript::OnEnable() {
  Interaction(false);
  // Stops at the shorter list: with three images and two sprites, the third image keeps its own.
  for (std::size_t i = 0; i < flagImages.size() && i < flagsSprites.size(); ++i)
    if (Image* img = flagImages[i].get()) img->sprite = flagsSprites[i];
}

void ToEnableOrDisableInteractionScript::OnDisable() {
  Interaction(true);
}

void ToEnableOrDisableInteractionScript::ToSetAnimator() {
  if (auto* animator = GetComponent<Animator>()) animator->enabled = false;
}

void ObjToExplodeScript::OnEnable() {
  SetAll(objToEnableOnStart, true);
}

void GenericCheckPlayfabStatus::OnEnable() {
  // A key that was never saved reads as 0 and leaves the objects alone.
  if (PlayerPrefs::GetInt(tag, 0) != 0) SetAll(objToDisable, false);
}

void AssignRandomMaterial::OnEnable() {
  if (const Material* m = Pick(materials))
    if (MeshRenderer* r = meshRenderer.get()) r->material = *m;
}

void FaceDeciderMMPlayer::OnEnable() {
  // Switches on the drawn face only; the other faces are left as they were.
  if (const Ref<GameObject>* face = Pick(faces))
    if (GameObject* go = face->get()) go->SetActive(true);
}

void DroneFireSFX::OnEnable() {
  auto* source = GetComponent<AudioSource>();
  const AudioClipPtr* clip = Pick(audioFireSFX);
  if (!source || !clip) return;
  // Pitch and volume are drawn anew on each enable, so repeated shots differ; they are set before
  // the clip plays through this source.
  source->pitch = Random::Range(0.7f, 1.0f);
  source->volume = Random::Range(0.03f, 0.09f);
  source->PlayOneShot(*clip);
}
