// What the autopilot takes in as a player would: soldiers in line of sight inside the view, the
// gunfire it hears, where its own rounds land, and the leads it keeps of what it saw or heard.
#include <algorithm>
#include <cmath>
#include <cstdio>

#include "apps/autopilot/Autopilot.h"
#include "apps/autopilot/AutopilotHelpers.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/RenderService.h"
#include "game/GameConstants.h"
#include "game/ai/drovane/TargetID.h"
#include "game/session/GameManagerScript.h"
#include "platform/tactical_ai/Bullet.h"
#include "platform/tactical_ai/HitBox.h"

using namespace engine;

namespace drovane {
using namespace pilot;

namespace {

// Seconds a soldier may drop out of sight and still count as the same sighting (no new
// reaction delay when it pops back up from behind its crate).
constexpr float kSightingGrace = 1.5f;
// Seconds a last-seen position or a heard shot is worth following up.
constexpr float kLeadSeconds = 20.0f;

}  // namespace

void Autopilot::Look(Transform* eye, float now) {
  seen_.clear();
  GameObject* player = GameManagerScript::Instance->player.get();
  const Transform* self = player ? player->transform() : nullptr;
  const Vector3 from = eye->position();
  const Vector3 forward = eye->forward();

  // The soldiers' parts and the bots (a bot is its own one part) from their registries, and the
  // bodies in the order their first part came (kept between frames, so looking allocates
  // nothing).
  parts_.clear();
  bodies_.clear();
  auto consider = [&](GameObject* go) {
    if (!IsFoeLayer(go->layer) || !go->activeInHierarchy() || go->destroyPending()) return;
    const bool head = go->CompareTag("Headshot");
    if (!head && !go->CompareTag("HitBox")) return;
    auto* collider = go->GetComponent<Collider>();
    if (!collider || !collider->enabled) return;
    GameObject* root = BodyOf(go);
    if (std::find(bodies_.begin(), bodies_.end(), root) == bodies_.end()) bodies_.push_back(root);
    parts_.push_back({root, collider->bounds().center, head, go->name == "Spine"});
  };
  for (tactical_ai::HitBox* box : tactical_ai::HitBox::Live())
    consider(box->gameObject());
  for (DrovaneAI::TargetID* target : DrovaneAI::TargetID::Live())
    consider(target->gameObject());

  const float cosView = std::cos(options_.viewHalfAngleDegrees * Mathf::Deg2Rad);
  // A soldier already in the fight is followed to the edge of the screen.
  const float cosTrack = std::cos((options_.viewHalfAngleDegrees + 20.0f) * Mathf::Deg2Rad);
  for (GameObject* root : bodies_) {
    const float cosLimit = root == target_.get() ? cosTrack : cosView;
    // Whether the eye meets this part first, and how far off it is (negative when hidden or
    // out of view).
    auto seenAt = [&](const Part& part) {
      const Vector3 to = part.point - from;
      const float d = Vec3::Magnitude(to);
      if (d < 0.1f || d > options_.sightRange) return -1.0f;
      if (Vec3::Dot(to / d, forward) < cosLimit) return -1.0f;
      RaycastHit hit;
      if (!FirstHit(from, to / d, d + 0.3f, self, hit)) return -1.0f;
      return BodyOf(hit.collider->gameObject()) == root ? d : -1.0f;
    };
    // Rays are the cost of looking: each part is asked at most once, and only when the answer
    // can still change what is seen.
    constexpr float kUnasked = -2.0f;
    bodyParts_.clear();
    for (const Part& part : parts_)
      if (part.root == root) bodyParts_.push_back({&part, kUnasked});
    auto at = [&](Asked& a) {
      if (a.at == kUnasked) a.at = seenAt(*a.part);
      return a.at;
    };
    // The last part of a kind that shows, in scene order.
    auto lastShowing = [&](auto&& kind) -> const Part* {
      for (auto it = bodyParts_.rbegin(); it != bodyParts_.rend(); ++it)
        if (kind(*it->part) && at(*it) >= 0.0f) return it->part;
      return nullptr;
    };
    // Judged as far off as the last part that shows.
    const Part* last = lastShowing([](const Part&) { return true; });
    if (!last) continue;
    const float distance = Vec3::Magnitude(last->point - from);
    // Close in, the head; further off, the chest; behind cover, whatever shows.
    const Part* aim = lastShowing([](const Part& p) { return p.head; });
    if (!aim || distance >= 15.0f) {
      const Part* spine = lastShowing([](const Part& p) { return p.spine; });
      if (spine) aim = spine;
    }
    if (!aim)
      for (Asked& a : bodyParts_)
        if (!a.part->head && !a.part->spine && at(a) >= 0.0f) {
          aim = a.part;
          break;
        }
    if (!aim) continue;
    Sighting s;
    s.root = root;
    s.aim = aim->point;
    s.body = root->transform()->position() + Vec3::up * 1.2f;
    s.distance = distance;
    seen_.push_back(s);

    auto m = std::find_if(memory_.begin(), memory_.end(),
                          [&](const Memory& e) { return e.root.get() == root; });
    if (m == memory_.end()) {
      memory_.push_back({root, s.body, now, now});
    } else {
      if (now - m->time > kSightingGrace) m->firstSeen = now;
      m->position = s.body;
      m->time = now;
    }
  }
  // The dead fall and stop counting; old leads fade.
  memory_.erase(std::remove_if(memory_.begin(), memory_.end(),
                               [now](const Memory& e) {
                                 if (now - e.time > kLeadSeconds) return true;
                                 if (e.root.get() == nullptr) return e.firstSeen >= 0.0f;
                                 return !IsFoeLayer(e.root->layer);
                               }),
                memory_.end());
}

void Autopilot::WatchRounds(Transform* eye) {
  // Where the rounds really go: each tracer ends where a round struck. A person soon sees that
  // the gun throws its rounds a little beside the crosshair and leans the aim the other way.
  seenTracers_.erase(std::remove_if(seenTracers_.begin(), seenTracers_.end(),
                                    [](const Ref<GameObject>& t) { return !t; }),
                     seenTracers_.end());
  const Vector3 from = eye->position();
  const Vector3 forward = eye->forward(), right = eye->right(), up = eye->up();
  for (LineRenderer* line : Runtime::Current().Service<RenderService>().lines.items()) {
    GameObject* go = line ? line->gameObject() : nullptr;
    if (!go || go->destroyPending() || go->name.rfind("Tracer", 0) != 0 ||
        line->GetPositionCount() < 2)
      continue;
    if (std::find(seenTracers_.begin(), seenTracers_.end(), go) != seenTracers_.end()) continue;
    seenTracers_.emplace_back(go);
    const Vector3 v = line->GetPosition(1) - from;
    const float along = Vec3::Dot(v, forward);
    if (along < 3.0f) continue;
    const Vector2 sample(Vec3::Dot(v, right), Vec3::Dot(v, up));
    if (glm::length(sample) > 1.5f) continue;  // a round that went somewhere else entirely
    roundOffset_ += (sample - roundOffset_) * 0.1f;
    ++roundsSeen_;
  }
  if (roundsSeen_ >= 20 && !offsetNoted_ && glm::length(roundOffset_) > 0.1f) {
    offsetNoted_ = true;
    char line[96];
    std::snprintf(line, sizeof line,
                  "rounds land %.2f m right, %.2f m up of the crosshair; aiming off",
                  static_cast<double>(roundOffset_.x), static_cast<double>(roundOffset_.y));
    Note(line);
  }
}

void Autopilot::Listen(const Vector3& at, float now) {
  // Gunfire is loud: a new round in the air near the player gives away roughly where from.
  heardBullets_.erase(std::remove_if(heardBullets_.begin(), heardBullets_.end(),
                                     [](const Ref<GameObject>& b) { return !b; }),
                      heardBullets_.end());
  for (tactical_ai::Bullet* bullet : tactical_ai::Bullet::Live()) {
    GameObject* go = bullet->gameObject();
    if (go->destroyPending()) continue;
    if (std::find(heardBullets_.begin(), heardBullets_.end(), go) != heardBullets_.end()) continue;
    heardBullets_.emplace_back(go);
    const Vector3 origin = go->transform()->position();
    if (Vec3::Distance(origin, at) > options_.hearingRange) continue;
    const Vector3 guess =
        Flat(origin) + Vector3(RandRange(-2.0f, 2.0f), origin.y, RandRange(-2.0f, 2.0f));
    // One lead per heard direction: refresh the newest rather than pile them up.
    auto m = std::find_if(memory_.begin(), memory_.end(), [&](const Memory& e) {
      return e.root.get() == nullptr && FlatDistance(e.position, guess) < 6.0f;
    });
    if (m == memory_.end()) {
      memory_.push_back({nullptr, guess, now, -1.0f});
    } else {
      m->position = guess;
      m->time = now;
    }
  }
}

const Autopilot::Sighting* Autopilot::PickTarget(Transform* eye, float now) {
  const Sighting* best = ChooseTarget(eye, now);
  // Eyes stay on the soldier being fought while it ducks for a moment, even with another one in
  // view.
  const bool holding = lastSighting_.root && lastSighting_.root.get() == target_.get() &&
                       IsFoeLayer(lastSighting_.root->layer) && now - lastSightingTime_ < 0.6f;
  if (best && holding && best->root.get() != target_.get()) return &lastSighting_;
  if (best) {
    lastSighting_ = *best;
    lastSightingTime_ = now;
    return best;
  }
  // A soldier that ducks for a moment is still the one to cover: hold the aim where it was.
  return holding ? &lastSighting_ : nullptr;
}

const Autopilot::Sighting* Autopilot::ChooseTarget(Transform* eye, float now) {
  const Sighting* best = nullptr;
  float bestScore = 1e9f;
  float eyeYaw, eyePitch;
  Angles(eye->forward(), eyeYaw, eyePitch);
  for (const Sighting& s : seen_) {
    auto m = std::find_if(memory_.begin(), memory_.end(),
                          [&](const Memory& e) { return e.root.get() == s.root.get(); });
    const bool current = s.root.get() == target_.get();
    // The hand moves only once the eye has taken the soldier in.
    if (!current && (m == memory_.end() || now - m->firstSeen < options_.reactionSeconds)) continue;
    float yaw, pitch;
    Angles(s.aim - eye->position(), yaw, pitch);
    float score = s.distance + std::fabs(Mathf::DeltaAngle(eyeYaw, yaw)) * 0.25f;
    if (current) score *= 0.6f;  // no flicking between two soldiers
    if (score < bestScore) {
      bestScore = score;
      best = &s;
    }
  }
  return best;
}

void Autopilot::Forget(const Memory* lead) {
  if (!lead || lead < memory_.data() || lead >= memory_.data() + memory_.size()) return;
  memory_.erase(memory_.begin() + (lead - memory_.data()));
}

const Autopilot::Memory* Autopilot::Lead(float now) const {
  const Memory* best = nullptr;
  for (const Memory& m : memory_)
    if (now - m.time < kLeadSeconds && (!best || m.time > best->time)) best = &m;
  return best;
}

}  // namespace drovane
