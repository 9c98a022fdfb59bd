/*
 * A small value type with named colours, exact comparison and channelwise products. Neither the
 * constructors nor the operators clamp, so channels outside 0..1 pass through unchanged.
 */
#pragma once
// Colour as widgets, lights and materials keep it: linear floats, alpha last.
#include <ostream>

namespace engine {

struct Color {
  float r = 1.0f;
  float g = 1.0f;
  float b = 1.0f;
  float a = 1.0f;

  constexpr Color() = default;
  constexpr Color(float r_, float g_, float b_, float a_ = 1.0f) : r(r_), g(g_), b(b_), a(a_) {}

  // Only declared here, since Color is still incomplete inside its own body; the values follow the
  // struct.
  static const Color white;
  static const Color black;
  static const Color red;
  static const Color green;
  static const Color blue;
  static const Color yellow;
  static const Color cyan;
  static const Color magenta;
  static const Color gray;
  static const Color grey;
  static const Color clear;

  // Each channel moved by t (clamped to 0..1) from a to b.
  static Color Lerp(const Color& a, const Color& b, float t);
  // 0..255 channels, as artists hand them over.
  static Color FromBytes(int r, int g, int b, int a = 255);

  Color WithAlpha(float alpha) const { return {r, g, b, alpha}; }

  // Exact float comparison, which Material's defaulted equality also relies on: colours reached by
  // different arithmetic may compare unequal.
  friend constexpr bool operator==(const Color& x, const Color& y) {
    return x.r == y.r && x.g == y.g && x.b == y.b && x.a == y.a;
  }
  friend constexpr Color operator*(const Color& x, const Color& y) {
    return {x.r * y.r, x.g * y.g, x.b * y.b, x.a * y.a};
  }
  // Alpha is scaled too: white * 0.5f is half transparent. Follow with WithAlpha to keep the
  // opacity.
  friend constexpr Color operator*(const Color& x, float s) {
    return {x.r * s, x.g * s, x.b * s, x.a * s};
  }
  friend std::ostream& operator<<(std::ostream& out, const Color& c) {
    return out << "RGBA(" << c.r << ", " << c.g << ", " << c.b << ", " << c.a << ")";
  }
};

inline constexpr Color Color::white{1, 1, 1, 1};
inline constexpr Color Color::black{0, 0, 0, 1};
inline constexpr Color Color::red{1, 0, 0, 1};
inline constexpr Color Color::green{0, 1, 0, 1};
inline constexpr Color Color::blue{0, 0, 1, 1};
inline constexpr Color Color::yellow{1, 0.92156863f, 0.015686275f, 1};
inline constexpr Color Color::cyan{0, 1, 1, 1};
inline constexpr Color Color::magenta{1, 0, 1, 1};
inline constexpr Color Color::gray{0.5f, 0.5f, 0.5f, 1};
inline constexpr Color Color::grey{0.5f, 0.5f, 0.5f, 1};
// Black with no alpha, so a Lerp from white to clear darkens while it fades; WithAlpha(0) as the
// target keeps the hue.
inline constexpr Color Color::clear{0, 0, 0, 0};

}  // namespace engine
