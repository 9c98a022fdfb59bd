/*
 * Turns a 32-bit seed into a repeatable number sequence and shapes it into ranges, directions and
 * points. Each draw goes through NextU32, which advances the 128-bit state. The static Random
 * functions share the current Runtime's generator, so they need a live Runtime, and one extra draw
 * shifts what later calls return.
 */
#include "engine/core/Random.h"

#include <cmath>

#include "engine/core/Runtime.h"

namespace engine {

void RandomGenerator::InitState(std::uint32_t seed) {
  // splitmix64 spreads a small seed over the whole state.
  std::uint64_t z = seed + 0x9E3779B97F4A7C15ull;
  for (auto& s : s_) {
    z += 0x9E3779B97F4A7C15ull;
    std::uint64_t x = z;
    x = (x ^ (x >> 30)) * 0xBF58476D1CE4E5B9ull;
    x = (x ^ (x >> 27)) * 0x94D049BB133111EBull;
    s = x ^ (x >> 31);
  }
  // From an all-zero state xorshift would return 0 forever.
  if (s_[0] == 0 && s_[1] == 0) s_[0] = 1;
}

std::uint32_t RandomGenerator::NextU32() {
  // xorshift128+: fast, and the same sequence on every machine.
  std::uint64_t s1 = s_[0];
  const std::uint64_t s0 = s_[1];
  s_[0] = s0;
  s1 ^= s1 << 23;
  s_[1] = s1 ^ s0 ^ (s1 >> 17) ^ (s0 >> 26);
  return static_cast<std::uint32_t>((s_[1] + s0) >> 32);
}

int RandomGenerator::Range(int min, int max) {
  if (max <= min) return min;
  // The 64-bit span cannot overflow where max - min in int could. Multiply and shift scale the
  // draw: Range(1, 4) has span 3, and a draw of 2^31 gives (2^31 * 3) >> 32 = 1, so the result is
  // 2.
  std::uint64_t span = static_cast<std::uint64_t>(static_cast<std::int64_t>(max) - min);
  return static_cast<int>(min + static_cast<std::int64_t>((NextU32() * span) >> 32));
}

float RandomGenerator::value() {
  // 24 bits fit a float exactly, and dividing by the largest 24-bit value lets the result reach 1.
  return static_cast<float>(NextU32() >> 8) / static_cast<float>((1u << 24) - 1);
}

float RandomGenerator::Range(float min, float max) {
  return min + (max - min) * value();
}

namespace {
RandomGenerator& R() {
  return Runtime::Current().random();
}
}  // namespace

void Random::InitState(std::uint32_t seed) {
  R().InitState(seed);
}
int Random::Range(int min, int max) {
  return R().Range(min, max);
}
float Random::Range(float min, float max) {
  return R().Range(min, max);
}
float Random::value() {
  return R().value();
}

Vector3 Random::onUnitSphere() {
  for (;;) {
    Vector3 v(R().Range(-1.0f, 1.0f), R().Range(-1.0f, 1.0f), R().Range(-1.0f, 1.0f));
    float sq = Vec3::SqrMagnitude(v);
    // Points outside the ball are drawn again, since the cube's corners would favour the
    // diagonals; near-zero vectors are too short to give a good direction.
    if (sq > 1e-6f && sq <= 1.0f) return v / std::sqrt(sq);
  }
}

Vector3 Random::insideUnitSphere() {
  return onUnitSphere() * std::cbrt(R().value());
}

Vector2 Random::insideUnitCircle() {
  float a = R().Range(0.0f, 2.0f * Mathf::PI);
  // The square root spreads points evenly by area: half the draws fall within r = 0.707, which
  // holds half the circle.
  float r = std::sqrt(R().value());
  return {std::cos(a) * r, std::sin(a) * r};
}

Quaternion Random::rotation() {
  return Quat::Euler(R().Range(0.0f, 360.0f), R().Range(0.0f, 360.0f), R().Range(0.0f, 360.0f));
}

}  // namespace engine
