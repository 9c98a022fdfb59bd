#pragma once
// Position, rotation and scale of a game object, and its place in the hierarchy.
#include <string_view>
#include <vector>

#include "engine/core/Component.h"
#include "engine/math/Math.h"

namespace engine {

// An observer outside the hierarchy (the physics world's record of a shape) that a transform
// tells of each change, so the observer keeps a list of what moved instead of polling.
class TransformWatch {
 public:
  virtual void TransformChanged() = 0;

 protected:
  ~TransformWatch() = default;
};

// Aligned, and with what a change marks at the front: moving a soldier marks its whole subtree,
// and each transform then costs one cache line instead of four.
class alignas(64) Transform : public Component {
  ENGINE_COMPONENT(Transform, Component)

 public:
  // Set on every change of this transform or an ancestor; game code may clear it.
  bool hasChanged = true;

 private:
  mutable bool worldDirty_ = true;
  std::uint64_t changeStamp_ = 1;
  TransformWatch* watch_ = nullptr;
  std::vector<Transform*> children_;
  Transform* parent_ = nullptr;
  // In the same line: physics reads it with the change stamp and the parent.
  std::uint64_t localStamp_ = 1;

 public:
  Vector3 position() const;
  void SetPosition(const Vector3& p);
  Quaternion rotation() const;
  void SetRotation(const Quaternion& q);
  Vector3 eulerAngles() const { return Quat::EulerAngles(rotation()); }
  void SetEulerAngles(const Vector3& e) { SetRotation(Quat::Euler(e)); }
  Vector3 lossyScale() const;
  void SetPositionAndRotation(const Vector3& p, const Quaternion& q);

  const Vector3& localPosition() const { return localPosition_; }
  void SetLocalPosition(const Vector3& p);
  const Quaternion& localRotation() const { return localRotation_; }
  void SetLocalRotation(const Quaternion& q);
  Vector3 localEulerAngles() const { return Quat::EulerAngles(localRotation_); }
  void SetLocalEulerAngles(const Vector3& e) { SetLocalRotation(Quat::Euler(e)); }
  const Vector3& localScale() const { return localScale_; }
  void SetLocalScale(const Vector3& s);

  Vector3 forward() const { return rotation() * Vec3::forward; }
  Vector3 right() const { return rotation() * Vec3::right; }
  Vector3 up() const { return rotation() * Vec3::up; }
  void SetForward(const Vector3& f) { SetRotation(Quat::LookRotation(f)); }

  Vector3 TransformPoint(const Vector3& p) const;
  Vector3 TransformDirection(const Vector3& d) const { return rotation() * d; }
  Vector3 TransformVector(const Vector3& v) const;
  Vector3 InverseTransformPoint(const Vector3& p) const;
  Vector3 InverseTransformDirection(const Vector3& d) const {
    return Quat::Inverse(rotation()) * d;
  }
  const Matrix4x4& localToWorldMatrix() const;
  Matrix4x4 worldToLocalMatrix() const;

  // Self space turns about the object's own axes, world space about the world's.
  enum class Space { Self, World };
  void Rotate(const Vector3& eulerDegrees, Space space = Space::Self);
  void Rotate(const Vector3& axis, float degrees, Space space = Space::Self);
  void Translate(const Vector3& delta, Space space = Space::Self);
  void LookAt(const Vector3& worldPoint, const Vector3& worldUp = Vec3::up);
  void LookAt(const Transform* target, const Vector3& worldUp = Vec3::up);

  Transform* parent() const { return parent_; }
  void SetParent(Transform* parent, bool worldPositionStays = true);
  Transform* root() const;
  int childCount() const { return static_cast<int>(children_.size()); }
  Transform* GetChild(int index) const;
  const std::vector<Transform*>& children() const { return children_; }
  // A child by name, or a path of names separated by '/'.
  Transform* Find(std::string_view path) const;
  bool IsChildOf(const Transform* parent) const;
  int GetSiblingIndex() const;
  void SetSiblingIndex(int index);
  void SetAsFirstSibling() { SetSiblingIndex(0); }
  void SetAsLastSibling();
  void DetachChildren();

  // Grows on every change of the world transform (physics compares it to sync bodies).
  std::uint64_t changeStamp() const { return changeStamp_; }
  // Grow on a change of this transform's own local values or parent, not on an ancestor's
  // move (scale: of its local scale or parent only). Physics reads them to tell a part that
  // only rode along with its body from one that moved within it.
  std::uint64_t localStamp() const { return localStamp_; }
  std::uint64_t scaleStamp() const { return scaleStamp_; }
  // Grows whenever any transform changes (physics skips its sync when it has not moved).
  static std::uint64_t anyChangeStamp() { return anyChangeStamp_; }
  // Asks for the cache line a change marks and the physics sync reads (the fields at the front),
  // ahead of a walk that will touch it.
  void PrefetchMarked() const { __builtin_prefetch(&hasChanged, 1); }
  // One watch per transform (the physics world's); told with every change stamp.
  TransformWatch* watch() const { return watch_; }
  void SetWatch(TransformWatch* w) { watch_ = w; }

 private:
  friend class GameObject;
  friend class Runtime;
  void MarkDirty();
  // Re-links without touching local values or running lifecycle (destruction uses it).
  void SetParentRaw(Transform* parent);
  void UpdateWorld() const;

  Vector3 localPosition_{0, 0, 0};
  Quaternion localRotation_{1, 0, 0, 0};
  Vector3 localScale_{1, 1, 1};
  mutable Vector3 worldPosition_{0, 0, 0};
  mutable Quaternion worldRotation_{1, 0, 0, 0};
  mutable Matrix4x4 localToWorld_{1.0f};
  std::uint64_t scaleStamp_ = 1;
  static inline std::uint64_t anyChangeStamp_ = 1;
};

}  // namespace engine
