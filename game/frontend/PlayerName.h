#pragma once
// The rules of a player name, wherever one is set: printable characters only (control
// characters are dropped), no spaces at either end, at most 16 characters (not bytes), so every
// row and label that shows a name has room for it.
#include <string>

namespace player_name {

inline constexpr int kMaxCharacters = 16;

// The name as it may be stored: cleaned, trimmed and cut to the limit. Empty when nothing is left.
std::string Clean(const std::string& typed);

}  // namespace player_name
