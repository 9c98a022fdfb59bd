/*
 * Shows the effect object and schedules its hiding by operation name, so the string in StopAfter
 * must match the one registered here. PlayAt moves the object before playing it.
 */
#include "game/story/distortion_effect.h"

using namespace engine;

void distortion_effect::DeclareOperations(OperationBuilder<distortion_effect>& ops) {
  ops.Add("playEffect", &distortion_effect::playEffect);
  ops.Add("StopEffect", &distortion_effect::StopEffect);
  ops.Add("StopAfter", &distortion_effect::StopAfter);
}

void distortion_effect::Awake() {
  if (Instance && Instance.get() != this) {
    // One per scene: the first stays.
    Destroy(gameObject());
    // Leaves before the registration below, so a duplicate never becomes the kill report's
    // partner.
    return;
  }
  Instance = this;
  kill_partners::Register<DistortionEffectPartner>(this);
}

void distortion_effect::playEffect() {
  isActive = true;
  ++plays;
  if (Effect) Effect->SetActive(true);
  StopAfter();
}

void distortion_effect::StopEffect() {
  if (Effect) Effect->SetActive(false);
  isActive = false;
}

void distortion_effect::PlayAt(Vector3 position) {
  transform()->SetPosition(position);
  playEffect();
}
