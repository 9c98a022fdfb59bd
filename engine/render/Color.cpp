/*
 * Blends colours and converts byte channels, limiting t and the bytes to their ranges first.
 */
#include "engine/render/Color.h"

#include <algorithm>

namespace engine {

Color Color::Lerp(const Color& a, const Color& b, float t) {
  t = std::clamp(t, 0.0f, 1.0f);
  return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t,
          a.a + (b.a - a.a) * t};
}

Color Color::FromBytes(int r, int g, int b, int a) {
  // 128 gives about 0.502, while 300 gives 1 and -5 gives 0.
  auto channel = [](int v) { return static_cast<float>(std::clamp(v, 0, 255)) / 255.0f; };
  return {channel(r), channel(g), channel(b), channel(a)};
}

}  // namespace engine
