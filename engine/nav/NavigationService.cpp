#include "engine/nav/NavigationService.h"

#include <DetourAlloc.h>
#include <DetourCommon.h>
#include <DetourCrowd.h>
#include <DetourNavMesh.h>
#include <DetourNavMeshQuery.h>

#include <algorithm>
#include <cfloat>
#include <cmath>
#include <cstring>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/nav/CorridorGlide.h"
#include "engine/nav/NavMeshAgent.h"
#include "engine/nav/NavMeshBake.h"
#include "engine/physics/Physics.h"
#include "engine/render/Camera.h"

namespace engine {
namespace {

constexpr int kMaxPathPolys = 1024;
constexpr int kMaxCorners = 256;
constexpr int kQueryNodes = 4096;
constexpr int kFirstCrowdCapacity = 64;
// The crowd eases into its target ever more slowly; the last few centimetres are closed at
// once so that a stopping distance of zero is really reached.
constexpr float kSnapDistance = 0.05f;
// An agent that makes no headway this long while this close to its goal (another agent
// stands there, say) has arrived as far as it ever will.
constexpr float kStallSeconds = 1.5f;
// Points given to queries may be this far off the mesh (half extents, metres).
const float kPointExtents[3] = {2.0f, 4.0f, 2.0f};

// Steering far from the main camera, where nobody can tell: beyond each distance, agents are
// steered by the crowd only every `every`-th frame (staggered by crowd slot), and glide along
// their corridor at their last velocity in between. Agents about to arrive or still waiting
// for a path are steered every frame, so arrivals stay exact. (Coarser avoidance sampling far
// away was tried too: with one ring of directions, agents circled a crowd round their goal.)
struct SteeringTier {
  float beyond;  // metres from the camera
  int every;
};
constexpr SteeringTier kFarSteering[] = {{20.0f, 2}, {40.0f, 4}, {60.0f, 8}};
// The last stretch before the goal (or the stopping distance) that is steered every frame.
constexpr float kSteerNearGoal = 0.1f;

const float* P(const Vector3& v) {
  return &v.x;
}
Vector3 V(const float* p) {
  return {p[0], p[1], p[2]};
}
float Dist2D(const Vector3& a, const Vector3& b) {
  return std::hypot(a.x - b.x, a.z - b.z);
}

}  // namespace

struct NavigationService::Impl {
  NavMeshBuildSettings settings;
  dtNavMesh* mesh = nullptr;
  dtNavMeshQuery* query = nullptr;
  dtCrowd* crowd = nullptr;
  int crowdCapacity = 0;
  int crowdActive = 0;
  std::uint64_t frame = 0;
  int polygons = 0;
  std::uint64_t fingerprint = 0;
  bool madeAhead = false;
  // What the last bake made here (empty when its mesh was made ahead), for the tool that makes
  // them ahead.
  std::vector<unsigned char> tile;
  bool bakeAttempted = false;
  dtQueryFilter filter;
  std::vector<Ref<NavMeshAgent>> agents;  // in joining order, which is the crowd's order too
  std::vector<Vector3> holds;             // per agent, during an update
  // The agents of an update, read once from their Refs (nothing during the update removes one).
  std::vector<NavMeshAgent*> live;
  // The other agents' places while a slot is chosen (kept to spare the allocation).
  struct Occupied {
    Vector3 at;
    float reach;  // how near another place may come in the plane: both radii, less a millimetre
  };
  std::vector<Occupied> places;
  dtPolyRef polys[kMaxPathPolys];
  float straight[kMaxCorners * 3];
  unsigned char straightFlags[kMaxCorners];
  dtPolyRef straightRefs[kMaxCorners];

  ~Impl() { FreeAll(); }

  void FreeAll() {
    if (crowd) dtFreeCrowd(crowd);
    if (query) dtFreeNavMeshQuery(query);
    if (mesh) dtFreeNavMesh(mesh);
    crowd = nullptr;
    query = nullptr;
    mesh = nullptr;
    crowdCapacity = 0;
    crowdActive = 0;
    polygons = 0;
    fingerprint = 0;
    madeAhead = false;
  }

  const dtQueryFilter* Filter(int areaMask) {
    filter.setIncludeFlags(static_cast<unsigned short>(areaMask & 0xffff));
    filter.setExcludeFlags(0);
    return &filter;
  }

  const dtQueryFilter* CrowdFilter() const { return crowd->getFilter(0); }

