/*
 * Names the primitive shapes and builds objects that show one, by creating the object, placing it
 * and then adding a renderer.
 */
#include "engine/render/MeshRenderer.h"

#include "engine/core/GameObject.h"

namespace engine {

const char* PrimitiveTypeName(PrimitiveType type) {
  switch (type) {
    case PrimitiveType::Cube:
      return "Cube";
    case PrimitiveType::Sphere:
      return "Sphere";
    case PrimitiveType::Capsule:
      return "Capsule";
    case PrimitiveType::Cylinder:
      return "Cylinder";
    case PrimitiveType::Plane:
      return "Plane";
    case PrimitiveType::Quad:
      return "Quad";
  }
  // Reached only by a value outside the enum, such as one cast from an integer.
  return "Cube";
}

GameObject* CreatePrimitiveVisual(PrimitiveType type, const std::string& name,
                                  const Vector3& position, const Color& color) {
  GameObject* go = GameObject::Create(name);
  go->transform()->SetPosition(position);
  auto* renderer = go->AddComponent<MeshRenderer>();
  // Just the shape and tint are set; size, shadows and the other material fields keep their
  // defaults.
  renderer->mesh = type;
  renderer->material.color = color;
  return go;
}

}  // namespace engine
