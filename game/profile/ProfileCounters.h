#pragma once
// The profile's counters are plain 32-bit integers that wrap past the limit, as the stored
// values always have; the sum is taken in unsigned arithmetic so that the wrap is defined.
#include <cstdint>

namespace profile_counters {

inline int WrappingAdd(int a, int b) {
  return static_cast<int>(static_cast<std::uint32_t>(a) + static_cast<std::uint32_t>(b));
}

// Tallies that do not wrap (launches, kills, stock) stop at the limit instead.
inline int SaturatingAdd(int a, int b) {
  const long long sum = static_cast<long long>(a) + b;
  return sum > INT32_MAX ? INT32_MAX : sum < INT32_MIN ? INT32_MIN : static_cast<int>(sum);
}

}  // namespace profile_counters
