#pragma once
// The profile's counters are plain 32-bit integers that wrap past the limit, as the stored
// values always have; the sum is taken in unsigned arithmetic so that the wrap is defined.
#include <cstdint>

namespace profile_counters {

inline int WrappingAdd(int a, int b) {
  return static_cast<int>(static_cast<std::uint32_t>(a) + static_cast<std::uint32_t>(b));
}

}  // namespace profile_counters
