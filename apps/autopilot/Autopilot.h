#pragma once
// A bot that plays as a person with the touch controls would: it writes only the virtual axes and
// buttons (and taps screen buttons by path), and decides from what a player can see — the screens
// shown, the player's health on the HUD, and soldiers in line of sight from the camera.
#include <string>
#include <vector>

#include "engine/Engine.h"

namespace drovane {

class Autopilot : public engine::InputDriver {
 public:
  struct Options {
    // Which mission the menus lead to (the campaign path always starts the next one).
    bool leaveAfterResults = true;
    float fireAngleDegrees = 2.5f;  // aim this close before pulling the trigger
    float lowHealthFraction = 0.35f;
  };
  Autopilot() = default;
  explicit Autopilot(Options options) : options_(options) {}

  void Drive(engine::InputState& input, float unscaledDeltaTime) override;

  // What it did, a line each (taps, target changes, cover, results).
  const std::vector<std::string>& log() const { return log_; }
  bool missionOver() const { return missionOver_; }
  bool missionWon() const { return missionWon_; }

 private:
  void Note(std::string line);
  bool Tap(const std::string& path);
  void DriveScreens(const std::string& scene);
  void DriveMission(engine::InputState& input, float dt);
  engine::GameObject* PickTarget(engine::Transform* eye);
  void Steer(engine::InputState& input, engine::Transform* eye, const engine::Vector3& point,
             float& yawError, float& pitchError);
  void Walk(engine::InputState& input, engine::Transform* eye, float dt);

  Options options_;
  std::vector<std::string> log_;
  float tapCooldown_ = 0.0f;
  std::string lastScene_;
  bool enteredMission_ = false;
  bool campaignChosen_ = false;
  bool missionOver_ = false;
  bool missionWon_ = false;
  float resultsTimer_ = 0.0f;
  bool left_ = false;
  engine::Ref<engine::GameObject> target_;
  float coverTimer_ = 0.0f;
  bool engaged_ = false;
  bool crouched_ = false;
  float stuckTimer_ = 0.0f;
  engine::Vector3 lastPosition_{0, 0, 0};
  float repathTimer_ = 0.0f;
  std::vector<engine::Vector3> path_;
};

}  // namespace drovane
