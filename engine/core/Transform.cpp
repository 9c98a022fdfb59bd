/*
 * Keeps local position, rotation and scale as the source of truth and works out world values only
 * when they are read. A local setter stores its value, bumps the stamps and calls MarkDirty, which
 * flags the subtree; a reader calls UpdateWorld, which brings the ancestors up to date first.
 * World setters convert into the parent's space and go through the local setters. Parent and child
 * links are plain pointers kept in step by SetParentRaw.
 */
#include "engine/core/Transform.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"

#include <glm/gtc/matrix_transform.hpp>

namespace engine {

// Stamps, flag and watch come before the early return, so a second move of an already dirty
// transform is still reported for it; only the walk down to the children is skipped.
void Transform::MarkDirty() {
  hasChanged = true;
  ++changeStamp_;
  ++anyChangeStamp_;
  if (watch_) watch_->TransformChanged();
  // A clean transform always has a clean parent, so a dirty one has only dirty descendants.
  if (worldDirty_) return;
  worldDirty_ = true;
  // A soldier's children lie all over the heap: ask for all their lines before walking them, so
  // the misses overlap instead of coming one after another.
  for (Transform* c : children_)
    c->PrefetchMarked();
  for (Transform* c : children_)
    c->MarkDirty();
}

void Transform::UpdateWorld() const {
  if (!worldDirty_) return;
  // Translation, rotation and scale put together column by column, and the parent's affine
  // matrix applied without its bottom row: the numbers the full 4x4 products give (what they
  // add beyond this is exact zeros and ones), at a fraction of the work.
  const glm::mat3 r = glm::mat3_cast(localRotation_);
  const Vector3 c0 = r[0] * localScale_.x, c1 = r[1] * localScale_.y, c2 = r[2] * localScale_.z;
  if (parent_) {
    // Cleaning the parent first keeps the rule MarkDirty relies on: no clean transform sits under
    // a dirty one.
    parent_->UpdateWorld();
    const Matrix4x4& p = parent_->localToWorld_;
    localToWorld_[0] = p[0] * c0.x + p[1] * c0.y + p[2] * c0.z;
    localToWorld_[1] = p[0] * c1.x + p[1] * c1.y + p[2] * c1.z;
    localToWorld_[2] = p[0] * c2.x + p[1] * c2.y + p[2] * c2.z;
    localToWorld_[3] =
        p[0] * localPosition_.x + p[1] * localPosition_.y + p[2] * localPosition_.z + p[3];
    // Rotation is carried beside the matrix because the matrix columns also hold scale.
    // Normalizing stops rounding errors from growing down a deep hierarchy.
    worldRotation_ = glm::normalize(parent_->worldRotation_ * localRotation_);
  } else {
    localToWorld_ = Matrix4x4(Vector4(c0, 0.0f), Vector4(c1, 0.0f), Vector4(c2, 0.0f),
                              Vector4(localPosition_, 1.0f));
    worldRotation_ = localRotation_;
  }
  worldPosition_ = Vector3(localToWorld_[3]);
  worldDirty_ = false;
}

Vector3 Transform::position() const {
  UpdateWorld();
  return worldPosition_;
}

void Transform::SetPosition(const Vector3& p) {
  // With an unrotated parent at x = 10 and scale 2, world x = 14 becomes local x = (14 - 10) / 2 =
  // 2.
  SetLocalPosition(parent_ ? parent_->InverseTransformPoint(p) : p);
}

Quaternion Transform::rotation() const {
  UpdateWorld();
  return worldRotation_;
}

void Transform::SetRotation(const Quaternion& q) {
  // World rotation is parent * local, so local is inverse(parent) * world: 90 degrees about y
  // under a parent turned 30 about y gives 60.
  SetLocalRotation(parent_ ? glm::normalize(Quat::Inverse(parent_->rotation()) * q) : q);
}

void Transform::SetPositionAndRotation(const Vector3& p, const Quaternion& q) {
  SetRotation(q);
  SetPosition(p);
}

Vector3 Transform::lossyScale() const {
  // Multiplies scales axis by axis and ignores rotation, so it is only approximate when a rotated
  // child sits under a parent with uneven scale.
  return parent_ ? parent_->lossyScale() * localScale_ : localScale_;
}

void Transform::SetLocalPosition(const Vector3& p) {
  localPosition_ = p;
  ++localStamp_;
  MarkDirty();
}

void Transform::SetLocalRotation(const Quaternion& q) {
  localRotation_ = q;
  ++localStamp_;
  MarkDirty();
}

void Transform::SetLocalScale(const Vector3& s) {
  localScale_ = s;
  ++localStamp_;
  ++scaleStamp_;
  MarkDirty();
}

Vector3 Transform::TransformPoint(const Vector3& p) const {
  UpdateWorld();
  return Vector3(localToWorld_ * Vector4(p, 1.0f));
}

Vector3 Transform::TransformVector(const Vector3& v) const {
  UpdateWorld();
  // The w of 0 drops the translation; scale still applies, unlike in TransformDirection.
  return Vector3(localToWorld_ * Vector4(v, 0.0f));
}

Vector3 Transform::InverseTransformPoint(const Vector3& p) const {
  UpdateWorld();
  return Vector3(glm::inverse(localToWorld_) * Vector4(p, 1.0f));
}

const Matrix4x4& Transform::localToWorldMatrix() const {
  UpdateWorld();
  return localToWorld_;
}

Matrix4x4 Transform::worldToLocalMatrix() const {
  return glm::inverse(localToWorldMatrix());
}

void Transform::Rotate(const Vector3& euler, Space space) {
  Quaternion q = Quat::Euler(euler);
  if (space == Space::Self) {
    // Multiplying on the right turns about the object's own axes; the world case multiplies on the
    // left of the world rotation.
    SetLocalRotation(glm::normalize(localRotation_ * q));
  } else {
    SetRotation(glm::normalize(q * rotation()));
  }
}

void Transform::Rotate(const Vector3& axis, float degrees, Space space) {
  if (space == Space::Self) {
    SetLocalRotation(glm::normalize(localRotation_ * Quat::AngleAxis(degrees, axis)));
  } else {
    SetRotation(glm::normalize(Quat::AngleAxis(degrees, axis) * rotation()));
  }
}

void Transform::Translate(const Vector3& delta, Space space) {
  // TransformDirection ignores scale, so a Self delta of length 1 moves one world unit whatever
  // the object's size.
  SetPosition(position() + (space == Space::Self ? TransformDirection(delta) : delta));
}

void Transform::LookAt(const Vector3& worldPoint, const Vector3& worldUp) {
  Vector3 dir = worldPoint - position();
  // Within about 1e-6 units of the target there is no usable direction, so the rotation is kept.
  if (Vec3::SqrMagnitude(dir) < 1e-12f) return;
  SetRotation(Quat::LookRotation(dir, worldUp));
}

void Transform::LookAt(const Transform* target, const Vector3& worldUp) {
  if (target) LookAt(target->position(), worldUp);
}

// A new parent counts as a change of local values and of scale, hence both stamps. World values
// are not marked dirty here; SetParent does that once the local values are final.
void Transform::SetParentRaw(Transform* parent) {
  ++GameObject::structureRevision_;
  if (parent_) std::erase(parent_->children_, this);
  parent_ = parent;
  ++localStamp_;
  ++scaleStamp_;
  if (parent_) parent_->children_.push_back(this);
}

void Transform::SetParent(Transform* parent, bool worldPositionStays) {
  if (parent == parent_) return;
  // A loop in the parent chain would make every climb, such as UpdateWorld or root(), run forever.
  // Starting at the new parent also catches parenting to itself.
  for (Transform* p = parent; p; p = p->parent_) {
    if (p == this) {
      Log::Error("cannot parent '", name(), "' under its own descendant");
      return;
    }
  }
  // Read before relinking, while the old parent still defines them. The read also leaves this
  // transform clean, so the MarkDirty below carries on into the children.
  Vector3 pos = position();
  Quaternion rot = rotation();
  Vector3 scale = lossyScale();
  SetParentRaw(parent);
  if (worldPositionStays) {
    localRotation_ = parent_ ? glm::normalize(Quat::Inverse(parent_->rotation()) * rot) : rot;
    Vector3 ps = parent_ ? parent_->lossyScale() : Vector3(1, 1, 1);
    // World scale 6 under a parent scale of 2 gives local 3. On an axis where the parent's scale
    // is 0 the world scale is stored as it is, which avoids dividing by zero.
    localScale_ =
        Vector3(ps.x != 0 ? scale.x / ps.x : scale.x, ps.y != 0 ? scale.y / ps.y : scale.y,
                ps.z != 0 ? scale.z / ps.z : scale.z);
    localPosition_ = parent_ ? parent_->InverseTransformPoint(pos) : pos;
  }
  MarkDirty();
  // Without a current runtime the links still change, but nobody is notified.
  if (Runtime* rt = Runtime::CurrentOrNull()) rt->OnParentChanged(gameObject());
}

Transform* Transform::root() const {
  const Transform* t = this;
  while (t->parent_)
    t = t->parent_;
  return const_cast<Transform*>(t);
}

Transform* Transform::GetChild(int index) const {
  if (index < 0 || index >= childCount()) {
    Log::Error("child index ", index, " is out of range for '", name(), "'");
    return nullptr;
  }
  return children_[static_cast<std::size_t>(index)];
}

// Takes the first child with a matching name at each level and never backtracks, so "a/b" fails if
// only a second "a" holds "b". An empty path returns this transform.
Transform* Transform::Find(std::string_view path) const {
  const Transform* current = this;
  while (!path.empty()) {
    std::size_t slash = path.find('/');
    std::string_view part = path.substr(0, slash);
    const Transform* next = nullptr;
    for (Transform* c : current->children_)
      if (c->name() == part) {
        next = c;
        break;
      }
    if (!next) return nullptr;
    current = next;
    path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
  }
  return const_cast<Transform*>(current);
}

bool Transform::IsChildOf(const Transform* parent) const {
  // The walk starts at this transform, so it counts as a child of itself; a null parent gives
  // false.
  for (const Transform* t = this; t; t = t->parent_)
    if (t == parent) return true;
  return false;
}

int Transform::GetSiblingIndex() const {
  if (!parent_) return 0;
  auto it = std::find(parent_->children_.begin(), parent_->children_.end(), this);
  return static_cast<int>(it - parent_->children_.begin());
}

void Transform::SetSiblingIndex(int index) {
  if (!parent_) return;
  auto& v = parent_->children_;
  // Removed before the clamp, so the index counts the other siblings: moving A to 2 in [A, B, C]
  // leaves [B, C] and then gives [B, C, A].
  std::erase(v, this);
  index = std::clamp(index, 0, static_cast<int>(v.size()));
  v.insert(v.begin() + index, this);
}

void Transform::SetAsLastSibling() {
  if (parent_) SetSiblingIndex(static_cast<int>(parent_->children_.size()));
}

void Transform::DetachChildren() {
  // A copy, because each SetParent erases the child from children_ during the loop.
  auto kids = children_;
  for (Transform* c : kids)
    c->SetParent(nullptr, true);
}

}  // namespace engine
