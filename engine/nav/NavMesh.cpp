/*
 * Keeps no state of its own: each static call looks up the NavigationService of the runtime that
 * is current at that moment and passes its arguments through unchanged. A switch of runtime
 * therefore takes effect at the next call, and results, failures and their logging are the
 * service's.
 */
#include "engine/nav/NavMesh.h"

#include "engine/core/Runtime.h"
#include "engine/nav/NavigationService.h"

namespace engine {
namespace {
NavigationService& Nav() {
  return Runtime::Current().Service<NavigationService>();
}
}  // namespace

bool NavMesh::Bake() {
  return Nav().Bake();
}
// Uses the service's stored settings for this bake. The service is looked up once, so the settings
// and the bake come from the same one.
bool NavMesh::BakeFrom(const std::vector<Vector3>& vertices, const std::vector<int>& triangles) {
  NavigationService& nav = Nav();
  return nav.BakeFrom(vertices, triangles, nav.settings());
}
bool NavMesh::BakeFrom(const std::vector<Vector3>& vertices, const std::vector<int>& triangles,
                       const NavMeshBuildSettings& settings) {
  return Nav().BakeFrom(vertices, triangles, settings);
}
void NavMesh::Clear() {
  Nav().Clear();
}
const NavMeshBuildSettings& NavMesh::buildSettings() {
  return Nav().settings();
}
void NavMesh::SetBuildSettings(const NavMeshBuildSettings& settings) {
  Nav().SetSettings(settings);
}
bool NavMesh::isBaked() {
  return Nav().isBaked();
}
int NavMesh::polygonCount() {
  return Nav().polygonCount();
}
bool NavMesh::SamplePosition(const Vector3& source, NavMeshHit& hit, float maxDistance,
                             int areaMask) {
  return Nav().SamplePosition(source, hit, maxDistance, areaMask);
}
bool NavMesh::CalculatePath(const Vector3& from, const Vector3& to, NavMeshPath& path,
                            int areaMask) {
  return Nav().CalculatePath(from, to, path, areaMask);
}
bool NavMesh::Raycast(const Vector3& source, const Vector3& target, NavMeshHit& hit, int areaMask) {
  return Nav().Raycast(source, target, hit, areaMask);
}

}  // namespace engine
