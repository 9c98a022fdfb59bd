#pragma once
// The level files of content/levels/, compiled into the program (cmake/EmbedLevels.cmake).
#include <cstddef>

namespace content {

struct EmbeddedLevel {
  const char* file;  // as in the repository: content/levels/NAME.json
  const char* text;
};

extern const EmbeddedLevel kEmbeddedLevels[];
extern const std::size_t kEmbeddedLevelCount;

}  // namespace content
