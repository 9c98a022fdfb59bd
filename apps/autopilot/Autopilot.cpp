#include "apps/autopilot/Autopilot.h"

#include <algorithm>
#include <cmath>

#include "engine/nav/NavMesh.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/render/Camera.h"
#include "engine/ui/UIAutomation.h"
#include "game/player/playercontroller.h"
#include "game/session/GP_UIManagerScript.h"
#include "game/session/GameManagerScript.h"

using namespace engine;

namespace drovane {
namespace {

constexpr int kEnemyLayer = 14;
constexpr float kSightRange = 90.0f;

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

}  // namespace

void Autopilot::Note(std::string line) {
  log_.push_back(std::move(line));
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
  }
  DriveScreens(scene);
  if (GameManagerScript::Instance && !missionOver_) DriveMission(input, dt);
}

void Autopilot::DriveScreens(const std::string& scene) {
  if (scene == "Splash") {
    Tap("SplashCanvas/PrivacyPanel/Accept");
    return;
  }
  if (scene == "_MainMenu") {
    if (enteredMission_) return;  // one mission a run
    if (Shown("MenuCanvas/MissionSelection")) {
      if (Tap("MenuCanvas/MissionSelection/Play")) enteredMission_ = true;
    } else if (Shown("MenuCanvas/Map")) {
      if (!campaignChosen_) {
        campaignChosen_ = Tap("MenuCanvas/Map/Campaign");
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
  // The victory results come in two variants (with the reward box, and without).
  const char* victoryScreen = Shown("InGameUI/MissionCompleteBox") ? "InGameUI/MissionCompleteBox"
                                                                   : "InGameUI/MissionComplete";
  const bool won = Shown(victoryScreen);
  const bool lost = Shown("InGameUI/MissionFailed");
  if (GameObject* panel = GameManagerScript::Instance->rewardPanel.get();
      panel && panel->activeInHierarchy())
    Tap("GameplayCanvas/RewardPanel/Claim");
  if (won || lost) {
    if (!missionOver_) {
      missionOver_ = true;
      missionWon_ = won;
      Note(won ? "mission complete" : "mission failed");
    }
    // Let the results count up, then leave for the menu.
    resultsTimer_ += Time::unscaledDeltaTime();
    if (options_.leaveAfterResults && resultsTimer_ > 3.5f && !left_)
      left_ = Tap(won ? std::string(victoryScreen) + "/Menu" : "InGameUI/MissionFailed/Menu");
  }
}

GameObject* Autopilot::PickTarget(Transform* eye) {
  GameObject* best = nullptr;
  float bestScore = 1e9f;
  const Vector3 from = eye->position();
  for (GameObject* go : AllGameObjects()) {
    if (go->layer != kEnemyLayer || !go->activeInHierarchy() || go->destroyPending()) continue;
    if (!go->CompareTag("HitBox")) continue;
    auto* collider = go->GetComponent<Collider>();
    if (!collider || !collider->enabled) continue;
    const Vector3 point = collider->bounds().center;
    const float distance = Vec3::Distance(from, point);
    if (distance > kSightRange) continue;
    // Seen only when nothing stands between the camera and the soldier.
    RaycastHit hit;
    if (!Physics::Raycast(from, Vec3::Normalize(point - from), hit, distance + 0.5f)) continue;
    if (!hit.collider || hit.collider->gameObject()->transform()->root() != go->transform()->root())
      continue;
    float yaw, pitch;
    Angles(point - from, yaw, pitch);
    float eyeYaw, eyePitch;
    Angles(eye->forward(), eyeYaw, eyePitch);
    // Close and already in front of the gun wins.
    const float score = distance + std::fabs(Mathf::DeltaAngle(eyeYaw, yaw)) * 0.2f;
    if (score < bestScore) {
      bestScore = score;
      best = go;
    }
  }
  return best;
}

void Autopilot::Steer(InputState& input, Transform* eye, const Vector3& point, float& yawError,
                      float& pitchError) {
  float yaw, pitch, eyeYaw, eyePitch;
  Angles(point - eye->position(), yaw, pitch);
  Angles(eye->forward(), eyeYaw, eyePitch);
  yawError = Mathf::DeltaAngle(eyeYaw, yaw);
  pitchError = pitch - eyePitch;
  // A drag proportional to how far off the aim is, as a thumb on the look pad would do.
  input.SetAxis(InputNames::MouseX, Mathf::Clamp(yawError * 0.04f, -1.0f, 1.0f));
  input.SetAxis(InputNames::MouseY, Mathf::Clamp(pitchError * 0.04f, -1.0f, 1.0f));
}

void Autopilot::Walk(InputState& input, Transform* eye, float dt) {
  GameObject* player = GameManagerScript::Instance->player.get();
  const Vector3 at = player->transform()->position();
  // Head for the nearest soldier the level holds (a player hears the fight and goes to it).
  repathTimer_ -= dt;
  if (repathTimer_ <= 0.0f || path_.empty()) {
    repathTimer_ = 1.0f;
    path_.clear();
    float nearest = 1e9f;
    Vector3 goal = at;
    for (GameObject* go : AllGameObjects())
      if (go->layer == kEnemyLayer && go->CompareTag("HitBox") && go->activeInHierarchy()) {
        const float d = Vec3::Distance(at, go->transform()->position());
        if (d < nearest) {
          nearest = d;
          goal = go->transform()->position();
        }
      }
    NavMeshPath route;
    if (nearest < 1e8f && NavMesh::CalculatePath(at, goal, route) && route.corners.size() > 1)
      path_.assign(route.corners.begin() + 1, route.corners.end());
  }
  while (!path_.empty() &&
         Vec3::Distance({at.x, 0, at.z}, {path_.front().x, 0, path_.front().z}) < 1.0f)
    path_.erase(path_.begin());
  if (path_.empty()) {
    input.SetAxis(InputNames::Vertical, 0.0f);
    input.SetAxis(InputNames::MouseX, 0.3f);  // look around
    input.SetAxis(InputNames::MouseY, 0.0f);
    return;
  }
  float yawError, pitchError;
  Steer(input, eye, path_.front() + Vector3(0, 1.5f, 0), yawError, pitchError);
  input.SetAxis(InputNames::MouseY, 0.0f);
  input.SetAxis(InputNames::Vertical, std::fabs(yawError) < 35.0f ? 1.0f : 0.2f);
  // Stuck against something: hop.
  stuckTimer_ = Vec3::Distance(at, lastPosition_) < 0.02f ? stuckTimer_ + dt : 0.0f;
  lastPosition_ = at;
  input.SetButton(InputNames::Jump, stuckTimer_ > 1.0f);
  if (stuckTimer_ > 1.5f) stuckTimer_ = 0.0f;
}

void Autopilot::DriveMission(InputState& input, float dt) {
  GameManagerScript* session = GameManagerScript::Instance.get();
  GameObject* player = session->player.get();
  Camera* cam = session->PlayerFpsCam.get();
  GP_UIManagerScript* ui = GP_UIManagerScript::instance.get();
  if (!player || !player->activeInHierarchy() || !cam || (ui && ui->isGamePause)) {
    input.ReleaseAll();
    return;
  }
  Transform* eye = cam->transform();
  auto* pc = player->GetComponent<playercontroller>();
  const float health = pc ? pc->hitpoints / std::max(1.0f, pc->maxhitpoints) : 1.0f;

  // Hurt: crouch behind whatever is near and let health come back.
  if (health < options_.lowHealthFraction && coverTimer_ <= 0.0f) {
    coverTimer_ = 3.0f;
    Note("taking cover at " + std::to_string(static_cast<int>(health * 100)) + "% health");
  }
  if (coverTimer_ > 0.0f) coverTimer_ -= dt;
  const bool wantCrouch = coverTimer_ > 0.0f;
  if (wantCrouch != crouched_) {
    input.SetButton(InputNames::Crouch, true);
    input.SetButton(InputNames::Crouch, false);
    crouched_ = wantCrouch;
  }

  GameObject* target = PickTarget(eye);
  if (target != target_.get()) {
    target_ = target;
    if (target) {
      Transform* body = target->transform()->parent();
      Note("target " + (body ? body->name() : target->name));
    }
  }
  if (target) {
    auto* collider = target->GetComponent<Collider>();
    float yawError, pitchError;
    Steer(input, eye, collider->bounds().center, yawError, pitchError);
    input.SetAxis(InputNames::Vertical, 0.0f);
    input.SetAxis(InputNames::Horizontal, 0.0f);
    const bool onTarget = std::fabs(yawError) < options_.fireAngleDegrees &&
                          std::fabs(pitchError) < options_.fireAngleDegrees;
    input.SetButton(InputNames::Fire1, onTarget);
    return;
  }
  input.SetButton(InputNames::Fire1, false);
  if (wantCrouch) {
    input.SetAxis(InputNames::Vertical, 0.0f);
    return;
  }
  Walk(input, eye, dt);
}

}  // namespace drovane
