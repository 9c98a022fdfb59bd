/*
 * Turns the origin of a shot into a bearing from the object hit and keeps it showing for showTime
 * seconds.
 */
#include "platform/tactical_ai/HitDirectionIndicator.h"

#include <cmath>

using namespace engine;

namespace tactical_ai {

void HitDirectionIndicator::Register(const Vector3& from) {
  ++registered_;
  const Vector3 local = transform()->InverseTransformPoint(from);
  // Local z is ahead and x is right, so local (1, 0, 1) gives 45 degrees and (-1, 0, 0) gives -90.
  bearing_ = std::atan2(local.x, local.z) * Mathf::Rad2Deg;
  shownUntil_ = Time::time() + showTime;
}

bool HitDirectionIndicator::showing() const {
  return Time::time() < shownUntil_;
}

void HitDirectionIndicator::OnEnable() {
  sceneIndicator_ = this;
}

void HitDirectionIndicator::OnDisable() {
  // An older indicator going off must not clear a newer one that took its place.
  if (sceneIndicator_.get() == this) sceneIndicator_ = nullptr;
}

void HitDirectionIndicator::RegisterShot(GameObject* target, const Vector3& from) {
  HitDirectionIndicator* indicator =
      target ? target->GetComponentInChildren<HitDirectionIndicator>() : nullptr;
  if (!indicator) indicator = sceneIndicator_.get();
  if (indicator) indicator->Register(from);
}

}  // namespace tactical_ai
