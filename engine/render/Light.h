#pragma once
// A light as the presenter will read it.
#include "engine/core/Behaviour.h"
#include "engine/render/Color.h"

namespace engine {

enum class LightType { Spot, Directional, Point, Area };
enum class LightShadows { None, Hard, Soft };

class Light : public Behaviour {
  ENGINE_COMPONENT(Light, Behaviour)

 public:
  LightType type = LightType::Point;
  Color color = Color::white;
  float intensity = 1.0f;
  float range = 10.0f;
  float spotAngle = 30.0f;  // degrees, spot lights only
  LightShadows shadows = LightShadows::None;
};

}  // namespace engine
