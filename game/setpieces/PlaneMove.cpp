/*
 * Raises the cutscene event and sends the plane to its end point at start, then hands over to the
 * player on Space or in a tagged trigger: the plane camera goes off and the player's objects are
 * switched on at the exit.
 */
#include "game/setpieces/PlaneMove.h"

#include "engine/physics/Collider.h"
#include "platform/tween/Tween.h"

using namespace engine;

void PlaneMove::Start() {
  OnCutsceneInvoke.Invoke();
  if (Transform* end = EndPoint.get()) tween::Move(gameObject(), end->position(), Speed);
}

void PlaneMove::Update() {
  if (Input::GetKeyDown(KeyCode::Space) && !Jumped) Jump();
}

void PlaneMove::OnTriggerEnter(Collider* other) {
  const std::string& tag = other->gameObject()->tag;
  if (tag == "jumpplane") {
    Jump();
    Log::Info("Jump :", tag);
  }
  Log::Info("Trigger :", tag);
}

void PlaneMove::Jump() {
  if (GameObject* cam = PlaneCamera.get()) cam->SetActive(false);
  if (Transform* exit = PlaneExitPoint.get()) {
    // The first two entries at most are moved to the exit; later ones are activated where they
    // stand.
    for (std::size_t i = 0; i < 2 && i < PlayerThings.size(); ++i)
      if (GameObject* go = PlayerThings[i].get())
        go->transform()->SetPositionAndRotation(exit->position(), exit->rotation());
  }
  for (auto& go : PlayerThings)
    if (go) go->SetActive(true);
  Jumped = true;
}
