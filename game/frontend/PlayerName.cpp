#include "game/frontend/PlayerName.h"

namespace player_name {

namespace {
// Length of the UTF-8 sequence a lead byte starts (0 for a byte that cannot lead one).
int SequenceLength(unsigned char lead) {
  if (lead < 0x80) return 1;
  if ((lead & 0xE0) == 0xC0) return 2;
  if ((lead & 0xF0) == 0xE0) return 3;
  if ((lead & 0xF8) == 0xF0) return 4;
  return 0;
}
}  // namespace

std::string Clean(const std::string& typed) {
  // Characters kept whole: control characters and broken sequences go, letters of any script stay.
  std::string kept;
  for (std::size_t i = 0; i < typed.size();) {
    const auto lead = static_cast<unsigned char>(typed[i]);
    int n = SequenceLength(lead);
    bool whole = n > 0 && i + static_cast<std::size_t>(n) <= typed.size();
    for (int k = 1; whole && k < n; ++k)
      whole = (static_cast<unsigned char>(typed[i + static_cast<std::size_t>(k)]) & 0xC0) == 0x80;
    if (!whole) {
      ++i;
      continue;
    }
    const bool control = n == 1 && (lead < 0x20 || lead == 0x7F);
    // C1 controls (U+0080..U+009F) are two bytes, C2 80..C2 9F.
    const bool c1 = n == 2 && lead == 0xC2 && static_cast<unsigned char>(typed[i + 1]) < 0xA0;
    if (!control && !c1) kept.append(typed, i, static_cast<std::size_t>(n));
    i += static_cast<std::size_t>(n);
  }
  const auto first = kept.find_first_not_of(' ');
  if (first == std::string::npos) return "";
  kept = kept.substr(first, kept.find_last_not_of(' ') - first + 1);
  // Cut at the limit, then trim again: the cut may leave a space at the end.
  std::string out;
  int characters = 0;
  for (std::size_t i = 0; i < kept.size() && characters < kMaxCharacters; ++characters) {
    const int n = SequenceLength(static_cast<unsigned char>(kept[i]));
    out.append(kept, i, static_cast<std::size_t>(n));
    i += static_cast<std::size_t>(n);
  }
  while (!out.empty() && out.back() == ' ')
    out.pop_back();
  return out;
}

}  // namespace player_name
