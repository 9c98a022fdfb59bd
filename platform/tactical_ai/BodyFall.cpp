#include "platform/tactical_ai/BodyFall.h"

#include <algorithm>

#include "engine/physics/Rigidbody.h"

using namespace engine;

namespace tactical_ai {
void BodyFall::OnEnable() {
  live_.Add(this);
}

void BodyFall::OnDisable() {
  live_.Remove(this);
}

float BodyFall::highestPart() const {
  const float ground = transform()->position().y;
  float top = 0.0f;
  for (const auto& bone : bones_)
    if (const Rigidbody* rb = bone.get())
      top = std::max(top, rb->transform()->position().y - ground);
  return top;
}

void BodyFall::Begin(Transform* body, bool backwards, bool turn, float removeIn,
                     const std::vector<Ref<Rigidbody>>* bones) {
  body_ = body;
  turn_ = turn;
  settled_ = false;
  bones_.clear();
  if (bones) bones_ = *bones;
  start_ = Time::time();
  removeAt_ = start_ + std::max(removeIn, 0.0f);
  // Turning about the body's right axis by a positive angle tips the head backwards (-Z).
  side_ = backwards ? 1.0f : -1.0f;
  fallen_ = 0.0f;
  if (body) {
    from_ = body->localRotation();
    fromPos_ = body->localPosition();
  }
  if (turn_ || !body) return;
  // Freed bones that only drop stay stacked on each other, a body still standing: they start
  // turning together about the feet, as a body knocked over does, and gravity does the rest.
  const Vector3 feet = transform()->position();
  const Vector3 spin = body->right() * (side_ * kToppleSpeed);
  for (auto& bone : bones_) {
    Rigidbody* rb = bone.get();
    if (!rb || rb->isKinematic) continue;
    rb->SetAngularVelocity(spin);
    rb->SetVelocity(glm::cross(spin, rb->transform()->position() - feet));
  }
}

void BodyFall::Update() {
  Transform* b = body_.get();
  if (!b) return;
  const float now = Time::time();
  const float t = fallSeconds > 0.0f ? std::clamp((now - start_) / fallSeconds, 0.0f, 1.0f) : 1.0f;
  const float sink =
      sinkSeconds > 0.0f ? std::clamp(1.0f - (removeAt_ - now) / sinkSeconds, 0.0f, 1.0f) : 0.0f;
  if (t == fallen_ && sink == 0.0f) return;
  fallen_ = t;
  if (sink > 0.0f && !settled_) {
    // Bones still under physics would be left behind by the sinking body.
    settled_ = true;
    for (auto& bone : bones_)
      if (Rigidbody* rb = bone.get()) rb->isKinematic = true;
  }
  Vector3 p = fromPos_;
  if (turn_) {
    // Gravity: slow at the tipping point, fastest as it lands.
    const float eased = t * t;
    b->SetLocalRotation(Quat::AngleAxis(side_ * 90.0f * eased, Vec3::right) * from_);
    // A crouched body lies on the same ground as a standing one.
    p.y = Mathf::Lerp(fromPos_.y, kLyingLift, eased);
  }
  p.y -= sink * sinkDepth;
  b->SetLocalPosition(p);
}

}  // namespace tactical_ai
