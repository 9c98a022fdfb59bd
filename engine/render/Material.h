#pragma once
// Surface data a presenter draws with. Plain values: copying a material gives an independent
// one, so tinting one enemy red never tints its neighbours.
#include <string>

#include "engine/math/Math.h"
#include "engine/render/Color.h"

namespace engine {

struct Material {
  std::string name = "Default-Material";
  Color color = Color::white;
  std::string mainTexture;  // texture id; empty: untextured
  Vector2 mainTextureScale{1, 1};
  Vector2 mainTextureOffset{0, 0};
  Color emissionColor = Color::black;
  float metallic = 0.0f;
  float smoothness = 0.5f;
  bool transparent = false;

  friend bool operator==(const Material&, const Material&) = default;
};

// An image by id, as atlases and icon tables hand them out. Empty name: no sprite.
struct Sprite {
  std::string name;
  Vector2 size{0, 0};  // pixels; zero when unknown

  bool valid() const { return !name.empty(); }
  friend bool operator==(const Sprite& a, const Sprite& b) { return a.name == b.name; }
};

}  // namespace engine
