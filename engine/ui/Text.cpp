/*
 * Reads a label's text as a whole number, falling back to 0 with a warning.
 */
#include "engine/ui/Text.h"

#include <charconv>
#include <string_view>

#include "engine/core/Log.h"

namespace engine {

int ParseIntOrZero(const std::string& text) {
  std::string_view s = text;
  auto space = [](char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; };
  while (!s.empty() && space(s.front()))
    s.remove_prefix(1);
  while (!s.empty() && space(s.back()))
    s.remove_suffix(1);
  // from_chars accepts a minus but no plus, and does not skip spaces, hence the trimming.
  if (!s.empty() && s.front() == '+') s.remove_prefix(1);
  int value = 0;
  const char* end = s.data() + s.size();
  auto [ptr, ec] = std::from_chars(s.data(), end, value);
  // Parsing stops at the first non-digit, so "12abc" is caught by ptr falling short of end.
  if (s.empty() || ec != std::errc() || ptr != end) {
    Log::Warning("text '", text, "' is not a whole number; reading it as 0");
    return 0;
  }
  return value;
}

}  // namespace engine
