/*
 * Takes the session's player as its target on waking, if there is one, then turns HB towards it
 * every frame.
 */
#include "game/player/LookAtPlayerScript.h"

#include "game/session/GameManagerScript.h"

using namespace engine;

void LookAtPlayerScript::Awake() {
  if (auto* session = GameManagerScript::Instance.get())
    if (GameObject* p = session->player.get()) target = p->transform();
}

void LookAtPlayerScript::Update() {
  Transform* t = target.get();
  Transform* hb = HB.get();
  if (t && hb) hb->LookAt(t);
}
