#pragma once
#include <string>
#include <vector>

namespace drovane {

// `drovane level list`: the levels built into the program.
int ListLevels();
// `drovane level check FILE...`: each file loaded headless, its navigation mesh baked, and every
// point a player or a soldier must get to checked on the mesh and reachable from the player's
// start; a table, and non-zero naming the first point that fails.
int CheckLevels(const std::vector<std::string>& files);

}  // namespace drovane
