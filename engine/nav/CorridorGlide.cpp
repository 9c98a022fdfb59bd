#include "engine/nav/CorridorGlide.h"

#include <DetourCommon.h>
#include <DetourNavMesh.h>

namespace engine::navglide {

// Inside the first polygon the surface walk stops at once with the step's end, and merging that
// one polygon back changes nothing while it is not also further along the path. The height is
// then the first of the polygon's detail triangles that holds the point, as the move's own
// height query finds it; a point on a detail edge is left to that query.
bool Glide(dtPathCorridor& corridor, const float* next, dtNavMeshQuery* query,
           const dtQueryFilter* filter) {
  const dtPolyRef* path = corridor.getPath();
  const int count = corridor.getPathCount();
  const dtMeshTile* tile = nullptr;
  const dtPoly* poly = nullptr;
  bool inFirst =
      count > 0 && dtVisfinite(next) &&
      dtStatusSucceed(query->getAttachedNavMesh()->getTileAndPolyByRef(path[0], &tile, &poly)) &&
      poly->getType() == DT_POLYTYPE_GROUND;
  for (int i = 1; inFirst && i < count; ++i)
    if (path[i] == path[0]) inFirst = false;
  const int nv = inFirst ? poly->vertCount : 0;
  if (inFirst) {
    float verts[DT_VERTS_PER_POLYGON * 3];
    for (int i = 0; i < nv; ++i)
      dtVcopy(&verts[i * 3], &tile->verts[poly->verts[i] * 3]);
    inFirst = dtPointInPolygon(next, verts, nv);
  }
  if (!inFirst) {
    corridor.movePosition(next, query, filter);
    return false;
  }
  // The corridor keeps its position to itself; the agent it belongs to is ours to change.
  float* pos = const_cast<float*>(corridor.getPos());
  float h = pos[1];
  const dtPolyDetail& detail = tile->detailMeshes[poly - tile->polys];
  bool found = false;
  for (int j = 0; j < detail.triCount && !found; ++j) {
    const unsigned char* t = &tile->detailTris[(detail.triBase + j) * 4];
    const float* v[3];
    for (int k = 0; k < 3; ++k)
      v[k] = t[k] < nv ? &tile->verts[poly->verts[t[k]] * 3]
                       : &tile->detailVerts[(detail.vertBase + (t[k] - nv)) * 3];
    float at = 0.0f;
    if (dtClosestHeightPointTriangle(next, v[0], v[1], v[2], at)) {
      h = at;
      found = true;
    }
  }
  if (!found) query->getPolyHeight(path[0], next, &h);
  pos[0] = next[0];
  pos[1] = h;
  pos[2] = next[2];
  return true;
}

}  // namespace engine::navglide
