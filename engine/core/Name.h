#pragma once
// A name hashed once: operation, message, input and tag names are compared by hash.
#include <cstdint>
#include <string>
#include <string_view>

namespace engine {

constexpr std::uint64_t HashName(std::string_view text) {
  std::uint64_t h = 14695981039346656037ull;  // FNV-1a
  for (char c : text) {
    h ^= static_cast<unsigned char>(c);
    h *= 1099511628211ull;
  }
  return h;
}

struct Name {
  std::uint64_t hash = 0;
  std::string_view text;

  constexpr Name() = default;
  constexpr Name(const char* s) : hash(HashName(s)), text(s) {}
  constexpr Name(std::string_view s) : hash(HashName(s)), text(s) {}
  Name(const std::string& s) : hash(HashName(s)), text(s) {}

  constexpr bool operator==(const Name& o) const { return hash == o.hash; }
};

}  // namespace engine
