/*
 * Applies a fixed local turn each frame while isRotate is set, and subtracts jet damage, setting
 * isOnce at zero or below.
 */
#include "game/setpieces/VehicleScripts.h"

using namespace engine;

void TrafficVehicleRotatorScript::Update() {
  if (!isRotate) return;
  Transform* t = transform();
  t->SetLocalRotation(t->localRotation() * Quat::Euler(rotations));
}

void FlyingJetControllerScript::DoDamage(float amount) {
  _Damage -= amount;
  if (_Damage <= 0.0f) isOnce = true;
}
