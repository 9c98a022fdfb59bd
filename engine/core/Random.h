#pragma once
// The runtime's seedable random generator, with the engine's ranges.
#include <cstdint>

#include "engine/math/Math.h"

namespace engine {

class RandomGenerator {
 public:
  explicit RandomGenerator(std::uint32_t seed = 1) { InitState(seed); }
  void InitState(std::uint32_t seed);
  std::uint32_t NextU32();
  int Range(int min, int max);        // [min, max); min when max <= min
  float Range(float min, float max);  // [min, max], both included
  float value();                      // [0, 1]

 private:
  std::uint64_t s_[2];
};

class Random {
 public:
  static void InitState(std::uint32_t seed);
  static int Range(int min, int max);
  static float Range(float min, float max);
  static float value();
  static Vector3 insideUnitSphere();
  static Vector3 onUnitSphere();
  static Vector2 insideUnitCircle();
  static Quaternion rotation();
};

}  // namespace engine
