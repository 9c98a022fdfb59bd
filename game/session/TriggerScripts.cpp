/*
 * Reacts to colliders entering trigger volumes. Each handler first puts the collider through the
 * shared player test, then switches objects on or off or moves the player. The one-shot volumes
 * keep their spent state in isOnce, so one whose flag is already set does nothing.
 */
#include "game/session/TriggerScripts.h"

#include "engine/physics/Collider.h"
#include "game/session/EpisodeModeHandler.h"
#include "game/session/GameManagerScript.h"

using namespace engine;

namespace {
void SetAll(const std::vector<Ref<GameObject>>& list, bool on) {
  for (auto& go : list)
    if (go) go->SetActive(on);
}
}  // namespace

bool scene_triggers::IsPlayer(const Collider* other) {
  return other && other->gameObject()->tag == kPlayerTag;
}

void DisableObjOnTriggerScript::OnTriggerEnter(Collider* other) {
  if (!scene_triggers::IsPlayer(other) || isOnce) return;
  isOnce = true;
  gameObject()->SetActive(false);
}

void ObjectEnableOnTriggerScript::OnTriggerEnter(Collider* other) {
  if (isOnce || !scene_triggers::IsPlayer(other)) return;
  SetAll(objectToEnable, toSet);
  isOnce = true;
}

void TriggerPopUpOnTriggerScript::OnTriggerEnter(Collider* other) {
  if (!scene_triggers::IsPlayer(other) || isOnce) return;
  SetAll(objToEnable, true);
  SetAll(objToDisable, false);
  isOnce = true;
}

void PlayerResetPositionScript::OnTriggerEnter(Collider* other) {
  if (!scene_triggers::IsPlayer(other)) return;
  EpisodeModeHandler* spawner = EpisodeModeHandler::Instance.get();
  GameManagerScript* session = GameManagerScript::Instance.get();
  GameObject* holder = spawner ? spawner->PSpawnHolder.get() : nullptr;
  // An empty holder is turned away here because the draw below needs at least one child. With four
  // children it picks an index from 0 to 3.
  if (!holder || !session || holder->transform()->childCount() == 0) return;
  const int n = holder->transform()->childCount();
  session->ResetPlayerFPSPosition(holder->transform()->GetChild(Random::Range(0, n)));
}
