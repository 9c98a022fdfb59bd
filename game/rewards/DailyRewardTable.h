#pragma once
// What each day of the seven-day calendar pays: coins, and from the second day a weapon.
#include <array>

namespace daily_reward {

inline constexpr int kDays = 7;

struct DayReward {
  int coins;
  const char* weaponKey;  // ownership key set to 1, or nullptr
};

// Index 0 is the first day.
inline constexpr std::array<DayReward, kDays> kTable = {{{1000, nullptr},
                                                         {1000, "smg3"},
                                                         {2000, "pdr"},
                                                         {3000, "smg3"},
                                                         {4000, "doublepistol"},
                                                         {5000, "qkgun"},
                                                         {6000, "thumper"}}};

// The row of day index `d`, or nullptr for an index the calendar has no day for.
inline const DayReward* ForIndex(int d) {
  return d >= 0 && d < kDays ? &kTable[static_cast<std::size_t>(d)] : nullptr;
}

}  // namespace daily_reward
