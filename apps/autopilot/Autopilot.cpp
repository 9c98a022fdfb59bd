#include "apps/autopilot/Autopilot.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "content/SupplyPickup.h"
#include "content/prefabs/Weapons.h"
#include "engine/nav/NavMesh.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/render/Camera.h"
#include "engine/render/LineRenderer.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIAutomation.h"
#include "game/GameConstants.h"
#include "game/player/GrenadeThrowHandlerScript.h"
#include "game/player/HealthKitHandlerScript.h"
#include "game/player/LadderTrigger.h"
#include "game/player/camerarotate.h"
#include "game/player/playercontroller.h"
#include "game/player/playerrotate.h"
#include "game/session/GP_UIManagerScript.h"
#include "game/session/GameManagerScript.h"
#include "game/weapons/genericShooter.h"
#include "game/weapons/weaponselector.h"
#include "platform/consent/Consent.h"
#include "platform/mobile_ads/MobileAds.h"
#include "platform/tactical_ai/Bullet.h"

using namespace engine;

namespace drovane {
namespace {

// Seconds a soldier may drop out of sight and still count as the same sighting (no new
// reaction delay when it pops back up from behind its crate).
constexpr float kSightingGrace = 1.5f;
// Seconds a last-seen position or a heard shot is worth following up.
constexpr float kLeadSeconds = 20.0f;
constexpr float kEyeHeight = 1.6f;

std::string ActiveScene() {
  Scene* s = SceneManager::GetActiveScene();
  return s ? s->name : "";
}

bool Shown(const char* path) {
  GameObject* go = UIAutomation::FindAny(path);
  return go && go->activeInHierarchy();
}

// Yaw and pitch (degrees) of a direction: yaw about Y from +Z, pitch up positive.
void Angles(const Vector3& d, float& yaw, float& pitch) {
  yaw = std::atan2(d.x, d.z) * Mathf::Rad2Deg;
  pitch = std::atan2(d.y, std::sqrt(d.x * d.x + d.z * d.z)) * Mathf::Rad2Deg;
}

Vector3 Flat(const Vector3& v) {
  return {v.x, 0.0f, v.z};
}

float FlatDistance(const Vector3& a, const Vector3& b) {
  return Vec3::Magnitude(Flat(a - b));
}

// The first thing a ray from the eye meets that is not the player's own body or gear.
bool FirstHit(const Vector3& from, const Vector3& dir, float range, const Transform* self,
              RaycastHit& out) {
  for (const RaycastHit& h : Physics::RaycastAll(from, dir, range, Physics::DefaultRaycastLayers,
                                                 QueryTriggerInteraction::Ignore)) {
    if (!h.collider) continue;
    if (self && h.collider->transform()->IsChildOf(self)) continue;
    out = h;
    return true;
  }
  return false;
}

}  // namespace

float Autopilot::Rand01() {
  // xorshift32: the bot's own hand, so its shake does not disturb the game's random draws.
  rng_ ^= rng_ << 13;
  rng_ ^= rng_ >> 17;
  rng_ ^= rng_ << 5;
  return static_cast<float>(rng_ >> 8) / static_cast<float>(1u << 24);
}

void Autopilot::Note(std::string line) {
  char stamp[32];
  std::snprintf(stamp, sizeof stamp, "%.1f ", static_cast<double>(Time::timeSinceLevelLoad()));
  log_.push_back(GameManagerScript::Instance ? stamp + std::move(line) : std::move(line));
}

bool Autopilot::Tap(const std::string& path) {
  if (tapCooldown_ > 0.0f) return false;
  std::string why;
  if (!UIAutomation::Click(path, &why)) return false;
  tapCooldown_ = 0.3f;  // a person's hand needs a moment between taps
  Note("tap " + path);
  return true;
}

void Autopilot::Drive(InputState& input, float dt) {
  tapCooldown_ = std::max(0.0f, tapCooldown_ - dt);
  const std::string scene = ActiveScene();
  if (scene != lastScene_) {
    lastScene_ = scene;
    input.ReleaseAll();
    started_ = false;
  }
  DriveScreens(scene);
  if (GameManagerScript::Instance && !missionOver_) {
    DriveMission(input, dt);
    if (missionOver_) input.ReleaseAll();
  }
}

namespace {
// A full-screen ad covers the game until it closes (as a player, the autopilot sees it).
bool AdOnScreen() {
  return mobile_ads::MobileAds::Get().showing().active;
}
}  // namespace
bool Autopilot::ChooseOnMissionScreen() {
  const std::string episode = "MissionSelection/Episodes/Episode_" + std::to_string(targetEpisode_);
  if (!episodeChosen_) {
    if (!Shown("MenuCanvas/MissionSelection/Episodes")) {
      Tap("MissionSelection/Missions/ChangeEpisode");
      return false;
    }
    if (!UIAutomation::CanClick(episode)) {
      Note("episode " + std::to_string(targetEpisode_ + 1) +
           " is locked; playing what the list offers");
      targetMission_ = -1;
      return false;
    }
    episodeChosen_ = Tap(episode);
    return false;
  }
  const std::string mission =
      "MissionSelection/Missions/Mission_" + std::to_string(targetMission_ + 1);
  if (!UIAutomation::CanClick(mission)) {
    Note("mission " + std::to_string(targetMission_ + 1) +
         " is locked; playing the newest open one");
    targetMission_ = -1;
    return false;
  }
  return Tap(mission);
}

void Autopilot::DriveScreens(const std::string& scene) {
  if (scene == "Splash") {
    // The consent form covers the notice until it is answered; a player agrees.
    if (consent::ConsentInformation::Get().formOpen()) {
      Tap("DrovaneMediation/ConsentCanvas/ConsentForm/Accept");
      return;
    }
    Tap("SplashCanvas/PrivacyPanel/Accept");
    return;
  }
  if (scene == "_MainMenu") {
    if (enteredMission_) return;  // one mission (or match) a run
    if (options_.story) {
      DriveStoryMenu();
      return;
    }
    const bool team = options_.teamMatch;
    if (!team && targetMission_ >= 0 && Shown("MenuCanvas/MissionSelection")) {
      if (ChooseOnMissionScreen()) enteredMission_ = true;
    } else if (team ? LobbyReady() : Shown("MenuCanvas/MissionSelection")) {
      if (Tap(team ? "MenuCanvas/Lobby/Start" : "MenuCanvas/MissionSelection/Play"))
        enteredMission_ = true;
    } else if (team && Shown("MenuCanvas/Lobby")) {
      // The teams are still filling.
    } else if (Shown("MenuCanvas/Map")) {
      if (!campaignChosen_) {
        campaignChosen_ = Tap(team ? "MenuCanvas/Map/TeamMatch" : "MenuCanvas/Map/Campaign");
      } else {
        Tap("MenuCanvas/Map/Play");
      }
    } else {
      Tap("MenuCanvas/TopBar/Map");
    }
    return;
  }
  if (!GameManagerScript::Instance) return;
  enteredMission_ = true;
  if (options_.teamMatch) {
    DriveTeamMatchResults();
    return;
  }
  // Missions whose reward box is still shut end on the variant with the box on top.
  const char* wonScreen = Shown("InGameUI/MissionCompleteBox") ? "InGameUI/MissionCompleteBox"
                                                               : "InGameUI/MissionComplete";
  const bool won = Shown(wonScreen);
  const bool lost = Shown("InGameUI/MissionFailed");
  // A weapon offered for a video: no, thanks.
  if (Shown("InGameUI/WeaponOffer")) Tap("InGameUI/WeaponOffer/Close");
  // The same for a special weapon lying where a soldier fell.
  if (Shown("GameplayCanvas/PickupOffer")) Tap("GameplayCanvas/PickupOffer/Close");
  if (GameObject* panel = GameManagerScript::Instance->rewardPanel.get();
      panel && panel->activeInHierarchy())
    Tap("GameplayCanvas/RewardPanel/Claim");
  if (gaveUp_ && !won && !lost) {
    // Out of rounds: pause and walk away from the mission.
    if (options_.leaveAfterResults && !left_) {
      if (Shown("InGameUI/PauseScreen")) {
        left_ = Tap("InGameUI/PauseScreen/Menu");
      } else {
        Tap("InGameUI/HUD/Pause");
      }
    }
    return;
  }
  // A reward box on the results: wait for it to open, take what it gives, then close it; the
  // results wait beneath it.
  if (won && Shown((std::string(wonScreen) + "/RewardBox").c_str())) {
    if (!missionOver_) {
      missionOver_ = missionWon_ = true;
      Note("mission complete");
    }
    const std::string screen = std::string(wonScreen) + "/RewardBox/RewardScreen/";
    // Still dropping, or the box's video is on screen.
    if (!Shown(screen.substr(0, screen.size() - 1).c_str()) || AdOnScreen()) return;
    if (Shown((screen + "Continue").c_str())) {
      Tap(screen + "Continue");
    } else if (options_.watchRewardVideo && !boxVideoAsked_) {
      boxVideoAsked_ = Tap(screen + "Claim");
    } else {
      Tap(screen + "Close");
    }
    return;
  }
  const std::string results = won ? std::string(wonScreen) : std::string("InGameUI/MissionFailed");
  DriveResults(won, lost, results + "/Menu", results + "/DoubleCash");
}

void Autopilot::DriveResults(bool won, bool lost, const std::string& leaveButton,
                             const std::string& videoButton) {
  if (!won && !lost) return;
  if (!missionOver_) {
    missionOver_ = true;
    missionWon_ = won;
    Note(won ? "mission complete" : "mission failed");
  }
  // Let the results count up, then leave for the menu (after the reward video, if asked for:
  // a full-screen ad covers the screen until it closes).
  resultsTimer_ += Time::unscaledDeltaTime();
  if (options_.watchRewardVideo && !videoButton.empty() && !videoAsked_ && resultsTimer_ > 1.0f &&
      !AdOnScreen())
    if (Tap(videoButton)) {
      videoAsked_ = true;
      Note("asks for the reward video");
    }
  const float leaveAfter = videoAsked_ ? 10.0f : 3.5f;
  if (options_.leaveAfterResults && resultsTimer_ > leaveAfter && !AdOnScreen() && !left_)
    left_ = Tap(leaveButton);
}

void Autopilot::StartMission() {
  started_ = true;
  // Each run's seed gives the hand its own shake, the same every time for that seed.
  rng_ = 0x9e3779b9u ^ (Runtime::Current().options().seed * 2654435761u);
  if (rng_ == 0) rng_ = 1;
  seen_.clear();
  memory_.clear();
  heardBullets_.clear();
  target_ = nullptr;
  plan_ = Plan::Patrol;
  aimKnown_ = false;
  hasCover_ = false;
  crouched_ = false;
  path_.clear();
  patrolIndex_ = -1;
  arrivedAt_ = -1.0f;
  lastHealth_ = 1.0f;
  dryAt_ = -1.0f;
  BuildPatrol();
  FindObjective();
  // Ladders are easy to walk into by accident; a person steps around their foot.
  avoid_.clear();
  for (LadderTrigger* ladder : Object::FindObjectsOfType<LadderTrigger>()) {
    auto* volume = ladder->GetComponent<Collider>();
    if (!volume) continue;
    const Bounds b = volume->bounds();
    avoid_.push_back({Flat(b.center), std::max(b.extents().x, b.extents().z) + 0.8f, b.min().y});
  }
}

void Autopilot::BuildPatrol() {
  // A lap of the walkable ground: a grid over the level's floor, kept where the mesh is.
  patrol_.clear();
  Bounds area;
  area.center = Vector3(0, 0, 0);
  area.size = Vector3(72, 2, 72);
  if (GameObject* ground = GameObject::Find("Ground"))
    if (auto* c = ground->GetComponent<Collider>()) area = c->bounds();
  const float inset = 6.0f;
  const float minX = area.center.x - area.extents().x + inset,
              maxX = area.center.x + area.extents().x - inset;
  const float minZ = area.center.z - area.extents().z + inset,
              maxZ = area.center.z + area.extents().z - inset;
  const int cells = 5;
  for (int i = 0; i < cells; ++i)
    for (int j = 0; j < cells; ++j) {
      const int jj = (i % 2 == 0) ? j : cells - 1 - j;
      const Vector3 p(minX + (maxX - minX) * static_cast<float>(jj) / (cells - 1), area.center.y,
                      minZ + (maxZ - minZ) * static_cast<float>(i) / (cells - 1));
      NavMeshHit hit;
      if (NavMesh::SamplePosition(p, hit, 4.0f)) patrol_.push_back(hit.position);
    }
  patrolVisited_.assign(patrol_.size(), -1000.0f);
  if (patrol_.empty()) Note("no walkable ground found for a patrol; standing watch");
}

void Autopilot::Look(Transform* eye, float now) {
  seen_.clear();
  GameObject* player = GameManagerScript::Instance->player.get();
  const Transform* self = player ? player->transform() : nullptr;
  const Vector3 from = eye->position();
  const Vector3 forward = eye->forward();

  // The soldiers' parts, grouped by soldier, in the order the scene holds them.
  struct Part {
    Vector3 point;
    bool head;
    bool spine;
  };
  struct Body {
    GameObject* root;
    std::vector<Part> parts;
  };
  std::vector<Body> bodies;
  for (GameObject* go : AllGameObjects()) {
    if (go->layer != game::kLayerEnemies || !go->activeInHierarchy() || go->destroyPending())
      continue;
    const bool head = go->CompareTag("Headshot");
    if (!head && !go->CompareTag("HitBox")) continue;
    auto* collider = go->GetComponent<Collider>();
    if (!collider || !collider->enabled) continue;
    GameObject* root = go->transform()->root()->gameObject();
    auto it = std::find_if(bodies.begin(), bodies.end(),
                           [root](const Body& b) { return b.root == root; });
    if (it == bodies.end()) {
      bodies.push_back({root, {}});
      it = bodies.end() - 1;
    }
    it->parts.push_back({collider->bounds().center, head, go->name == "Spine"});
  }

  const float cosView = std::cos(options_.viewHalfAngleDegrees * Mathf::Deg2Rad);
  // A soldier already in the fight is followed to the edge of the screen.
  const float cosTrack = std::cos((options_.viewHalfAngleDegrees + 20.0f) * Mathf::Deg2Rad);
  for (const Body& body : bodies) {
    const bool tracked = body.root == target_.get();
    const Part* head = nullptr;
    const Part* spine = nullptr;
    const Part* other = nullptr;
    float distance = 0.0f;
    for (const Part& part : body.parts) {
      const Vector3 to = part.point - from;
      const float d = Vec3::Magnitude(to);
      if (d < 0.1f || d > options_.sightRange) continue;
      if (Vec3::Dot(to / d, forward) < (tracked ? cosTrack : cosView)) continue;
      RaycastHit hit;
      if (!FirstHit(from, to / d, d + 0.3f, self, hit)) continue;
      if (hit.collider->transform()->root()->gameObject() != body.root) continue;
      distance = d;
      if (part.head) {
        head = &part;
      } else if (part.spine) {
        spine = &part;
      } else if (!other) {
        other = &part;
      }
    }
    if (!head && !spine && !other) continue;
    // Close in, the head; further off, the chest; behind cover, whatever shows.
    const Part* aim = head && (distance < 15.0f || !spine) ? head
                      : spine                              ? spine
                      : head                               ? head
                                                           : other;
    Sighting s;
    s.root = body.root;
    s.aim = aim->point;
    s.body = body.root->transform()->position() + Vec3::up * 1.2f;
    s.distance = distance;
    seen_.push_back(s);

    auto m = std::find_if(memory_.begin(), memory_.end(),
                          [&](const Memory& e) { return e.root.get() == body.root; });
    if (m == memory_.end()) {
      memory_.push_back({body.root, s.body, now, now});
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
                                 return e.root->layer != game::kLayerEnemies;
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
  for (LineRenderer* line : Object::FindObjectsOfType<LineRenderer>()) {
    GameObject* go = line->gameObject();
    if (go->name.rfind("Tracer", 0) != 0 || line->GetPositionCount() < 2) continue;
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
  for (tactical_ai::Bullet* bullet : Object::FindObjectsOfType<tactical_ai::Bullet>()) {
    GameObject* go = bullet->gameObject();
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
                       lastSighting_.root->layer == game::kLayerEnemies &&
                       now - lastSightingTime_ < 0.6f;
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

void Autopilot::TurnBy(InputState& input, float yawDegrees, float pitchDegrees, float dt) {
  // The thumb closes most of the gap quickly and the last of it carefully, never faster than a
  // person swipes.
  const float ease = 1.0f - std::exp(-dt * 10.0f);
  const float cap = options_.maxTurnDegreesPerSecond * dt;
  const float yawStep = Mathf::Clamp(yawDegrees * ease, -cap, cap);
  const float pitchStep = Mathf::Clamp(pitchDegrees * ease, -cap, cap);
  float sensX = aiming_ ? 2.0f : 6.0f, sensY = sensX;
  // The look sensitivity is the player's own setting (the pause screen's slider).
  if (GameObject* player = GameManagerScript::Instance->player.get()) {
    if (auto* r = player->GetComponent<playerrotate>())
      sensX = aiming_ ? r->aimSens : r->normalSens;
    if (auto* c = player->GetComponentInChildren<camerarotate>(true))
      sensY = aiming_ ? c->aimSens : c->normalSens;
  }
  sensX = std::max(sensX, 0.1f);
  sensY = std::max(sensY, 0.1f);
  aimYaw_ = Mathf::Repeat(aimYaw_ + yawStep + 180.0f, 360.0f) - 180.0f;
  aimPitch_ = Mathf::Clamp(aimPitch_ + pitchStep, -65.0f, 65.0f);
  input.SetAxis(InputNames::MouseX, yawStep / sensX);
  input.SetAxis(InputNames::MouseY, pitchStep / sensY);
}

void Autopilot::Steer(InputState& input, Transform* eye, const Vector3& point, float dt,
                      float& yawError, float& pitchError) {
  float yaw, pitch;
  Angles(point - eye->position(), yaw, pitch);
  yawError = Mathf::DeltaAngle(aimYaw_, yaw);
  pitchError = pitch - aimPitch_;
  TurnBy(input, yawError, pitchError, dt);
}

void Autopilot::Move(InputState& input, Transform* eye, const Vector3& worldDir) {
  // The walk pad moves relative to where the camera looks.
  Vector3 f = Flat(eye->forward());
  if (Vec3::SqrMagnitude(f) < 1e-6f) f = Vector3(0, 0, 1);
  f = Vec3::Normalize(f);
  const Vector3 r(f.z, 0.0f, -f.x);
  const Vector3 d = Flat(worldDir);
  const float len = Vec3::Magnitude(d);
  if (len < 1e-4f) {
    input.SetAxis(InputNames::Vertical, 0.0f);
    input.SetAxis(InputNames::Horizontal, 0.0f);
    return;
  }
  Vector3 dir = d / len;
  const Vector3 at = Flat(GameManagerScript::Instance->player->transform()->position());
  for (const Zone& z : avoid_) {
    // Never step onto a ladder's rungs: drop the part of the step that leads in.
    Vector3 out = at - z.centre;
    const float gap = Vec3::Magnitude(out);
    if (gap > z.radius + 0.5f || gap < 1e-3f) continue;
    out = out / gap;
    const float in = Vec3::Dot(dir, out);
    if (in < 0.0f) dir = dir - out * in + out * 0.3f;
  }
  const float scale = std::min(1.0f, len);
  input.SetAxis(InputNames::Vertical, Vec3::Dot(dir, f) * scale);
  input.SetAxis(InputNames::Horizontal, Vec3::Dot(dir, r) * scale);
}

bool Autopilot::WalkTo(InputState& input, Transform* eye, const Vector3& goal, float dt,
                       float arriveDistance) {
  walkFailed_ = false;
  GameObject* player = GameManagerScript::Instance->player.get();
  const Vector3 at = player->transform()->position();
  if (FlatDistance(at, goal) < arriveDistance) {
    Move(input, eye, Vec3::zero);
    path_.clear();
    stuckTimer_ = 0.0f;
    return false;
  }
  repathTimer_ -= dt;
  if (path_.empty() || repathTimer_ <= 0.0f || FlatDistance(goal, pathGoal_) > 2.0f) {
    repathTimer_ = 1.5f;
    pathGoal_ = goal;
    path_.clear();
    NavMeshPath route;
    if (NavMesh::CalculatePath(at, goal, route) && route.corners.size() > 1) {
      path_.assign(route.corners.begin() + 1, route.corners.end());
    } else {
      path_.push_back(goal);
    }
  }
  while (!path_.empty() && FlatDistance(at, path_.front()) < 0.8f)
    path_.erase(path_.begin());
  if (path_.empty()) path_.push_back(goal);
  // Step around a ladder's foot rather than onto its rungs.
  for (const Zone& z : avoid_) {
    const Vector3 a = Flat(at), b = Flat(path_.front());
    const Vector3 ab = b - a;
    const float len2 = Vec3::SqrMagnitude(ab);
    const float t = len2 > 1e-6f ? Mathf::Clamp01(Vec3::Dot(z.centre - a, ab) / len2) : 0.0f;
    const Vector3 closest = a + ab * t;
    if (Vec3::Distance(closest, z.centre) >= z.radius || Vec3::Distance(a, z.centre) < 0.1f)
      continue;
    Vector3 side = closest - z.centre;
    if (Vec3::SqrMagnitude(side) < 1e-4f) side = Vector3(ab.z, 0, -ab.x);
    const Vector3 detour = z.centre + Vec3::Normalize(side) * (z.radius + 1.0f);
    if (FlatDistance(detour, path_.front()) > 0.5f)
      path_.insert(path_.begin(), Vector3(detour.x, at.y, detour.z));
  }
  moveDir_ = Flat(path_.front() - at);
  if (Vec3::SqrMagnitude(moveDir_) > 1e-6f) moveDir_ = Vec3::Normalize(moveDir_);
  Move(input, eye, moveDir_);

  // Stuck against something: hop, then give the goal up.
  stuckTimer_ += dt;
  if (stuckTimer_ > 1.0f) {
    const bool stuck = FlatDistance(at, stuckFrom_) < 0.3f;
    stuckCount_ = stuck ? stuckCount_ + 1 : 0;
    stuckFrom_ = at;
    stuckTimer_ = 0.0f;
    if (stuck) {
      if (!NearLadder(at)) input.SetButton(InputNames::Jump, true);
      path_.clear();
    }
    if (stuckCount_ >= 4) {
      stuckCount_ = 0;
      walkFailed_ = true;
    }
  } else {
    input.SetButton(InputNames::Jump, false);
  }
  return true;
}

bool Autopilot::NearLadder(const Vector3& at) const {
  for (const Zone& z : avoid_)
    if (FlatDistance(at, z.centre) < z.radius + 1.5f) return true;
  return false;
}

bool Autopilot::OnLadder(const Vector3& at) const {
  for (const Zone& z : avoid_)
    if (FlatDistance(at, z.centre) < z.radius && at.y > z.floor + 0.4f) return true;
  return false;
}

void Autopilot::SetCrouch(InputState& input, bool on) {
  GameObject* player = GameManagerScript::Instance->player.get();
  auto* pc = player ? player->GetComponent<playercontroller>() : nullptr;
  // The crouch button on the HUD shows which way it is.
  crouched_ = pc ? pc->crouching : crouched_;
  input.SetButton(InputNames::Crouch, false);
  if (crouchCooldown_ > 0.0f || on == crouched_) return;
  input.SetButton(InputNames::Crouch, true);
  input.SetButton(InputNames::Crouch, false);
  crouchCooldown_ = 0.5f;
}

bool Autopilot::FindCover(const Vector3& at, const Vector3& threat, Vector3& out,
                          bool& crouch) const {
  GameObject* player = GameManagerScript::Instance->player.get();
  const Transform* self = player ? player->transform() : nullptr;
  float best = 1e9f;
  bool found = false;
  for (float r = 2.0f; r <= 12.0f; r += 2.0f)
    for (int i = 0; i < 12; ++i) {
      const float a = static_cast<float>(i) * (Mathf::PI / 6.0f);
      NavMeshHit hit;
      if (!NavMesh::SamplePosition(at + Vector3(std::cos(a), 0, std::sin(a)) * r, hit, 1.0f))
        continue;
      const Vector3 p = hit.position;
      if (FlatDistance(p, threat) < 6.0f) continue;
      // Hidden where the soldiers aim: the middle of the body, standing or crouched.
      bool standingHidden = false, crouchHidden = false;
      for (int pose = 0; pose < 2; ++pose) {
        const Vector3 from = p + Vec3::up * (pose == 0 ? 1.0f : 0.5f);
        const Vector3 d = threat - from;
        RaycastHit h;
        const bool blocked = FirstHit(from, Vec3::Normalize(d), Vec3::Magnitude(d), self, h) &&
                             h.collider->gameObject()->layer != game::kLayerEnemies;
        (pose == 0 ? standingHidden : crouchHidden) = blocked;
      }
      if (!standingHidden && !crouchHidden) continue;
      const float score = FlatDistance(at, p) + (standingHidden ? 0.0f : 2.0f);
      if (score < best) {
        best = score;
        out = p;
        crouch = !standingHidden;
        found = true;
      }
    }
  return found;
}

void Autopilot::Fight(InputState& input, Transform* eye, const Sighting& target, float dt) {
  GameObject* player = GameManagerScript::Instance->player.get();
  // The hand's shake: a first misjudged swing that settles, then a small tremor.
  jitterTimer_ -= dt;
  if (jitterTimer_ <= 0.0f) {
    jitterTimer_ = RandRange(0.25f, 0.5f);
    const float j = options_.aimJitterDegrees;
    jitterGoal_ = Vector2(RandRange(-j, j), RandRange(-j, j));
  }
  const float settle = 1.0f - std::exp(-dt * 4.0f);
  jitter_ += (jitterGoal_ - jitter_) * settle;

  // Aim off by what the rounds have shown so far, so they land on the point.
  const Vector3 offset = eye->right() * roundOffset_.x + eye->up() * roundOffset_.y;
  const Vector3 point = target.aim - offset;
  float yaw, pitch;
  Angles(point - eye->position(), yaw, pitch);
  yaw += jitter_.x;
  pitch += jitter_.y;
  const float yawError = Mathf::DeltaAngle(aimYaw_, yaw);
  const float pitchError = pitch - aimPitch_;
  // Down the sights once roughly on: steadier rounds, slower look.
  aiming_ = std::fabs(yawError) < 12.0f && target.distance > 4.0f;
  input.SetButton(InputNames::Aim, aiming_);
  TurnBy(input, yawError, pitchError, dt);

  // The crosshair turns red over a soldier: that is when the finger goes down.
  RaycastHit hit;
  // (Where the rounds go, that is: beside the crosshair by the learned amount.)
  const bool onSoldier =
      FirstHit(eye->position() + offset, eye->forward(), 150.0f, player->transform(), hit) &&
      hit.collider->gameObject()->layer == game::kLayerEnemies;
  float eyeYaw, eyePitch;
  Angles(eye->forward(), eyeYaw, eyePitch);
  const float off = std::max(std::fabs(Mathf::DeltaAngle(eyeYaw, yaw - jitter_.x)),
                             std::fabs(eyePitch - (pitch - jitter_.y)));
  // Far off, short bursts: the rounds scatter, and the pouches are not bottomless.
  burstTimer_ += dt;
  const float burstOn = 0.3f, burstCycle = target.distance > 25.0f ? 0.65f : 1e9f;
  if (burstTimer_ > burstCycle) burstTimer_ = 0.0f;
  const bool inBurst = burstTimer_ < burstOn || burstCycle > 1e8f;
  input.SetButton(InputNames::Fire1,
                  onSoldier && inBurst && off < options_.fireAngleDegrees * 2.0f);

  // Side steps while trading fire, out in the open.
  if (plan_ == Plan::Fight) {
    strafeTimer_ -= dt;
    if (strafeTimer_ <= 0.0f) {
      strafeTimer_ = RandRange(0.7f, 1.6f);
      const float roll = Rand01();
      strafe_ = roll < 0.35f ? -1.0f : roll < 0.7f ? 1.0f : 0.0f;
    }
    const Vector3 f = Vec3::Normalize(Flat(eye->forward()) + Vector3(0, 0, 1e-4f));
    const Vector3 right(f.z, 0.0f, -f.x);
    // Close the distance to a far soldier; rifles scatter past forty metres. With the knife,
    // right up to it.
    const float advance = KnifeDrawn()              ? (target.distance > 1.6f ? 1.0f : 0.0f)
                          : target.distance > 40.0f ? 1.0f
                                                    : 0.0f;
    if (KnifeDrawn()) strafe_ = 0.0f;
    Move(input, eye, right * strafe_ * 0.8f + f * advance);
  }
}

void Autopilot::DriveMission(InputState& input, float dt) {
  GameManagerScript* session = GameManagerScript::Instance.get();
  GameObject* player = session->player.get();
  Camera* cam = session->PlayerFpsCam.get();
  GP_UIManagerScript* ui = GP_UIManagerScript::instance.get();
  if (DriveDrop(input)) return;
  if (!player || !player->activeInHierarchy() || !cam || (ui && ui->isGamePause)) {
    input.ReleaseAll();
    return;
  }
  if (!started_) StartMission();
  if (DriveCutscene(input, dt)) return;
  // Thumbs off the pads unless this frame's plan puts them there.
  for (const char* axis :
       {InputNames::MouseX, InputNames::MouseY, InputNames::Horizontal, InputNames::Vertical})
    input.SetAxis(axis, 0.0f);
  const float now = Time::time();
  crouchCooldown_ = std::max(0.0f, crouchCooldown_ - dt);
  Transform* eye = cam->transform();
  const Vector3 at = player->transform()->position();
  auto* pc = player->GetComponent<playercontroller>();
  // The health bar on the HUD.
  const float health = pc ? pc->hitpoints / std::max(1.0f, pc->maxhitpoints) : 1.0f;
  if (health < lastHealth_ - 0.002f) hurtAt_ = now;
  lastHealth_ = health;

  float eyeYaw, eyePitch;
  Angles(eye->forward(), eyeYaw, eyePitch);
  // Something else turned the view (a respawn, a ladder): pick the look up from there.
  if (!aimKnown_ || std::fabs(Mathf::DeltaAngle(eyeYaw, aimYaw_)) > 30.0f ||
      std::fabs(eyePitch - aimPitch_) > 30.0f) {
    aimYaw_ = eyeYaw;
    aimPitch_ = eyePitch;
    aimKnown_ = true;
  }

  if (OnLadder(at)) {
    // Caught on a ladder (the gun goes away up there): climb back down and step off.
    input.SetAxis(InputNames::Vertical, -1.0f);
    input.SetAxis(InputNames::Horizontal, 0.0f);
    input.SetButton(InputNames::Fire1, false);
    input.SetButton(InputNames::Jump, false);
    if (plan_ != Plan::Patrol || !climbing_) Note("climbing down a ladder");
    climbing_ = true;
    return;
  }
  climbing_ = false;

  // The gun's counter: rounds in the magazine and in the pouches. With both empty and soldiers
  // still about there is nothing left to fight with (the level has no ammunition to pick up).
  for (genericShooter* gun : player->GetComponentsInChildren<genericShooter>())
    if (gun->currentammo <= 0 && gun->ammo <= 0 && !options_.teamMatch) {
      if (dryAt_ < 0.0f) dryAt_ = now;
      // The knife is still there: out with it rather than walk away.
      if (!KnifeDrawn() && now - knifeTappedAt_ > 2.0f &&
          Tap("TouchControls/ShootingControls/BtnKnife")) {
        knifeTappedAt_ = now;
        Note("out of rounds; the knife");
      }
      if (now - dryAt_ > 3.0f && now - knifeTappedAt_ > 6.0f) {
        Note("out of rounds with soldiers still standing; giving up");
        gaveUp_ = true;
        missionOver_ = true;
        input.ReleaseAll();
        return;
      }
    } else {
      dryAt_ = -1.0f;
    }

  WatchRounds(eye);
  Look(eye, now);
  Listen(at, now);
  const Sighting* target = PickTarget(eye, now);
  if (target && target->root.get() != target_.get()) {
    jitter_ = Vector2(RandRange(-2.5f, 2.5f), RandRange(-1.5f, 1.5f));
    jitterTimer_ = 0.0f;
    Note("target " + target->root->name + " at " +
         std::to_string(static_cast<int>(target->distance)) + " m");
  }
  target_ = target ? target->root.get() : nullptr;
  const Memory* lead = Lead(now);

  // What to do: fight what is in sight, get out of it when hurt, follow up what was seen or
  // heard, or walk the ground looking.
  Plan plan;
  const bool threatened = target || (lead && now - lead->time < 6.0f);
  if (health < options_.lowHealthFraction && threatened) {
    plan = Plan::Cover;
  } else if (plan_ == Plan::Cover && health < options_.recoveredHealthFraction && threatened) {
    plan = Plan::Cover;
  } else if (target) {
    plan = Plan::Fight;
  } else if (lead) {
    plan = Plan::Investigate;
  } else {
    plan = Plan::Patrol;
  }
  if (plan != plan_) {
    static const char* const kNames[] = {"fight", "cover", "investigate", "patrol"};
    std::string line = std::string("plan ") + kNames[static_cast<int>(plan)];
    if (plan == Plan::Cover)
      line += " at " + std::to_string(static_cast<int>(health * 100)) + "% health";
    Note(line);
    if (plan == Plan::Cover) hasCover_ = false;
    arrivedAt_ = -1.0f;
    path_.clear();
  }
  plan_ = plan;

  if (Vector3 goal; plan != Plan::Cover && ObjectiveGoal(goal)) {
    DriveObjective(input, eye, target, goal, dt);
    return;
  }
  input.SetButton(InputNames::Jump, false);
  input.SetButton(InputNames::Reload, false);
  const bool kitting = UseKit(now, health, target != nullptr);
  if (ThrowAtGroup(input, eye, now, dt)) return;
  if (!target && plan != Plan::Cover && GoForPickup(input, eye, dt)) return;
  if (plan != Plan::Fight && plan != Plan::Cover) {
    input.SetButton(InputNames::Fire1, false);
    aiming_ = false;
    input.SetButton(InputNames::Aim, false);
  }
  float yawError = 0.0f, pitchError = 0.0f;
  switch (plan) {
    case Plan::Fight:
      SetCrouch(input, false);
      Fight(input, eye, *target, dt);
      break;
    case Plan::Cover: {
      const Vector3 threat = target ? target->body : lead ? lead->position : at;
      if (!hasCover_ || (target && !coverCrouch_ && FlatDistance(at, cover_) < 1.0f)) {
        hasCover_ = FindCover(at, threat + Vec3::up * 0.3f, cover_, coverCrouch_);
        if (!hasCover_) {
          // Nothing to hide behind: get small and back away.
          cover_ = at - Vec3::Normalize(Flat(threat - at) + Vector3(1e-4f, 0, 0)) * 4.0f;
          coverCrouch_ = true;
        }
      }
      const bool walking = WalkTo(input, eye, cover_, dt, 0.7f);
      SetCrouch(input, !walking && coverCrouch_);
      if (walkFailed_) hasCover_ = false;
      if (target) {
        Fight(input, eye, *target, dt);
      } else {
        input.SetButton(InputNames::Fire1, false);
        aiming_ = false;
        input.SetButton(InputNames::Aim, false);
        Steer(input, eye, threat, dt, yawError, pitchError);
        // Topping up the magazine while hidden.
        if (pc && pc->lowAmmoTM && pc->lowAmmoTM->activeInHierarchy())
          input.SetButton(InputNames::Reload, true);
      }
      break;
    }
    case Plan::Investigate: {
      SetCrouch(input, false);
      const Vector3 goal = lead->position;
      const bool walking = WalkTo(input, eye, goal, dt, 3.0f);
      if (pc && pc->lowAmmoTM && pc->lowAmmoTM->activeInHierarchy())
        input.SetButton(InputNames::Reload, true);
      // Turn to where the fire came from; on the way, keep an eye on it.
      const bool lookAtLead = now - hurtAt_ < 2.0f || FlatDistance(at, goal) < 25.0f || !walking;
      if (walking && !lookAtLead) {
        Steer(input, eye, eye->position() + moveDir_ * 10.0f, dt, yawError, pitchError);
      } else if (!walking) {
        // There and nobody: look around, then let the lead go.
        if (arrivedAt_ < 0.0f) arrivedAt_ = now;
        TurnBy(input, 45.0f, -aimPitch_, dt);
        if (now - arrivedAt_ > 3.0f) {
          Forget(lead);
          lead = nullptr;
          arrivedAt_ = -1.0f;
        }
      } else {
        Steer(input, eye, goal + Vec3::up * kEyeHeight * 0.8f, dt, yawError, pitchError);
      }
      // Could not get there: let it go rather than push against the wall.
      if (walkFailed_ && lead) Forget(lead);
      break;
    }
    case Plan::Patrol: {
      SetCrouch(input, false);
      if (pc && pc->lowAmmoTM && pc->lowAmmoTM->activeInHierarchy())
        input.SetButton(InputNames::Reload, true);
      if (patrol_.empty()) {
        TurnBy(input, 60.0f, -aimPitch_, dt);
        Move(input, eye, Vec3::zero);
        break;
      }
      if (patrolIndex_ < 0) {
        // The ground not walked for the longest, the nearer the better.
        float best = 1e9f;
        for (std::size_t i = 0; i < patrol_.size(); ++i) {
          const float score = FlatDistance(at, patrol_[i]) +
                              (now - patrolVisited_[i] < 120.0f ? 1000.0f : 0.0f) +
                              (FlatDistance(at, patrol_[i]) < 4.0f ? 500.0f : 0.0f);
          if (score < best) {
            best = score;
            patrolIndex_ = static_cast<int>(i);
          }
        }
      }
      const auto idx = static_cast<std::size_t>(patrolIndex_);
      const bool walking = WalkTo(input, eye, patrol_[idx], dt, 2.0f);
      lookPhase_ += dt;
      if (walking && !walkFailed_) {
        // Eyes sweep either side of the way ahead.
        float yaw, pitch;
        Angles(moveDir_, yaw, pitch);
        yaw += 50.0f * std::sin(lookPhase_ * 1.3f);
        TurnBy(input, Mathf::DeltaAngle(aimYaw_, yaw), -aimPitch_, dt);
      } else {
        if (arrivedAt_ < 0.0f) arrivedAt_ = now;
        TurnBy(input, 90.0f, -aimPitch_, dt);
        if (now - arrivedAt_ > 1.5f || walkFailed_) {
          patrolVisited_[idx] = now;
          patrolIndex_ = -1;
          arrivedAt_ = -1.0f;
        }
      }
      break;
    }
  }
  if (kitting) input.SetButton(InputNames::Fire1, false);
}

bool Autopilot::KitReady(const char* button) const {
  // The button is lit and its count is above nought.
  std::string path = std::string("TouchControls/ShootingControls/") + button;
  GameObject* go = UIAutomation::FindAny(path);
  if (!go || !go->activeInHierarchy()) return false;
  auto* b = go->GetComponent<Button>();
  Transform* count = go->transform()->Find("Count");
  auto* text = count ? count->GetComponent<Text>() : nullptr;
  return b && b->interactable && text && !text->text.empty() && text->text != "0" &&
         text->text[0] != '-';
}

bool Autopilot::KnifeDrawn() const {
  GameObject* player = GameManagerScript::Instance->player.get();
  auto* inventory = player ? player->GetComponent<weaponselector>() : nullptr;
  GameObject* blade = inventory ? inventory->WeaponAt(content::kKnifeIndex) : nullptr;
  return blade && blade->activeInHierarchy();
}

bool Autopilot::UseKit(float now, float health, bool inSight) {
  // Hurt, nobody in sight and no round in the last moment: time for the kit. Badly hurt, at
  // once: nothing gets through while it works.
  const bool quiet = !inSight && now - hurtAt_ >= 1.5f;
  const bool emergency = health < options_.lowHealthFraction;
  if (health > 0.6f || (!quiet && !emergency) || !KitReady("BtnHealthKit")) {
    kitWantedAt_ = -100.0f;
    return false;
  }
  // The finger comes off the trigger first: the gun only takes the injection between shots.
  if (kitWantedAt_ < 0.0f) kitWantedAt_ = now;
  if (now - kitWantedAt_ < 0.25f || now - kitTriedAt_ < 0.5f) return true;
  kitTriedAt_ = now;
  if (!Tap("TouchControls/ShootingControls/BtnHealthKit")) return true;
  Note("first-aid kit at " + std::to_string(static_cast<int>(health * 100)) + "% health");
  return true;
}

bool Autopilot::ThrowAtGroup(InputState& input, Transform* eye, float now, float dt) {
  if (throwing_) {
    // Hold the arc until the button goes down, then let the throw take its time.
    float yawError = 0.0f, pitchError = 0.0f;
    Steer(input, eye, throwAt_, dt, yawError, pitchError);
    Move(input, eye, Vec3::zero);
    input.SetButton(InputNames::Fire1, false);
    if (grenadeAt_ >= throwStarted_) {
      // Tapped: the grenade leaves the hand at the end of the throw, along the look then.
      if (now - grenadeAt_ > 0.9f) throwing_ = false;
      return true;
    }
    if (std::fabs(yawError) < 4.0f && std::fabs(pitchError) < 4.0f &&
        Tap("TouchControls/ShootingControls/BtnGrenade")) {
      grenadeAt_ = now;
      Note("grenade thrown");
      return true;
    }
    if (now - throwStarted_ > 2.0f) throwing_ = false;
    return true;
  }
  if (now - grenadeAt_ < 4.0f || KnifeDrawn() || !KitReady("BtnGrenade")) return false;
  // Two or more soldiers close together, at a throwing distance.
  const Vector3 at = GameManagerScript::Instance->player->transform()->position();
  for (const Sighting& s : seen_) {
    const float d = FlatDistance(at, s.body);
    if (d < 7.0f || d > 14.0f) continue;
    int near = 0;
    Vector3 centre(0, 0, 0);
    for (const Sighting& o : seen_)
      if (FlatDistance(o.body, s.body) < 5.0f) {
        ++near;
        centre += o.body;
      }
    if (near < 2) continue;
    centre = centre / static_cast<float>(near);
    // The grenade leaves with the look: lob it higher the further it has to go.
    const float range = FlatDistance(at, centre);
    const float lift = std::tan((4.0f + (range - 7.0f) * 2.0f) * Mathf::Deg2Rad) * range;
    throwAt_ = Vector3(centre.x, eye->position().y + lift, centre.z);
    throwing_ = true;
    throwStarted_ = now;
    Note("grenade at " + std::to_string(near) + " soldiers " +
         std::to_string(static_cast<int>(range)) + " m off");
    return true;
  }
  return false;
}

bool Autopilot::GoForPickup(InputState& input, Transform* eye, float dt) {
  GameObject* player = GameManagerScript::Instance->player.get();
  const Vector3 at = player->transform()->position();
  // What lies about in plain sight, nearest first.
  const Transform* self = player->transform();
  auto visible = [&](const Vector3& p) {
    const Vector3 from = eye->position();
    const Vector3 to = p + Vec3::up * 0.3f - from;
    const float d = Vec3::Magnitude(to);
    if (d > 30.0f || d < 0.01f) return false;
    if (Vec3::Dot(to / d, eye->forward()) <
        std::cos(options_.viewHalfAngleDegrees * Mathf::Deg2Rad))
      return false;
    RaycastHit hit;
    return !FirstHit(from, to / d, d - 0.2f, self, hit);
  };
  const GameObject* best = nullptr;
  float bestDistance = 1e9f;
  auto consider = [&](const GameObject* go) {
    if (!go || !go->activeInHierarchy()) return;
    const Vector3 p = go->transform()->position();
    const float d = FlatDistance(at, p);
    if (d < bestDistance && visible(p)) {
      best = go;
      bestDistance = d;
    }
  };
  // A weapon behind a video (its own display shows) is not worth the walk.
  if (GameObject* drop = GameManagerScript::Instance->weaponPickUp.get()) {
    Transform* video = drop->transform()->Find("VideoWeapon");
    if (!video || !video->gameObject()->activeSelf()) consider(drop);
  }
  for (content::SupplyPickup* supply : Object::FindObjectsOfType<content::SupplyPickup>())
    consider(supply->gameObject());
  if (!best) return false;
  if (best != pickupNoted_.get()) {
    pickupNoted_ = const_cast<GameObject*>(best);
    Note("going for " + best->name);
  }
  const Vector3 goal = best->transform()->position();
  SetCrouch(input, false);
  WalkTo(input, eye, goal, dt, 0.3f);
  float yawError = 0.0f, pitchError = 0.0f;
  Steer(input, eye, goal + Vec3::up * 0.5f, dt, yawError, pitchError);
  input.SetButton(InputNames::Fire1, false);
  return true;
}

}  // namespace drovane
