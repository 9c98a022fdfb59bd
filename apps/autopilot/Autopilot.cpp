#include "apps/autopilot/Autopilot.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "apps/autopilot/AutopilotHelpers.h"
#include "engine/render/Camera.h"
#include "game/player/LadderTrigger.h"
#include "game/player/playercontroller.h"
#include "game/session/GP_UIManagerScript.h"
#include "game/session/GameManagerScript.h"
#include "game/weapons/genericShooter.h"

using namespace engine;

namespace drovane {
using namespace pilot;

namespace {

std::string ActiveScene() {
  Scene* s = SceneManager::GetActiveScene();
  return s ? s->name : "";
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
  hand_.known = false;
  cover_.found = false;
  crouched_ = false;
  walk_.path.clear();
  patrol_.index = -1;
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

const std::vector<genericShooter*>& Autopilot::GunsOut(GameObject* player) {
  bool gone = gunsOf_.get() != player;
  for (const auto& gun : rigGuns_)
    gone = gone || !gun;
  if (gone) {
    gunsOf_ = player;
    rigGuns_.clear();
    for (genericShooter* gun : player->GetComponentsInChildren<genericShooter>(true))
      rigGuns_.emplace_back(gun);
  }
  gunsOut_.clear();
  for (const auto& gun : rigGuns_)
    if (gun->gameObject()->activeInHierarchy()) gunsOut_.push_back(gun.get());
  return gunsOut_;
}

void Autopilot::DriveMission(InputState& input, float dt) {
  GameManagerScript* session = GameManagerScript::Instance.get();
  GameObject* player = session->player.get();
  Camera* cam = session->PlayerFpsCam.get();
  GP_UIManagerScript* ui = GP_UIManagerScript::instance.get();
  if (DriveToMarker(input, dt) || DriveDrop(input)) return;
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
  if (!hand_.known || std::fabs(Mathf::DeltaAngle(eyeYaw, hand_.yaw)) > 30.0f ||
      std::fabs(eyePitch - hand_.pitch) > 30.0f) {
    hand_.yaw = eyeYaw;
    hand_.pitch = eyePitch;
    hand_.known = true;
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
  for (genericShooter* gun : GunsOut(player))
    if (gun->currentammo <= 0 && gun->ammo <= 0 && !options_.teamMatch) {
      if (dryAt_ < 0.0f) dryAt_ = now;
      // The knife is still there: out with it rather than walk away.
      if (!KnifeDrawn() && now - kit_.knifeTappedAt > 2.0f &&
          Tap("TouchControls/ShootingControls/BtnKnife")) {
        kit_.knifeTappedAt = now;
        Note("out of rounds; the knife");
      }
      if (now - dryAt_ > 3.0f && now - kit_.knifeTappedAt > 6.0f) {
        Note("out of rounds with soldiers still standing; giving up");
        gaveUp_ = true;
        missionOver_ = true;
        input.ReleaseAll();
        return;
      }
    } else {
      dryAt_ = -1.0f;
    }

  // Down to the knife, a soldier who keeps his distance is never reached: without a kill for a
  // minute and a half the mission is left, as when the rounds have run out.
  if (KnifeDrawn() && kit_.knifeTappedAt > 0.0f && !options_.teamMatch) {
    if (session->totalKilledEnemies != kit_.knifeKills) {
      kit_.knifeKills = session->totalKilledEnemies;
      kit_.knifeProgressAt = now;
    }
    if (now - kit_.knifeProgressAt > 90.0f) {
      Note("the knife gets nowhere near the soldiers left; giving up");
      gaveUp_ = true;
      missionOver_ = true;
      input.ReleaseAll();
      return;
    }
  }

  WatchRounds(eye);
  Look(eye, now);
  Listen(at, now);
  const Sighting* target = PickTarget(eye, now);
  if (target && target->root.get() != target_.get()) {
    hand_.jitter = Vector2(RandRange(-2.5f, 2.5f), RandRange(-1.5f, 1.5f));
    hand_.jitterTimer = 0.0f;
    Note("target " + target->root->name + " at " +
         std::to_string(static_cast<int>(target->distance)) + " m");
  }
  target_ = target ? target->root.get() : nullptr;
  const Moment m{input, eye, at, now, dt, health, pc, target, Lead(now)};
  const Plan plan = ChoosePlan(m);

  if (Vector3 goal; plan != Plan::Cover && ObjectiveGoal(goal)) {
    DriveObjective(input, eye, target, goal, dt);
    return;
  }
  input.SetButton(InputNames::Jump, false);
  input.SetButton(InputNames::Reload, false);
  const bool kitting = UseKit(now, health, target != nullptr);
  if (ThrowAtGroup(input, eye, now, dt)) return;
  if (!target && plan != Plan::Cover && GoForPickup(input, eye, dt)) return;
  if (plan != Plan::Fight && plan != Plan::Cover) HoldFire(input);
  switch (plan) {
    case Plan::Fight:
      SetCrouch(input, false);
      Fight(input, eye, *target, dt);
      break;
    case Plan::Cover:
      TakeCover(m);
      break;
    case Plan::Investigate:
      Investigate(m);
      break;
    case Plan::Patrol:
      Patrol(m);
      break;
  }
  if (kitting) input.SetButton(InputNames::Fire1, false);
}

Autopilot::Plan Autopilot::ChoosePlan(const Moment& m) {
  // What to do: fight what is in sight, get out of it when hurt, follow up what was seen or
  // heard, or walk the ground looking.
  Plan plan;
  const bool threatened = m.target || (m.lead && m.now - m.lead->time < 6.0f);
  if (m.health < options_.lowHealthFraction && threatened) {
    plan = Plan::Cover;
  } else if (plan_ == Plan::Cover && m.health < options_.recoveredHealthFraction && threatened) {
    plan = Plan::Cover;
  } else if (m.target) {
    plan = Plan::Fight;
  } else if (m.lead) {
    plan = Plan::Investigate;
  } else {
    plan = Plan::Patrol;
  }
  if (plan != plan_) {
    static const char* const kNames[] = {"fight", "cover", "investigate", "patrol"};
    std::string line = std::string("plan ") + kNames[static_cast<int>(plan)];
    if (plan == Plan::Cover)
      line += " at " + std::to_string(static_cast<int>(m.health * 100)) + "% health";
    Note(line);
    if (plan == Plan::Cover) cover_.found = false;
    arrivedAt_ = -1.0f;
    walk_.path.clear();
  }
  plan_ = plan;
  return plan;
}

}  // namespace drovane
