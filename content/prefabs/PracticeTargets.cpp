/*
 * Builds standing dummies out of two boxes and places a fixed set of them under one group. Each
 * dummy has one PracticeTarget on its root, and both boxes point back to it, so hits on head and
 * body reach the same object while the tags tell them apart.
 */
#include "content/prefabs/PracticeTargets.h"

#include <string>

#include "content/Builders.h"
#include "engine/physics/BoxCollider.h"
#include "engine/render/MeshRenderer.h"
#include "game/weapons/PracticeHitBox.h"
#include "game/weapons/PracticeTarget.h"

using namespace engine;

namespace content {
namespace {

// One size serves collider and mesh, so what is seen is what can be hit. `center` is relative to
// the parent.
GameObject* MakePart(const std::string& name, Transform* parent, const Vector3& center,
                     const Vector3& size, const char* tag, PracticeTarget* target,
                     const Color& color) {
  GameObject* part = MakeObject(name, parent, center);
  part->tag = tag;
  part->layer = kLayerEnemies;
  auto* box = part->AddComponent<BoxCollider>();
  box->size = size;
  auto* r = part->AddComponent<MeshRenderer>();
  r->mesh = PrimitiveType::Cube;
  r->size = size;
  r->material.color = color;
  part->AddComponent<PracticeHitBox>()->target = target;
  return part;
}

}  // namespace

// A local static, built on the first call, so the returned reference stays valid.
const std::vector<Vector3>& PracticeTargetPositions() {
  static const std::vector<Vector3> positions = {
      {-6, 0, -26}, {6, 0, -26}, {-10, 0, -20}, {10, 0, -20}};
  return positions;
}

GameObject* MakePracticeTarget(const std::string& name, const Vector3& position,
                               Transform* parent) {
  GameObject* root = MakeObject(name, parent);
  root->transform()->SetPosition(position);
  root->transform()->SetRotation(Quat::Euler(0, 180, 0));
  auto* target = root->AddComponent<PracticeTarget>();
  Transform* t = root->transform();
  // The body spans 0.05 to 1.55 in height and the head 1.55 to 1.89, so they meet without
  // overlapping.
  MakePart("Body", t, {0, 0.8f, 0}, {0.6f, 1.5f, 0.35f}, "HitBox", target,
           Color(0.45f, 0.5f, 0.35f));
  MakePart("Head", t, {0, 1.72f, 0}, {0.3f, 0.34f, 0.3f}, "Headshot", target,
           Color(0.8f, 0.65f, 0.5f));
  return root;
}

void PlacePracticeTargets(Transform* parent) {
  Transform* group = MakeObject("PracticeTargets", parent)->transform();
  const auto& positions = PracticeTargetPositions();
  // Names count from 1, so index 0 becomes "PracticeTarget1".
  for (std::size_t i = 0; i < positions.size(); ++i)
    MakePracticeTarget("PracticeTarget" + std::to_string(i + 1), positions[i], group);
}

}  // namespace content
