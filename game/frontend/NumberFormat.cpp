/*
 * Converts between integers and text grouped by thousands; the parser writes its result only after
 * the whole text has passed.
 */
#include "game/frontend/NumberFormat.h"

#include <cctype>
#include <climits>

namespace number_format {

std::string Thousands(long long value) {
  const bool negative = value < 0;
  // Negating in unsigned arithmetic keeps the smallest long long from overflowing.
  unsigned long long magnitude = negative ? 0ULL - static_cast<unsigned long long>(value)
                                          : static_cast<unsigned long long>(value);
  std::string digits = std::to_string(magnitude);
  std::string out;
  for (std::size_t i = 0; i < digits.size(); ++i) {
    // For 12500 the separator goes in at i = 2, where three digits remain.
    if (i > 0 && (digits.size() - i) % 3 == 0) out += kThousandsSeparator;
    out += digits[i];
  }
  return negative ? "-" + out : out;
}

bool ParseThousands(const std::string& text, int& out) {
  std::size_t i = 0;
  const bool negative = !text.empty() && text[0] == '-';
  if (negative) i = 1;
  long long value = 0;
  int digitsInGroup = 0;
  bool sawSeparator = false, any = false;
  for (; i < text.size(); ++i) {
    const char c = text[i];
    if (c == kThousandsSeparator) {
      // The first group may be short; every later one holds exactly three digits.
      if (!any || (sawSeparator && digitsInGroup != 3)) return false;
      sawSeparator = true;
      digitsInGroup = 0;
      continue;
    }
    if (!std::isdigit(static_cast<unsigned char>(c))) return false;
    value = value * 10 + (c - '0');
    // One above INT_MAX is let through as the magnitude of INT_MIN; stopping here also keeps long
    // input from overflowing value.
    if (value > static_cast<long long>(INT_MAX) + 1) return false;
    ++digitsInGroup;
    any = true;
  }
  // The last group has no separator after it, so it is checked here: "12,50" is refused.
  if (!any || (sawSeparator && digitsInGroup != 3)) return false;
  if (negative) value = -value;
  if (value < INT_MIN || value > INT_MAX) return false;
  out = static_cast<int>(value);
  return true;
}

}  // namespace number_format
