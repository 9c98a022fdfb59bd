/*
 * Runs a soldier as a state machine: Update refreshes perception on a timer, lets the current
 * state choose movement, facing, crouch and fire, then feeds the animator. Sight and pain lead to
 * Engage, a noise or alarm to Investigate, and a lost or dead enemy back through Investigate to
 * Idle. The fight works from lastKnown_, which sight and pain renew, so the soldier can go on
 * moving and facing without seeing its enemy. Movement goes through MoveTo and Halt, whose moving_
 * flag Arrived depends on.
 */
#include "platform/tactical_ai/Soldier.h"

#include "engine/audio/AudioSource.h"

#include <algorithm>
#include <cmath>

#include "engine/anim/Animator.h"
#include "engine/nav/NavMesh.h"
#include "engine/nav/NavMeshAgent.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/render/ParticleSystem.h"
#include "platform/tactical_ai/Bullet.h"
#include "platform/tactical_ai/Health.h"
#include "platform/tactical_ai/SquadFollower.h"
#include "platform/tactical_ai/SquadLeader.h"

using namespace engine;

namespace tactical_ai {
namespace {

Vector3 Flat(const Vector3& v) {
  return {v.x, 0.0f, v.z};
}

// A leader component wins over a follower one. Null means no squad, or a follower whose leader is
// gone.
SquadLeader* LeaderOf(const Soldier* s) {
  if (auto* l = s->GetComponent<SquadLeader>()) return l;
  if (auto* f = s->GetComponent<SquadFollower>()) return f->leader.get();
  return nullptr;
}

}  // namespace

// Enters the soldier in three registries: the live list that CoverTaken walks, the sight targets
// and the shot listeners. OnDisable has to undo each of them.
void Soldier::OnEnable() {
  live_.Add(this);
  SightTarget::Add(gameObject());
  StartListening();
}

void Soldier::OnDisable() {
  live_.Remove(this);
  SightTarget::Remove(gameObject());
  StopListening();
}

void Soldier::DeclareOperations(OperationBuilder<Soldier>& ops) {
  ops.Add("SetTacticalBehaviour", &Soldier::SetTacticalBehaviour);
}

void Soldier::Awake() {
  if (!agent) agent = GetComponent<NavMeshAgent>();
  if (!animator) animator = GetComponentInChildren<Animator>();
}

void Soldier::Start() {
  home_ = transform()->position();
  // The standing height is kept once, and SetCrouch works from it, so repeated crouching cannot
  // make the body drift.
  if (Transform* b = body.get()) bodyBaseY_ = b->localPosition().y;
  // Spread the soldiers' perception over frames.
  nextPerception_ = Time::time() + Random::Range(0.0f, perceptionInterval);
}

bool Soldier::SetBehaviourType(const std::string& type) {
  if (type == "Tactical") {
    behaviourType = kTactical;
  } else if (type == "Default") {
    behaviourType = kDefaultBehaviour;
  } else {
    Log::Warning("tactical_ai: unknown behaviour type \"", type, "\"; keeping ", behaviourType);
    return false;
  }
  return true;
}

Vector3 Soldier::Eye() const {
  return transform()->position() + Vec3::up * (crouch_ ? crouchEyeHeight : eyeHeight);
}

// The centre of an enabled collider on the object itself, or else one unit above its position.
Vector3 Soldier::AimPoint(const GameObject* go) {
  if (auto* c = go->GetComponent<Collider>(); c && c->enabled) return c->bounds().center;
  return go->transform()->position() + Vec3::up;
}

bool Soldier::LineClear(const Vector3& from, const Vector3& to, const GameObject* target) const {
  const Vector3 d = to - from;
  const float dist = Vec3::Magnitude(d);
  // Points this close give the ray no usable direction, so they count as clear.
  if (dist < 1e-3f) return true;
  RaycastHit h;
  if (!Physics::RaycastIgnoring(from, d, h, dist, transform(), Physics::DefaultRaycastLayers,
                                QueryTriggerInteraction::Ignore))
    return true;
  // A ray stopped by the target's own hierarchy still counts as clear. With a null target whatever
  // it hits blocks the line.
  return target && h.collider->transform()->IsChildOf(target->transform());
}

// Whether a target the tags name is one this soldier fights: active, not this soldier nor carried
// by it (IsChildOf counts the transform itself), not dead.
bool Soldier::IsLiveFoe(const GameObject* go) const {
  if (!go->activeInHierarchy() || go->transform()->IsChildOf(transform())) return false;
  // Health is looked for on the target object itself; a target without one counts as alive.
  const auto* h = go->GetComponent<Health>();
  return !(h && h->isDead());
}

// Goes by straight distance with no sight test, which lets OnHurt find an enemy behind the soldier
// or behind a wall.
GameObject* Soldier::NearestEnemy() const {
  GameObject* best = nullptr;
  float bestD = Mathf::Infinity;
  for (GameObject* go : SightTarget::Tagged(enemyTags)) {
    if (!IsLiveFoe(go)) continue;
    const float d = Vec3::Distance(go->transform()->position(), transform()->position());
    if (d < bestD) bestD = d, best = go;
  }
  return best;
}

void Soldier::Perceive() {
  const Vector3 eye = Eye();
  const Vector3 fwd = Flat(transform()->forward());
  GameObject* best = nullptr;
  float bestD = Mathf::Infinity;
  Vector3 bestAim{0, 0, 0};
  for (GameObject* go : SightTarget::Tagged(enemyTags)) {
    if (!IsLiveFoe(go)) continue;
    const Vector3 aim = AimPoint(go);
    const float d = Vec3::Distance(eye, aim);
    // The cheap distance tests come first, so a ray is cast only for a target that would beat the
    // best so far.
    if (d > sightRange || d >= bestD) continue;
    // Once engaged the soldier keeps track of its enemy all round.
    const bool tracking = state_ == SoldierState::Engage && go == target_.get();
    // The cone is split evenly: 140 degrees allows 70 to each side. Height is flattened out, so an
    // enemy above or below is judged by its heading alone.
    if (!tracking && Vec3::Angle(fwd, Flat(aim - eye)) > fieldOfView * 0.5f) continue;
    if (!LineClear(eye, aim, go)) continue;
    best = go, bestD = d, bestAim = aim;
  }
  visible_ = best != nullptr;
  // With nobody in sight target_, lastKnown_ and lastSeen_ stay as they were; UpdateEngage hunts
  // on from them until memoryTime runs out.
  if (!best) return;
  target_ = best;
  lastKnown_ = bestAim;
  lead_ = bestAim;
  hasLead_ = true;
  lastSeen_ = Time::time();
  if (state_ != SoldierState::Engage) EnterEngage();
}

void Soldier::EnterEngage() {
  state_ = SoldierState::Engage;
  hasCover_ = false;
  inCover_ = false;
  nextCoverCheck_ = 0.0f;
  // The state is already Engage here, so if the squad's alarm comes back to this soldier through
  // Alert, it is ignored.
  if (SquadLeader* l = LeaderOf(this)) l->AlertSquad(lastKnown_);
}

void Soldier::Alert(const Vector3& where, bool shareWithSquad) {
  if (state_ == SoldierState::Dead || state_ == SoldierState::Engage) return;
  lead_ = where;
  hasLead_ = true;
  // With a leader the alarm is handed over and this call sends nobody itself. Without one, or with
  // sharing off, the soldier goes to look on its own.
  if (shareWithSquad)
    if (SquadLeader* l = LeaderOf(this)) {
      l->AlertSquad(where);
      return;
    }
  Investigate(where);
}

void Soldier::Investigate(const Vector3& where) {
  // A point the mesh cannot reach (a crate's top) would hold the soldier at its foot for good,
  // and gunfire all around would keep renewing it: the look has a time limit from its start.
  if (state_ != SoldierState::Investigate) investigateGiveUp_ = Time::time() + kInvestigateSeconds;
  state_ = SoldierState::Investigate;
  investigatePoint_ = where;
  // A negative value means the look around has not begun; Update starts it on arrival. A fresh
  // noise resets this wait but not the overall time limit.
  investigateUntil_ = -1.0f;
}

void Soldier::OnHurt() {
  if (state_ == SoldierState::Dead) return;
  // A target already held is kept even if another is nearer. visible_ is left alone, so pain turns
  // the soldier but does not by itself let it fire.
  GameObject* enemy = target_.get();
  if (!enemy) enemy = NearestEnemy();
  if (!enemy) return;
  target_ = enemy;
  lastKnown_ = AimPoint(enemy);
  lastSeen_ = Time::time();
  if (state_ != SoldierState::Engage) EnterEngage();
}

void Soldier::Stop() {
  state_ = SoldierState::Dead;
  visible_ = false;
  if (NavMeshAgent* a = agent.get()) {
    a->isStopped = true;
    a->enabled = false;
  }
  enabled = false;
}

void Soldier::ReportShot(const Vector3& origin, float loudness) {
  ShotListener::Report(origin, loudness);
}

void Soldier::HearShot(const Vector3& origin, float loudness) {
  // Loudness scales the range: with hearingRange 30 a shot of loudness 0.5 is heard up to 15 away.
  if (Vec3::Distance(transform()->position(), origin) <= hearingRange * loudness) Alert(origin);
}

void Soldier::Update() {
  if (state_ == SoldierState::Dead) return;
  if (!agent) {
    noAgentWarning_.Warning("tactical_ai: soldier ", name(), " has no agent; it only stands");
  }
  // The states below run every frame on what the last look found, so visible_ may be as old as
  // perceptionInterval.
  if (Time::time() >= nextPerception_) {
    nextPerception_ = Time::time() + perceptionInterval;
    Perceive();
  }
  switch (state_) {
    case SoldierState::Idle:
      UpdateIdle();
      break;
    case SoldierState::Investigate:
      SetCrouch(false);
      MoveTo(investigatePoint_, runSpeed);
      if (Arrived()) {
        // The first frame at the point starts a three-second look around; later frames only wait
        // for it to end.
        if (investigateUntil_ < 0.0f) investigateUntil_ = Time::time() + 3.0f;
        if (Time::time() >= investigateUntil_) state_ = SoldierState::Idle;
      }
      if (Time::time() >= investigateGiveUp_) state_ = SoldierState::Idle;
      break;
    case SoldierState::Engage:
      UpdateEngage();
      break;
    case SoldierState::Dead:
      break;
  }
  if (Animator* a = animator.get()) {
    if (a->HasParameter("Speed"))
      a->SetFloat("Speed", agent ? Vec3::Magnitude(agent->velocity()) : 0.0f);
    if (a->HasParameter("Crouch")) a->SetBool("Crouch", crouch_);
  }
}

bool Soldier::PickIdlePoint(const Vector3& around, float radius, Vector3& out) const {
  // Six random tries, each accepted if the mesh lies within 2 of it. On failure out is untouched,
  // and UpdateIdle tries again on a later frame.
  for (int attempt = 0; attempt < 6; ++attempt) {
    const Vector2 c = Random::insideUnitCircle() * radius;
    NavMeshHit hit;
    if (NavMesh::SamplePosition(around + Vector3(c.x, 0, c.y), hit, 2.0f)) {
      out = hit.position;
      return true;
    }
  }
  return false;
}

void Soldier::UpdateIdle() {
  SetCrouch(false);
  // Most fights have no squads: the soldier's components are only searched when there are.
  if (auto* f = SquadFollower::existing() > 0 ? GetComponent<SquadFollower>() : nullptr) {
    Vector3 slot;
    if (f->FormationPoint(slot)) {
      // A follower runs while it is more than 2 from its slot and walks the rest. Without a slot
      // it falls through to its own idle behaviour.
      MoveTo(slot, Vec3::Distance(slot, transform()->position()) > 2.0f ? runSpeed : walkSpeed);
      return;
    }
  }
  const float now = Time::time();
  if (idleMoving_ && Arrived()) {
    idleMoving_ = false;
    pauseUntil_ = now + (idleBehaviour == IdleBehaviour::Search ? Random::Range(0.3f, 1.0f)
                                                                : Random::Range(1.0f, 3.0f));
  }
  if (idleMoving_ || now < pauseUntil_) return;
  Vector3 next;
  float speed = walkSpeed;
  switch (idleBehaviour) {
    case IdleBehaviour::Stand:
      Halt();
      return;
    case IdleBehaviour::Patrol: {
      std::vector<Vector3> route = patrolPoints;
      // Without set points the route is a square around the post: wanderRadius 8 puts its corners
      // at 8 and -8 on both axes. It also keeps the modulo below from dividing by zero.
      if (route.empty())
        for (const Vector3& c :
             {Vector3(1, 0, 1), Vector3(1, 0, -1), Vector3(-1, 0, -1), Vector3(-1, 0, 1)})
          route.push_back(home_ + c * wanderRadius);
      // The index moves on before it is used, so a route of several points begins at its second
      // one.
      patrolIndex_ = (patrolIndex_ + 1) % route.size();
      next = route[patrolIndex_];
      break;
    }
    case IdleBehaviour::Wander:
      if (!PickIdlePoint(home_, wanderRadius, next)) return;
      break;
    case IdleBehaviour::Search: {
      // Searching means hunting from what the soldier knows: the ground around the last shot
      // it heard or the last enemy it saw, or around its post before either.
      const Vector3 around = hasLead_ ? lead_ : home_;
      if (!PickIdlePoint(around, searchRadius, next)) return;
      // Halfway between the two paces: 1.8 and 4.0 give 2.9.
      speed = 0.5f * (walkSpeed + runSpeed);
      break;
    }
  }
  idleMoving_ = true;
  MoveTo(next, speed);
}

void Soldier::UpdateEngage() {
  GameObject* enemy = target_.get();
  // A dead enemy is treated like a forgotten one: the soldier drops it and goes to look where it
  // last was.
  if (enemy)
    if (auto* h = enemy->GetComponent<Health>(); h && h->isDead()) enemy = nullptr;
  if (!enemy || Time::time() - lastSeen_ > memoryTime) {
    target_ = nullptr;
    visible_ = false;
    hasCover_ = false;
    inCover_ = false;
    SetCrouch(false);
    // lastKnown_ is an aim point at body height, so the soldier's own height replaces its y to
    // give a place to walk to.
    Investigate(Flat(lastKnown_) + Vec3::up * transform()->position().y);
    return;
  }
  if (behaviourType == kTactical) {
    UpdateTactical();
  } else {
    UpdateOpenFight();
  }
}

void Soldier::UpdateOpenFight() {
  SetCrouch(false);
  inCover_ = false;
  const float d = Vec3::Distance(Flat(lastKnown_), Flat(transform()->position()));
  if (visible_ && d <= engageRange) {
    flanking_ = false;
    Halt();
    Face(lastKnown_);
    TryFire();
    return;
  }
  // Out of sight, the fighter closes in by a side point instead of walking the line the enemy
  // watches; once there (or with no side to take) it goes for the last known position.
  if (!visible_) {
    // The side point is kept while the enemy's last known place stays within 3 of the one it was
    // picked for; otherwise a new one is picked.
    if (!flanking_ || Vec3::Distance(Flat(flankFor_), Flat(lastKnown_)) > 3.0f) {
      flankFor_ = lastKnown_;
      flanking_ = PickFlankPoint(flankPoint_);
    }
    if (flanking_ && Vec3::Distance(Flat(flankPoint_), Flat(transform()->position())) > 1.0f) {
      MoveTo(flankPoint_, runSpeed);
      return;
    }
  }
  MoveTo(lastKnown_, runSpeed);
}

bool Soldier::PickFlankPoint(Vector3& out) const {
  const Vector3 from = Flat(transform()->position() - lastKnown_);
  if (Vec3::SqrMagnitude(from) < 1e-4f) return false;
  // With engageRange 22 and flankDistance 0.7 the side point lies 15.4 from the enemy, and never
  // nearer than 2.
  const float reach = std::max(2.0f, engageRange * flankDistance);
  if (Vec3::Magnitude(from) <= reach) return false;  // already close: no side to take
  // Each soldier keeps to its own side, so a pair splits around the enemy.
  const float side = GetInstanceID() % 2 == 0 ? 1.0f : -1.0f;
  // Starts from the line enemy to soldier and turns it by flankAngle, so the point lies on the
  // soldier's side of the enemy rather than behind it.
  const Vector3 dir = Quat::Euler(0, side * flankAngle, 0) * Vec3::Normalize(from);
  NavMeshHit hit;
  if (!NavMesh::SamplePosition(lastKnown_ + dir * reach, hit, 2.0f)) return false;
  out = hit.position;
  return true;
}

void Soldier::UpdateTactical() {
  const float now = Time::time();
  // Cover in hand is tested again every 3 seconds and given up only when it no longer works
  // against where the enemy is now.
  if (!hasCover_ || now >= nextCoverCheck_) {
    nextCoverCheck_ = now + 3.0f;
    if (!hasCover_ || !CoverWorks(coverPoint_)) {
      inCover_ = false;
      hasCover_ = FindCover(coverPoint_);
    }
  }
  if (!hasCover_) {
    UpdateOpenFight();
    return;
  }
  // Until the soldier is within 0.7 of the point it runs upright; the hide and peek phases begin
  // on arrival.
  if (Vec3::Distance(Flat(coverPoint_), Flat(transform()->position())) > 0.7f) {
    inCover_ = false;
    SetCrouch(false);
    MoveTo(coverPoint_, runSpeed);
    // A soldier on its way to cover still fires at what it sees.
    if (visible_) TryFire();
    return;
  }
  if (!inCover_) {
    inCover_ = true;
    peeking_ = false;
    // The first phase is always a hidden one, and shorter than the later ones.
    phaseEnd_ = now + Random::Range(0.8f, 1.5f);
  }
  Halt();
  Face(lastKnown_);
  if (now >= phaseEnd_) {
    peeking_ = !peeking_;
    phaseEnd_ = now + (peeking_ ? Random::Range(1.5f, 2.5f) : Random::Range(1.0f, 2.0f));
  }
  // Crouching and peeking are opposites, so in cover the soldier fires only while it stands.
  SetCrouch(!peeking_);
  if (peeking_ && visible_) TryFire();
}

bool Soldier::CoverWorks(const Vector3& p) const {
  const GameObject* enemy = target_.get();
  const Vector3 aim = enemy ? AimPoint(enemy) : lastKnown_;
  const float d = Vec3::Distance(Flat(p), Flat(aim));
  // Cover nearer than 5 to the enemy, or beyond sight range, is of no use for a fight.
  if (d < 5.0f || d > sightRange) return false;
  // Two rays decide: the one from crouched eye height must be blocked and the one from standing
  // height clear. With heights 0.9 and 1.6, a wall 1.2 high right in front of the point passes
  // against an enemy on level ground.
  if (LineClear(p + Vec3::up * crouchEyeHeight, aim, enemy)) return false;  // not hidden
  return LineClear(p + Vec3::up * eyeHeight, aim, enemy);                   // can peek
}

// A point is taken when another live soldier holds cover within 1.5 of it, even if it is still on
// its way there.
bool Soldier::CoverTaken(const Vector3& p) const {
  for (Soldier* s : Live())
    if (s != this && s->hasCover_ && Vec3::Distance(s->coverPoint_, p) < 1.5f) return true;
  return false;
}

bool Soldier::FindCover(Vector3& out) const {
  const Vector3 me = transform()->position();
  struct Candidate {
    float score;
    Vector3 p;
  };
  std::vector<Candidate> found;
  const float maxR = std::max(coverSearchRadius, 2.0f);
  // Samples rings 1.5 apart with 16 points each, 22.5 degrees between them. A radius of 14 gives 9
  // rings, the last at 13.5, so up to 144 points are tested.
  for (float r = 1.5f; r <= maxR; r += 1.5f)
    for (int i = 0; i < 16; ++i) {
      const float a = static_cast<float>(i) * (Mathf::PI / 8.0f);
      NavMeshHit hit;
      if (!NavMesh::SamplePosition(me + Vector3(std::cos(a), 0, std::sin(a)) * r, hit, 1.0f))
        continue;
      if (!CoverWorks(hit.position) || CoverTaken(hit.position)) continue;
      // The lowest score wins: mostly a short way for the soldier, with a fifth of the distance to
      // the enemy added. A point 6 away and 20 from the enemy scores 10 and loses to one 7 away
      // and 10 from it, which scores 9.
      found.push_back(
          {Vec3::Distance(me, hit.position) + 0.2f * Vec3::Distance(hit.position, lastKnown_),
           hit.position});
    }
  std::sort(found.begin(), found.end(),
            [](const Candidate& a, const Candidate& b) { return a.score < b.score; });
  // Scores use straight distance, so a near point may have no way to it. Only the best five are
  // worth a path search, and a partial path is refused.
  for (std::size_t i = 0; i < found.size() && i < 5; ++i) {
    NavMeshPath path;
    if (NavMesh::CalculatePath(me, found[i].p, path) &&
        path.status == NavMeshPathStatus::PathComplete) {
      out = found[i].p;
      return true;
    }
  }
  return false;
}

void Soldier::MoveTo(const Vector3& p, float speed) {
  NavMeshAgent* a = agent.get();
  if (!a || !a->isActiveAndEnabled()) return;
  a->isStopped = false;
  a->updateRotation = true;
  a->speed = speed;
  // States call this every frame; the destination is set anew only when the goal moves more than
  // 0.5, which spares a path search each time. A refused destination is not recorded, so the next
  // call tries again.
  if (!moving_ || Vec3::Distance(p, moveTarget_) > 0.5f) {
    if (!a->SetDestination(p)) return;
    moveTarget_ = p;
    moving_ = true;
  }
}

void Soldier::Halt() {
  if (NavMeshAgent* a = agent.get(); a && a->isActiveAndEnabled()) {
    a->isStopped = true;
    // The agent gives up the rotation so that Face can turn the soldier; MoveTo hands it back.
    a->updateRotation = false;
  }
  // Makes the next MoveTo set its destination again, even for the same point.
  moving_ = false;
}

bool Soldier::Arrived() const {
  const NavMeshAgent* a = agent.get();
  // A soldier that cannot walk counts as arrived, so its waits and looks still run out.
  if (!a || !a->isActiveAndEnabled()) return true;
  if (!moving_) return true;
  // The remaining distance says nothing about the new goal while its path is still being worked
  // out.
  return !a->pathPending() && a->remainingDistance() <= std::max(0.5f, a->stoppingDistance);
}

void Soldier::Face(const Vector3& p) {
  const Vector3 dir = Flat(p - transform()->position());
  if (Vec3::SqrMagnitude(dir) < 1e-6f) return;
  const Quaternion want = Quat::LookRotation(dir);
  const Quaternion now = transform()->rotation();
  // Already facing it (a soldier standing and firing, most frames): leave the transform, and the
  // hit boxes it carries, unmoved.
  if (Quat::Angle(now, want) < 1e-2f) return;
  // Turns at three times the agent's rate. Without an agent that is 360 degrees a second, or 7.2
  // in a frame of 0.02 seconds.
  const float turn = (agent ? agent->angularSpeed : 120.0f) * 3.0f * Time::deltaTime();
  transform()->SetRotation(Quat::RotateTowards(now, want, turn));
}

void Soldier::SetCrouch(bool on) {
  if (crouch_ == on) return;
  crouch_ = on;
  if (Transform* b = body.get()) {
    Vector3 lp = b->localPosition();
    lp.y = bodyBaseY_ - (on ? crouchDrop : 0.0f);
    b->SetLocalPosition(lp);
  }
}

void Soldier::TryFire() {
  const float now = Time::time();
  if (now < nextShot_) return;
  if (!bulletPrefab) {
    noBulletWarning_.Warning("tactical_ai: soldier ", name(), " has no bullet to fire");
    return;
  }
  const Vector3 toTarget = Flat(lastKnown_ - transform()->position());
  // The soldier must face within 25 degrees of the target on the flat before it may fire, so on
  // the run to cover it shoots only when its path happens to point that way.
  if (Vec3::Angle(Flat(transform()->forward()), toTarget) > 25.0f) return;
  const Vector3 origin = muzzle ? muzzle->position() : Eye();
  const Vector3 dir = lastKnown_ - origin;
  if (Vec3::SqrMagnitude(dir) < 1e-6f) return;
  // The spread is a random pitch and yaw on top of the true aim, each up to spread degrees either
  // way.
  const Quaternion aim = Quat::LookRotation(dir) * Quat::Euler(Random::Range(-spread, spread),
                                                               Random::Range(-spread, spread), 0);
  GameObject* round = Instantiate(bulletPrefab, origin, aim);
  if (!round) return;
  if (auto* b = round->GetComponent<Bullet>()) {
    // The bullet flies through the colliders of this hierarchy, so a round starting inside the
    // soldier's own hit boxes does not stop there.
    b->shooter = transform();
    if (bulletDamage > 0.0f) b->damage = bulletDamage;
  }
  ++shots_;
  if (Transform* m = muzzle.get())
    if (auto* flash = m->GetComponent<ParticleSystem>()) flash->Emit(1);
  // With burstSize 4, fireInterval 0.3 and burstPause 1.0, three short gaps and one long one make
  // a cycle of at least 1.9 seconds. A size of zero or less acts as 1.
  if (++burstCount_ >= std::max(1, burstSize)) {
    burstCount_ = 0;
    nextShot_ = now + burstPause;
  } else {
    nextShot_ = now + fireInterval;
  }
  if (Animator* a = animator.get(); a && a->HasParameter("Fire")) a->SetTrigger("Fire");
  if (AudioSource* s = fireAudio.get(); s && fireSound) s->PlayOneShot(fireSound);
  // This soldier may hear its own shot too, but it is in Engage here, so Alert returns at once.
  ReportShot(origin);
}

}  // namespace tactical_ai
