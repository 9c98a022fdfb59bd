#pragma once
// Coin amounts as the screens show them: digits grouped by thousands with the device culture's
// separator (",", the culture every build of the game runs in), and read back the same way.
#include <string>

namespace number_format {

inline constexpr char kThousandsSeparator = ',';

// 12500 → "12,500"; negative amounts keep their sign.
std::string Thousands(long long value);
// "12,500" → 12500. Separators are allowed only between groups of three digits; anything else
// (empty text, letters, a value beyond 32 bits) is refused and leaves `out` alone.
bool ParseThousands(const std::string& text, int& out);

}  // namespace number_format