  // Length of a straight path from `from` through the first `n` corners.
  static float Length(const Vector3& from, const float* corners, int n) {
    float sum = 0.0f;
    Vector3 prev = from;
    for (int i = 0; i < n; ++i) {
      Vector3 c = V(&corners[i * 3]);
      sum += Vec3::Distance(prev, c);
      prev = c;
    }
    return sum;
  }
};

// --- geometry from the physics world ------------------------------------------------------------

namespace {
void CollectLevelGeometry(std::vector<Vector3>& vertices, std::vector<int>& triangles,
                          int layerMask) {
  vertices.clear();
  triangles.clear();
  Physics::CollectStaticTriangles(vertices, triangles, layerMask);
}
}  // namespace

// --- lifetime ------------------------------------------------------------------------------

NavigationService::NavigationService() : impl_(std::make_unique<Impl>()) {}

NavigationService::~NavigationService() {
  // Agents outliving the service (never the case inside one runtime) must not call back.
  for (auto& ref : impl_->agents)
    if (NavMeshAgent* a = ref.get()) {
      a->service_ = nullptr;
      a->crowdIndex_ = -1;
    }
}

const NavMeshBuildSettings& NavigationService::settings() const {
  return impl_->settings;
}
void NavigationService::SetSettings(const NavMeshBuildSettings& settings) {
  impl_->settings = navbake::Sanitized(settings);
}
bool NavigationService::isBaked() const {
  return impl_->mesh != nullptr;
}
int NavigationService::polygonCount() const {
  return impl_->polygons;
}
bool NavigationService::madeAhead() const {
  return impl_->madeAhead;
}
std::uint64_t NavigationService::fingerprint() const {
  return impl_->fingerprint;
}
const std::vector<unsigned char>& NavigationService::bakedTile() const {
  return impl_->tile;
}
int NavigationService::agentCount() const {
  return static_cast<int>(impl_->agents.size());
}

// --- baking ---------------------------------------------------------------------------------

bool NavigationService::Bake() {
  std::vector<Vector3> vertices;
  std::vector<int> triangles;
  CollectLevelGeometry(vertices, triangles, impl_->settings.layerMask);
  return BakeFrom(vertices, triangles, impl_->settings);
}

bool NavigationService::BakeFrom(const std::vector<Vector3>& vertices,
                                 const std::vector<int>& triangles,
                                 const NavMeshBuildSettings& requested) {
  Impl& m = *impl_;
  m.bakeAttempted = true;
  m.settings = navbake::Sanitized(requested);
  const std::uint64_t fingerprint = navbake::Fingerprint(vertices, triangles, m.settings);
  // Additive scene loads (a HUD, say) do not change the level: keep the agents walking.
  if (m.mesh && fingerprint == m.fingerprint) return true;

  navbake::BakeOutput out;
  // A bake made ahead from this very input is the same bytes this bake would give.
  const navbake::Prebaked ahead = navbake::FindPrebaked(fingerprint);
  const bool built = ahead.tile || navbake::BuildTile(vertices, triangles, m.settings, out);
  if (!ahead.tile) m.tile = out.tile;
  const unsigned char* bytes = ahead.tile ? ahead.tile : out.tile.data();
  const std::size_t byteCount = ahead.tile ? ahead.size : out.tile.size();
  dtNavMesh* mesh = nullptr;
  dtNavMeshQuery* query = nullptr;
  if (built) {
    const int size = static_cast<int>(byteCount);
    auto* data = static_cast<unsigned char*>(dtAlloc(size, DT_ALLOC_PERM));
    mesh = dtAllocNavMesh();
    query = dtAllocNavMeshQuery();
    bool ok = data && mesh && query;
    if (ok) {
      std::memcpy(data, bytes, byteCount);
      ok = dtStatusSucceed(mesh->init(data, size, DT_TILE_FREE_DATA));
      if (!ok) dtFree(data);  // the mesh takes the data only when it succeeds
      data = nullptr;
    }
    if (ok) ok = dtStatusSucceed(query->init(mesh, kQueryNodes));
    if (!ok) {
      if (data) dtFree(data);
      if (query) dtFreeNavMeshQuery(query);
      if (mesh) dtFreeNavMesh(mesh);
      mesh = nullptr;
      query = nullptr;
      out.problem = "Detour refused the baked data";
    }
  }

  // The old crowd goes with the old mesh; agents are put back on the new one below.
  for (auto& ref : m.agents)
    if (NavMeshAgent* a = ref.get()) a->crowdIndex_ = -1;
  const int capacity = std::max(m.crowdCapacity, kFirstCrowdCapacity);
  m.FreeAll();
  if (!mesh) {
    if (out.triangleCount == 0)
      Log::Warning(
          "NavMesh: nothing to bake (no static walkable geometry); agents will report no path");
    else
      Log::Warning("NavMesh: nothing to bake from ", out.triangleCount, " triangles (", out.problem,
                   "); agents will report no path");
    for (auto& ref : m.agents)
      if (NavMeshAgent* a = ref.get()) {
        a->requested_ = a->hasPath_ = a->pathPending_ = a->arrived_ = false;
        a->pathStatus_ = NavMeshPathStatus::PathInvalid;
        a->remainingDistance_ = 0.0f;
        a->velocity_ = Vec3::zero;
      }
    return false;
  }
  m.mesh = mesh;
  m.query = query;
  m.fingerprint = fingerprint;
  if (ahead.tile) {
    const dtNavMesh* constMesh = mesh;
    const dtMeshTile* tile = constMesh->getTile(0);
    m.polygons = tile && tile->header ? tile->header->polyCount : 0;
    m.madeAhead = true;
    Log::Info("NavMesh: ", m.polygons, " polygons made ahead for this level (", std::hex,
              fingerprint, std::dec, ")");
  } else {
    m.polygons = out.polygonCount;
    m.madeAhead = false;
    Log::Info("NavMesh: baked ", out.polygonCount, " polygons from ", out.triangleCount,
              " triangles (", out.solidCount, " solids filled; ", std::hex, fingerprint, std::dec,
              ")");
  }
  RebuildCrowd(capacity);
  return true;
}

void NavigationService::Clear() {
  Impl& m = *impl_;
  m.bakeAttempted = true;
  for (auto& ref : m.agents)
    if (NavMeshAgent* a = ref.get()) {
      a->crowdIndex_ = -1;
      a->requested_ = a->hasPath_ = a->pathPending_ = a->arrived_ = false;
      a->pathStatus_ = NavMeshPathStatus::PathInvalid;
      a->velocity_ = Vec3::zero;
    }
  m.FreeAll();
}

void NavigationService::EnsureBaked() {
  if (!impl_->bakeAttempted && bakeOnSceneLoad) Bake();
}

void NavigationService::SceneLoaded(Scene& scene) {
  if (!bakeOnSceneLoad) return;
  std::vector<Vector3> vertices;
  std::vector<int> triangles;
  CollectLevelGeometry(vertices, triangles, impl_->settings.layerMask);
  if (triangles.empty()) {
    // Menus and other flat scenes have nothing to walk on; that is normal, not a warning.
    Log::Info("NavMesh: scene '", scene.name, "' has no level geometry; no mesh");
    Clear();
    return;
  }
  BakeFrom(vertices, triangles, impl_->settings);
}

void NavigationService::RebuildCrowd(int capacity) {
  Impl& m = *impl_;
  struct Resume {
    NavMeshAgent* agent;
    bool walking;
    Vector3 destination;
  };
  std::vector<Resume> resume;
  for (auto& ref : m.agents)
    if (NavMeshAgent* a = ref.get()) {
      resume.push_back({a, a->requested_ && !a->arrived_, a->destination_});
      a->crowdIndex_ = -1;
    }
  if (m.crowd) dtFreeCrowd(m.crowd);
  m.crowd = nullptr;
  m.crowdActive = 0;
  m.crowdCapacity = 0;
  if (!m.mesh) return;
  m.crowd = dtAllocCrowd();
  const float maxRadius = std::max(1.0f, m.settings.agentRadius * 2.0f);
  if (!m.crowd || !m.crowd->init(capacity, maxRadius, m.mesh)) {
    Log::Error("NavMesh: could not create the crowd for ", capacity, " agents");
    if (m.crowd) dtFreeCrowd(m.crowd);
    m.crowd = nullptr;
    return;
  }
  m.crowdCapacity = capacity;
  // Avoidance sampling coarser than Detour's default (5 directions, 2 rings, one pass instead
  // of 7, 2, 5): it was a fifth of a crowd's frame, and its cost grows with the neighbours
  // each sample is weighed against. At walking pace the paths it picks look the same, and the
  // autopilot's missions are won as often. (The finer pass kept for agents near the camera
  // alone, the far ones on one pass, was tried: mixed passes left more fights unfinished.)
  dtObstacleAvoidanceParams avoidance = *m.crowd->getObstacleAvoidanceParams(0);
  avoidance.adaptiveDivs = 5;
  avoidance.adaptiveRings = 2;
  avoidance.adaptiveDepth = 1;
  m.crowd->setObstacleAvoidanceParams(0, &avoidance);
  dtQueryFilter* filter = m.crowd->getEditableFilter(0);
  filter->setIncludeFlags(static_cast<unsigned short>(1u << NavMesh::WalkableArea));
  filter->setExcludeFlags(0);
  for (const Resume& r : resume) {
    const Vector3 at = r.agent->transform()->position() - Vector3(0, r.agent->baseOffset, 0);
    if (Place(*r.agent, at, true) && r.walking) SetDestination(*r.agent, r.destination);
  }
}

// --- agents ----------------------------------------------------------------------------------

namespace {

dtCrowdAgentParams MakeParams(const NavMeshAgent& a, bool held, int steerEvery) {
  dtCrowdAgentParams p;
  std::memset(&p, 0, sizeof(p));
  p.radius = std::max(0.05f, a.radius);
  p.height = std::max(0.1f, a.height);
  // Steered every n-th frame, an agent changes its velocity n times as much each time.
  p.maxAcceleration = std::max(0.0f, a.acceleration) * static_cast<float>(steerEvery);
  p.maxSpeed = held ? 0.0f : std::max(0.0f, a.speed);
  p.collisionQueryRange = p.radius * 12.0f;
  p.pathOptimizationRange = p.radius * 30.0f;
  p.separationWeight = 0.0f;
  // No separation: it keeps neighbours with nearby goals shoving each other for ever.
  p.updateFlags = DT_CROWD_ANTICIPATE_TURNS | DT_CROWD_OPTIMIZE_VIS | DT_CROWD_OPTIMIZE_TOPO |
                  DT_CROWD_OBSTACLE_AVOIDANCE;
  // Far away the path is still shortened by its topology twice a second, not by a ray every
  // steered frame. (Avoidance stays on even with nobody near: without it, walkers ground along
  // walls and corners and took twice as long to come to a fight.)
  if (steerEvery > 1) p.updateFlags &= static_cast<unsigned char>(~DT_CROWD_OPTIMIZE_VIS);
  p.obstacleAvoidanceType = 0;
  p.queryFilterType = 0;
  return p;
}

void AgentExtents(const NavMeshAgent& a, float* ext) {
  ext[0] = ext[2] = std::max(1.0f, a.radius * 4.0f);
  ext[1] = std::max(2.0f, a.height);
}

}  // namespace

void NavigationService::ResetMotion(NavMeshAgent& a) {
  a.requested_ = a.hasPath_ = a.pathPending_ = a.arrived_ = false;
  a.pathStatus_ = NavMeshPathStatus::PathInvalid;
  a.remainingDistance_ = 0.0f;
  a.velocity_ = Vec3::zero;
  a.stallBest_ = Mathf::Infinity;
  a.stallTime_ = 0.0f;
}

namespace {

void StopDead(dtCrowdAgent* ag) {
  dtVset(ag->vel, 0, 0, 0);
  dtVset(ag->dvel, 0, 0, 0);
  dtVset(ag->nvel, 0, 0, 0);
}

}  // namespace

void NavigationService::Join(NavMeshAgent& agent) {
  Impl& m = *impl_;
  agent.service_ = this;
  bool listed = false;
  for (auto& ref : m.agents)
    if (ref.get() == &agent) listed = true;
  if (!listed) m.agents.emplace_back(&agent);
  ResetMotion(agent);
  agent.crowdIndex_ = -1;
  agent.destination_ = agent.transform()->position();
  agent.nextPosition_ = agent.steeringTarget_ = agent.destination_;
  if (m.crowd) Place(agent, agent.transform()->position() - Vector3(0, agent.baseOffset, 0), true);
}

void NavigationService::Leave(NavMeshAgent& agent) {
  Impl& m = *impl_;
  if (agent.crowdIndex_ >= 0 && m.crowd) {
    m.crowd->removeAgent(agent.crowdIndex_);
    --m.crowdActive;
  }
  agent.crowdIndex_ = -1;
  ResetMotion(agent);
  agent.service_ = nullptr;
  std::erase_if(m.agents, [&](const Ref<NavMeshAgent>& r) {
    NavMeshAgent* p = r.get();
    return p == nullptr || p == &agent;
  });
}

bool NavigationService::Place(NavMeshAgent& agent, const Vector3& position, bool log) {
  Impl& m = *impl_;
  if (!m.crowd) return false;
  float ext[3];
  AgentExtents(agent, ext);
  dtPolyRef ref = 0;
  float nearest[3];
  m.query->findNearestPoly(P(position), ext, m.CrowdFilter(), &ref, nearest);
  if (!ref) {
    if (log)
      agent.offMeshWarning_.Warning("NavMeshAgent on '", agent.name(),
                                    "': no navigation mesh near (", position.x, ", ", position.y,
                                    ", ", position.z, ")");
    return false;
  }
  if (m.crowdActive >= m.crowdCapacity) {
    // Grow: every agent is put back into a crowd twice the size (this one included).
    RebuildCrowd(m.crowdCapacity * 2);
    return agent.crowdIndex_ >= 0;
  }
  dtCrowdAgentParams params = MakeParams(agent, true, 1);
  const int idx = m.crowd->addAgent(nearest, &params);
  if (idx < 0) {
    Log::Error("NavMeshAgent on '", agent.name(), "': the crowd refused the agent");
    return false;
  }
  ++m.crowdActive;
  agent.crowdIndex_ = idx;
  agent.offMeshWarning_.Reset();
  agent.pushedSpeed_ = 0.0f;
  agent.pushedAcceleration_ = params.maxAcceleration;
  agent.pushedRadius_ = params.radius;
  agent.pushedHeight_ = params.height;
  agent.pushedFlags_ = params.updateFlags;
  agent.held_ = true;
  agent.parked_ = false;
  agent.steerEvery_ = 1;
  ResetMotion(agent);
  agent.destination_ = V(m.crowd->getAgent(idx)->npos);
  agent.nextPosition_ = agent.steeringTarget_ = agent.destination_;
  WriteTransform(agent, 0.0f);
  return true;
}

void NavigationService::PushParams(NavMeshAgent& a) {
  Impl& m = *impl_;
  dtCrowdAgentParams p = MakeParams(a, a.held_, a.steerEvery_);
  if (p.maxSpeed == a.pushedSpeed_ && p.maxAcceleration == a.pushedAcceleration_ &&
      p.radius == a.pushedRadius_ && p.height == a.pushedHeight_ && p.updateFlags == a.pushedFlags_)
    return;
  m.crowd->updateAgentParameters(a.crowdIndex_, &p);
  a.pushedSpeed_ = p.maxSpeed;
  a.pushedAcceleration_ = p.maxAcceleration;
  a.pushedRadius_ = p.radius;
  a.pushedHeight_ = p.height;
  a.pushedFlags_ = p.updateFlags;
}

int NavigationService::SteerEvery(const NavMeshAgent& a, const dtCrowdAgent& ag,
                                  const Vector3& focus, float deltaTime) {
  if (a.held_ || ag.targetState != DT_CROWDAGENT_TARGET_VALID) return 1;
  const float away = Vec3::Distance(focus, V(ag.npos));
  int every = 1;
  for (const SteeringTier& tier : kFarSteering)
    if (away > tier.beyond) every = tier.every;
  if (every == 1) return 1;
  // Arrivals are judged on steered frames only: an agent that stops short of its goal is
  // steered every frame once one glide could carry it past that point. (One that goes all the
  // way is eased in by the crowd, and its glides never overshoot, see AfterUpdate.)
  const float arriveBefore =
      a.stoppingDistance > 0.0f
          ? a.stoppingDistance + a.speed * static_cast<float>(every) * deltaTime
          : 0.0f;
  return a.remainingDistance_ > arriveBefore + kSteerNearGoal ? every : 1;
}

Vector3 NavigationService::ChooseSlot(const NavMeshAgent& agent, const Vector3& target) {
  Impl& m = *impl_;
  // An agent that stops short of its goal never reaches into a neighbour's place.
  if (agent.stoppingDistance >= agent.radius) return target;
  // The other agents' places (where they go, or where they stand), read once: a crowded goal
  // asks about dozens of candidates.
  m.places.clear();
  for (auto& ref : m.agents) {
    const NavMeshAgent* b = ref.get();
    if (!b || b == &agent || b->crowdIndex_ < 0) continue;
    const Vector3 at = (b->requested_ && !b->arrived_) ? b->destination_
                                                       : V(m.crowd->getAgent(b->crowdIndex_)->npos);
    m.places.push_back({at, agent.radius + b->radius - 1e-3f});
  }
  // The plane distance is at least either of its sides, so a place that far off on one axis is
  // clear without it.
  auto taken = [&](const Vector3& p) {
    for (const Impl::Occupied& q : m.places) {
      const float dx = std::abs(p.x - q.at.x), dz = std::abs(p.z - q.at.z);
      if (dx >= q.reach || dz >= q.reach) continue;
      if (Dist2D(p, q.at) < q.reach && std::abs(p.y - q.at.y) < agent.height) return true;
    }
    return false;
  };
  if (!taken(target)) return target;

  // Rings of places around the goal, nearest to the agent's side first; each must be on the
  // mesh and in plain line from the goal (not behind a wall).
  const dtQueryFilter* filter = m.CrowdFilter();
  dtPolyRef targetRef = 0;
  float snapped[3];
  const float small[3] = {0.2f, agent.height, 0.2f};
  m.query->findNearestPoly(P(target), small, filter, &targetRef, snapped);
  if (!targetRef) return target;
  const Vector3 from = V(m.crowd->getAgent(agent.crowdIndex_)->npos);
  const float baseAngle = std::atan2(from.z - target.z, from.x - target.x);
  // Room between neighbours to walk in: pockets an agent only just fits leave it dithering.
  const float spacing = agent.radius * 2.0f + 0.3f;
  for (int ring = 1; ring <= 4; ++ring) {
    const float r = spacing * static_cast<float>(ring);
    const int count = std::max(6, static_cast<int>(2.0f * Mathf::PI * r / spacing));
    const float step = 2.0f * Mathf::PI / static_cast<float>(count);
    for (int k = 0; k < count; ++k) {
      const int side = (k + 1) / 2 * (k % 2 == 1 ? 1 : -1);  // 0, +1, -1, +2, -2, ...
      const float angle = baseAngle + step * static_cast<float>(side);
      const Vector3 candidate = target + Vector3(std::cos(angle) * r, 0, std::sin(angle) * r);
      float t = 0.0f, normal[3];
      int visited = 0;
      m.query->raycast(targetRef, snapped, P(candidate), filter, &t, normal, m.polys, &visited,
                       kMaxPathPolys);
      if (t != FLT_MAX) continue;
      dtPolyRef ref = 0;
      float onMesh[3];
      m.query->findNearestPoly(P(candidate), small, filter, &ref, onMesh);
      if (!ref || Dist2D(V(onMesh), candidate) > 0.05f) continue;
      if (!taken(V(onMesh))) return V(onMesh);
    }
  }
  return target;
}

bool NavigationService::SetDestination(NavMeshAgent& agent, const Vector3& target) {
  Impl& m = *impl_;
  EnsureBaked();
  if (agent.crowdIndex_ < 0 &&
      !Place(agent, agent.transform()->position() - Vector3(0, agent.baseOffset, 0), true))
    return false;
  if (!std::isfinite(target.x) || !std::isfinite(target.y) || !std::isfinite(target.z)) {
    Log::Warning("NavMeshAgent on '", agent.name(), "': destination is not a finite point");
    return false;
  }
  dtPolyRef ref = 0;
  float nearest[3];
  m.query->findNearestPoly(P(target), kPointExtents, m.CrowdFilter(), &ref, nearest);
  if (!ref) return false;
  // AI code often repeats the same goal every frame: keep the path (and the arrival) it has.
  if ((agent.requested_ || agent.arrived_) && agent.hasPath_ &&
      Vec3::SqrMagnitude(agent.goalAsked_ - V(nearest)) < 1e-8f)
    return true;
  const Vector3 goal = ChooseSlot(agent, V(nearest));
  if (goal != V(nearest)) {
    const float small[3] = {0.2f, agent.height, 0.2f};
    float onMesh[3];
    dtPolyRef slotRef = 0;
    m.query->findNearestPoly(P(goal), small, m.CrowdFilter(), &slotRef, onMesh);
    if (slotRef) ref = slotRef;
  }
  if (!m.crowd->requestMoveTarget(agent.crowdIndex_, ref, P(goal))) return false;
  ResetMotion(agent);
  agent.requested_ = true;
  agent.pathPending_ = true;
  agent.remainingDistance_ = Mathf::Infinity;
  agent.destination_ = goal;
  agent.goalAsked_ = V(nearest);
  return true;
}

bool NavigationService::Warp(NavMeshAgent& agent, const Vector3& position) {
  Impl& m = *impl_;
  EnsureBaked();
  if (!std::isfinite(position.x) || !std::isfinite(position.y) || !std::isfinite(position.z)) {
    Log::Warning("NavMeshAgent on '", agent.name(), "': cannot warp to a point that is not finite");
    return false;
  }
  if (!m.crowd) return false;
  float ext[3];
  AgentExtents(agent, ext);
  dtPolyRef ref = 0;
  float nearest[3];
  m.query->findNearestPoly(P(position), ext, m.CrowdFilter(), &ref, nearest);
  if (!ref) return false;
  if (agent.crowdIndex_ >= 0) {
    m.crowd->removeAgent(agent.crowdIndex_);
    --m.crowdActive;
    agent.crowdIndex_ = -1;
  }
  return Place(agent, V(nearest), false);
}

void NavigationService::ResetPath(NavMeshAgent& agent) {
  Impl& m = *impl_;
  if (agent.crowdIndex_ >= 0) {
    m.crowd->resetMoveTarget(agent.crowdIndex_);
    StopDead(m.crowd->getEditableAgent(agent.crowdIndex_));
  }
  ResetMotion(agent);
}

void NavigationService::Arrive(NavMeshAgent& a) {
  Impl& m = *impl_;
  m.crowd->resetMoveTarget(a.crowdIndex_);
  StopDead(m.crowd->getEditableAgent(a.crowdIndex_));
  a.arrived_ = true;
  a.held_ = true;
  a.velocity_ = Vec3::zero;
}

void NavigationService::WriteTransform(NavMeshAgent& a, float deltaTime) {
  Impl& m = *impl_;
  const dtCrowdAgent* ag = m.crowd->getAgent(a.crowdIndex_);
  Transform* tr = a.transform();
  const Vector3 at = V(ag->npos) + Vector3(0, a.baseOffset, 0);
  a.nextPosition_ = at;
  const bool move = a.updatePosition && Vec3::SqrMagnitude(tr->position() - at) > 1e-12f;
  // The turn is worked out before the move, which does not change it, so that a turning agent
  // marks its transform and the ones it carries changed once, not twice.
  bool turn = false;
  Quaternion turned;
  if (a.updateRotation && deltaTime > 0.0f) {
    const Vector3 flat(ag->vel[0], 0.0f, ag->vel[2]);
    if (Vec3::SqrMagnitude(flat) > 1e-4f) {
      const Vector3 dir = Vec3::Normalize(flat);
      // Walking straight on (most frames): already facing the way it goes.
      if (Vec3::Dot(tr->forward(), dir) < 0.999999f) {
        const Quaternion want = Quat::LookRotation(dir);
        turned = Quat::RotateTowards(tr->rotation(), want, a.angularSpeed * deltaTime);
        turn = true;
      }
    }
  }
  if (move && turn)
    tr->SetPositionAndRotation(at, turned);
  else if (move)
    tr->SetPosition(at);
  else if (turn)
    tr->SetRotation(turned);
  a.lastWritten_ = tr->position();
  a.writtenStamp_ = tr->changeStamp();
}

void NavigationService::AfterUpdate(float deltaTime) {
  Impl& m = *impl_;
  if (m.agents.empty() || deltaTime <= 0.0f) return;  // a time scale of 0 freezes the crowd
  EnsureBaked();
  std::erase_if(m.agents, [](const Ref<NavMeshAgent>& r) { return r.get() == nullptr; });
  if (!m.crowd) return;

  ++m.frame;
  const Camera* camera = Camera::main();
  const bool focused = camera != nullptr;
  const Vector3 focus = focused ? camera->transform()->position() : Vec3::zero;

  // Game code's changes since the last frame: moved Transforms, new speeds, stops.
  m.holds.assign(m.agents.size(), Vec3::zero);
  m.live.clear();
  for (const Ref<NavMeshAgent>& ref : m.agents)
    m.live.push_back(ref.get());
  for (std::size_t i = 0; i < m.live.size(); ++i) {
    NavMeshAgent& a = *m.live[i];
    Transform* tr = a.transform();
    if (a.crowdIndex_ < 0) {
      if (tr->changeStamp() != a.placeTriedStamp_) {
        a.placeTriedStamp_ = tr->changeStamp();
        if (Place(a, tr->position() - Vector3(0, a.baseOffset, 0), true))
          m.holds[i] = V(m.crowd->getAgent(a.crowdIndex_)->npos);
      }
      continue;
    }
    // Back to walking before anything below reads or changes the crowd's agent.
    if (a.parked_) {
      m.crowd->getEditableAgent(a.crowdIndex_)->state = DT_CROWDAGENT_STATE_WALKING;
      a.parked_ = false;
    }
    if (a.updatePosition && tr->changeStamp() != a.writtenStamp_) {
      if (Vec3::Distance(tr->position(), a.lastWritten_) > 1e-3f) {
        // Teleported by game code: follow it and keep walking to the same goal.
        const bool walking = a.requested_ && !a.arrived_;
        const Vector3 goal = a.destination_;
        m.crowd->removeAgent(a.crowdIndex_);
        --m.crowdActive;
        a.crowdIndex_ = -1;
        if (!Place(a, tr->position() - Vector3(0, a.baseOffset, 0), true)) continue;
        if (walking) SetDestination(a, goal);
      }
      a.writtenStamp_ = tr->changeStamp();
    }
    a.held_ = !a.requested_ || a.arrived_ || a.isStopped;
    dtCrowdAgent* ag = m.crowd->getEditableAgent(a.crowdIndex_);
    a.steerEvery_ = focused ? SteerEvery(a, *ag, focus, deltaTime) : 1;
    PushParams(a);
    m.holds[i] = V(ag->npos);
    // The crowd skips agents that are not walking but keeps them in its neighbour grid: a
    // standing agent, or a far one between its steered frames, costs it nothing and is still
    // gone round. Agents waiting for a path stay in, or the crowd would never plan it.
    const bool settled = ag->targetState == DT_CROWDAGENT_TARGET_NONE ||
                         ag->targetState == DT_CROWDAGENT_TARGET_VALID;
    const bool offFrame =
        a.steerEvery_ > 1 &&
        (m.frame + static_cast<std::uint64_t>(a.crowdIndex_)) % a.steerEvery_ != 0;
    if (settled && ag->state == DT_CROWDAGENT_STATE_WALKING && (a.held_ || offFrame)) {
      ag->state = DT_CROWDAGENT_STATE_INVALID;
      a.parked_ = true;
    }
  }

  m.crowd->update(deltaTime, nullptr);

  const dtQueryFilter* filter = m.CrowdFilter();
  for (std::size_t i = 0; i < m.live.size(); ++i) {
    NavMeshAgent& a = *m.live[i];
    if (a.crowdIndex_ < 0) continue;
    dtCrowdAgent* ag = m.crowd->getEditableAgent(a.crowdIndex_);
    if (a.parked_ && !a.held_) {
      // Between steered frames: on along the corridor at the last velocity, with the path,
      // corners and arrival checks as they were; never further than the goal (the crowd's
      // slow-down was meant for a frame, and is held for several).
      float step = deltaTime;
      const float speed = dtVlen(ag->vel);
      if (speed * step > a.remainingDistance_) step = a.remainingDistance_ / speed;
      float next[3];
      dtVmad(next, ag->npos, ag->vel, step);
      const Vector3 was = V(ag->npos);
      navglide::Glide(ag->corridor, next, m.query, filter);
      dtVcopy(ag->npos, ag->corridor.getPos());
      a.remainingDistance_ =
          std::max(0.0f, a.remainingDistance_ - Vec3::Distance(was, V(ag->npos)));
      a.stallTime_ += deltaTime;
      a.velocity_ = V(ag->vel);
      WriteTransform(a, deltaTime);
      continue;
    }
    if (a.held_) {
      // Standing agents are posts: walkers go round them instead of shoving them along.
      if (dtVdistSqr(ag->npos, P(m.holds[i])) > 0.0f) {
        ag->corridor.movePosition(P(m.holds[i]), m.query, filter);
        dtVcopy(ag->npos, ag->corridor.getPos());
      }
      StopDead(ag);
    }
    // A standing agent the crowd skipped has the path, corners and distance it had.
    if (a.parked_) {
      a.velocity_ = Vec3::zero;
      WriteTransform(a, deltaTime);
      continue;
    }
    const Vector3 pos = V(ag->npos);
    a.steeringTarget_ = pos;
    if (a.requested_ && !a.arrived_) {
      switch (ag->targetState) {
        case DT_CROWDAGENT_TARGET_REQUESTING:
        case DT_CROWDAGENT_TARGET_WAITING_FOR_QUEUE:
        case DT_CROWDAGENT_TARGET_WAITING_FOR_PATH:
          if (!ag->targetReplan) {
            a.pathPending_ = true;
            a.remainingDistance_ = Mathf::Infinity;
          }
          break;
        case DT_CROWDAGENT_TARGET_VALID: {
          a.pathPending_ = false;
          a.hasPath_ = true;
          a.pathStatus_ = (ag->partial || ag->corridor.getLastPoly() != ag->targetRef)
                              ? NavMeshPathStatus::PathPartial
                              : NavMeshPathStatus::PathComplete;
          break;
        }
        default:  // failed, or the crowd dropped the request
          a.pathPending_ = false;
          a.hasPath_ = false;
          a.requested_ = false;
          a.pathStatus_ = NavMeshPathStatus::PathInvalid;
          a.remainingDistance_ = 0.0f;
          break;
      }
      if (a.requested_ && !a.pathPending_) {
        float found[DT_CROWDAGENT_MAX_CORNERS * 3];
        unsigned char foundFlags[DT_CROWDAGENT_MAX_CORNERS];
        dtPolyRef refs[DT_CROWDAGENT_MAX_CORNERS];
        // A far agent makes do with the corners the crowd found this frame before it moved a
        // few centimetres; near the camera they are found again from where it now stands.
        const bool far = a.steerEvery_ > 1;
        const float* corners = far ? ag->cornerVerts : found;
        const unsigned char* flags = far ? ag->cornerFlags : foundFlags;
        const int n = far ? ag->ncorners
                          : ag->corridor.findCorners(found, foundFlags, refs,
                                                     DT_CROWDAGENT_MAX_CORNERS, m.query, filter);
        const Vector3 end = V(ag->corridor.getTarget());
        float remaining;
        if (n == 0) {
          remaining = Vec3::Distance(pos, end);
        } else {
          a.steeringTarget_ = V(corners);
          if (flags[n - 1] & DT_STRAIGHTPATH_END) {
            remaining = Impl::Length(pos, corners, n);
          } else {
            int count = 0;
            const dtStatus st = m.query->findStraightPath(
                P(pos), P(end), ag->corridor.getPath(), ag->corridor.getPathCount(), m.straight,
                m.straightFlags, m.straightRefs, &count, kMaxCorners);
            remaining =
                dtStatusSucceed(st) && count > 0
                    ? Impl::Length(pos, m.straight, count)
                    : Impl::Length(pos, corners, n) + Vec3::Distance(V(&corners[(n - 1) * 3]), end);
          }
        }
        a.remainingDistance_ = remaining;
        if (!a.isStopped) {
          if (remaining <= a.stoppingDistance) {
            Arrive(a);
          } else if (remaining <= kSnapDistance) {
            ag->corridor.movePosition(P(end), m.query, filter);
            dtVcopy(ag->npos, ag->corridor.getPos());
            const float left = Vec3::Distance(V(ag->npos), end);
            a.remainingDistance_ = left < 1e-3f ? 0.0f : left;
            Arrive(a);
          } else if (remaining < a.stallBest_ - 0.02f) {
            a.stallBest_ = remaining;
            a.stallTime_ = 0.0f;
          } else if ((a.stallTime_ += deltaTime) > kStallSeconds &&
                     remaining <= a.stoppingDistance + a.radius * 4.0f) {
            // Boxed in by agents that got there first: this is as close as it gets, so
            // where it stands becomes its destination.
            a.destination_ = pos;
            a.remainingDistance_ = 0.0f;
            Arrive(a);
          }
        }
      }
    }
    a.velocity_ = a.held_ || a.arrived_ ? Vec3::zero : V(ag->vel);
    WriteTransform(a, deltaTime);
  }
}

// --- queries ---------------------------------------------------------------------------------

bool NavigationService::SamplePosition(const Vector3& source, NavMeshHit& hit, float maxDistance,
                                       int areaMask) {
  Impl& m = *impl_;
  hit = NavMeshHit{};
  hit.position = source;
  EnsureBaked();
  if (!m.query || !(maxDistance > 0.0f)) return false;
  const float d = std::min(maxDistance, 1e6f);
  const float ext[3] = {d, d, d};
  dtPolyRef ref = 0;
  float nearest[3];
  m.query->findNearestPoly(P(source), ext, m.Filter(areaMask), &ref, nearest);
  if (!ref) return false;
  const float distance = Vec3::Distance(source, V(nearest));
  if (distance > maxDistance) return false;
  hit.position = V(nearest);
  hit.normal = Vec3::up;
  hit.distance = distance;
  hit.hit = true;
  return true;
}

bool NavigationService::CalculatePath(const Vector3& from, const Vector3& to, NavMeshPath& path,
                                      int areaMask) {
  Impl& m = *impl_;
  path.corners.clear();
  path.status = NavMeshPathStatus::PathInvalid;
  EnsureBaked();
  if (!m.query) return false;
  const dtQueryFilter* filter = m.Filter(areaMask);
  dtPolyRef startRef = 0, endRef = 0;
  float start[3], end[3];
  m.query->findNearestPoly(P(from), kPointExtents, filter, &startRef, start);
  m.query->findNearestPoly(P(to), kPointExtents, filter, &endRef, end);
  if (!startRef || !endRef) return false;
  int count = 0;
  const dtStatus st =
      m.query->findPath(startRef, endRef, start, end, filter, m.polys, &count, kMaxPathPolys);
  if (dtStatusFailed(st) || count == 0) return false;
  const bool partial = (st & DT_PARTIAL_RESULT) != 0 || m.polys[count - 1] != endRef;
  if (partial) {
    // A partial path ends at the reachable point nearest to the target.
    float closest[3];
    if (dtStatusSucceed(m.query->closestPointOnPoly(m.polys[count - 1], end, closest, nullptr)))
      dtVcopy(end, closest);
  }
  int corners = 0;
  if (dtStatusFailed(m.query->findStraightPath(start, end, m.polys, count, m.straight,
                                               m.straightFlags, m.straightRefs, &corners,
                                               kMaxCorners)) ||
      corners == 0)
    return false;
  path.corners.resize(static_cast<std::size_t>(corners));
  std::memcpy(path.corners.data(), m.straight, sizeof(float) * 3 * corners);
  path.status = partial ? NavMeshPathStatus::PathPartial : NavMeshPathStatus::PathComplete;
  return true;
}

bool NavigationService::Raycast(const Vector3& source, const Vector3& target, NavMeshHit& hit,
                                int areaMask) {
  Impl& m = *impl_;
  hit = NavMeshHit{};
  hit.position = source;
  EnsureBaked();
  if (!m.query) return false;
  const dtQueryFilter* filter = m.Filter(areaMask);
  dtPolyRef startRef = 0;
  float start[3];
  m.query->findNearestPoly(P(source), kPointExtents, filter, &startRef, start);
  if (!startRef) return true;  // off the mesh: blocked where it stands
  float t = 0.0f, normal[3] = {0, 0, 0};
  int visited = 0;
  m.query->raycast(startRef, start, P(target), filter, &t, normal, m.polys, &visited,
                   kMaxPathPolys);
  const Vector3 s = V(start);
  const Vector3 reach = t == FLT_MAX ? target : s + (target - s) * std::clamp(t, 0.0f, 1.0f);
  hit.position = reach;
  if (visited > 0) {
    float h = 0.0f;
    if (dtStatusSucceed(m.query->getPolyHeight(m.polys[visited - 1], P(reach), &h)))
      hit.position.y = h;
  }
  hit.distance = Vec3::Distance(s, hit.position);
  hit.normal = V(normal);
  hit.hit = t != FLT_MAX;
  return hit.hit;
}

}  // namespace engine
