#pragma once
// A far agent's glide between its steered frames: the crowd corridor's own move, made cheaply in
// the common case. A step that ends inside the polygon the agent stands on comes out exactly as
// dtPathCorridor::movePosition would leave it (position, height and path, to the bit) without
// its surface walk; any other step goes through movePosition itself.
#include <DetourNavMeshQuery.h>
#include <DetourPathCorridor.h>

namespace engine::navglide {

// Moves `corridor` toward `next`; true when the step stayed inside its first polygon.
bool Glide(dtPathCorridor& corridor, const float* next, dtNavMeshQuery* query,
           const dtQueryFilter* filter);

}  // namespace engine::navglide
