#pragma once
// A primitive mesh with a material: what level geometry, props and pickups look like until
// real meshes arrive. Data only; the presenter reads it.
#include "engine/core/Behaviour.h"
#include "engine/render/Material.h"

namespace engine {

enum class PrimitiveType { Cube, Sphere, Capsule, Cylinder, Plane, Quad };

const char* PrimitiveTypeName(PrimitiveType type);

class MeshRenderer : public Behaviour {
  ENGINE_COMPONENT(MeshRenderer, Behaviour)

 public:
  PrimitiveType mesh = PrimitiveType::Cube;
  // Size of the primitive before the transform's scale (a unit cube is {1, 1, 1}).
  Vector3 size{1, 1, 1};
  Material material;
  bool castShadows = true;
  bool receiveShadows = true;
  int sortingOrder = 0;
};

// An object with a primitive renderer, at `position` in the current scene.
GameObject* CreatePrimitiveVisual(PrimitiveType type, const std::string& name,
                                  const Vector3& position = Vec3::zero,
                                  const Color& color = Color::white);

}  // namespace engine
