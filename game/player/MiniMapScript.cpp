/*
 * Copies the player's x, z and yaw in LateUpdate; without a player the camera stays put.
 */
#include "game/player/MiniMapScript.h"

using namespace engine;

void MiniMapScript::LateUpdate() {
  Transform* p = player.get();
  if (!p) return;
  const Vector3 at = p->position();
  transform()->SetPosition(Vector3(at.x, transform()->position().y, at.z));
  transform()->SetRotation(Quat::Euler(90.0f, p->eulerAngles().y, 0.0f));
}
