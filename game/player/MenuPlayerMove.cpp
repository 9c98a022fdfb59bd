#include "game/player/MenuPlayerMove.h"

#include "game/player/OrbitTurn.h"

using namespace engine;

Transform* MenuPlayerMove::turned() const {
  Transform* t = TagetRotate.get();
  return t ? t : transform();
}

void MenuPlayerMove::Awake() {
  // The model is what turns, so its pose is what the reset brings back.
  OrgPosition = turned()->position();
  Orgrotation = turned()->rotation();
}

void MenuPlayerMove::Update() {
  x = orbit::NextTurn(x, canRotate, IsRotate, cameraRotateSpeed, simplerotate);
  if (Transform* t = TagetRotate.get()) t->Rotate(Vec3::up, x, Transform::Space::World);
}

void MenuPlayerMove::SetDefaultPos() {
  x = 0.0f;
  turned()->SetPositionAndRotation(OrgPosition, Orgrotation);
}
