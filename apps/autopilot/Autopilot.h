#pragma once
// A bot that plays as a person with the touch controls would: it writes only the virtual axes and
// buttons (and taps screen buttons by path), and decides from what a player can see and hear —
// the screens shown, the player's health on the HUD, soldiers in line of sight inside the view,
// and gunfire nearby. It reacts with a delay, turns the view at a thumb's pace, aims with a
// shaky hand, and walks the compound looking for the fight when it sees nobody.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/Engine.h"

class playercontroller;
class genericShooter;

namespace drovane {

class Autopilot : public engine::InputDriver {
 public:
  struct Options {
    // Once the results have counted up (or the rounds have run out), leave for the menu.
    bool leaveAfterResults = true;
    // On the results, ask once for the reward video (the coin bonus) and wait for it to end.
    bool watchRewardVideo = false;
    // The finger goes down with the crosshair over a soldier and the view within twice this of
    // the chosen point.
    float fireAngleDegrees = 2.5f;
    float lowHealthFraction = 0.35f;
    // Back out of cover once health has come back to this.
    float recoveredHealthFraction = 0.8f;
    // A soldier must be in sight this long before the hand moves.
    float reactionSeconds = 0.4f;
    // Fastest turn of the view, and the shake of the hand at rest on a target.
    float maxTurnDegreesPerSecond = 200.0f;
    float aimJitterDegrees = 1.0f;
    // Half the width of the view in which soldiers are noticed.
    float viewHalfAngleDegrees = 55.0f;
    float sightRange = 90.0f;
    // Gunfire closer than this is heard, and the bot goes to have a look.
    float hearingRange = 50.0f;
    // Go for the story mode's current level instead of the campaign from the menu.
    bool story = false;
    // Seconds of a cutscene watched before tapping its skip button.
    float watchCutsceneSeconds = 1.5f;
    // Play a team match from the menu's lobby instead of a campaign mission: no giving up when
    // the rounds run out (the match goes on around the player), the match's result screens.
    bool teamMatch = false;
  };
  Autopilot() = default;
  explicit Autopilot(Options options) : options_(options) {}

  void Drive(engine::InputState& input, float unscaledDeltaTime) override;

  // What it did, a line each (taps, target changes, cover, results).
  const std::vector<std::string>& log() const { return log_; }
  bool missionOver() const { return missionOver_; }
  bool missionWon() const { return missionWon_; }
  // It left the mission unfinished (out of rounds); missionOver() is true then too.
  bool gaveUp() const { return gaveUp_; }
  // The mission to click its way to on the mission screen (episode and mission from 0); without
  // one it starts whatever the mission list offers.
  void ChooseMission(int episode, int mission) {
    targetEpisode_ = episode;
    targetMission_ = mission;
  }
  // The same on the environment grid: the environment's button, then the mission's on its page.
  void ChooseGridMission(int environment, int mission) {
    gridEnvironment_ = environment;
    targetMission_ = mission;
  }

 private:
  // A soldier as the player sees it this frame: where on it a shot would land.
  struct Sighting {
    engine::Ref<engine::GameObject> root;
    engine::Vector3 aim{0, 0, 0};
    engine::Vector3 body{0, 0, 0};
    float distance = 0.0f;
  };
  // Where a soldier was last seen (or a shot heard), and when.
  struct Memory {
    engine::Ref<engine::GameObject> root;  // null for a heard shot
    engine::Vector3 position{0, 0, 0};
    float time = 0.0f;
    float firstSeen = 0.0f;
  };
  enum class Plan { Fight, Cover, Investigate, Patrol };
  // Ground to step around (a ladder's foot), flat.
  struct Zone {
    engine::Vector3 centre;
    float radius;
    float floor;
  };
  // What a plan works from this frame: the HUD's read of the player and what the eyes chose.
  struct Moment {
    engine::InputState& input;
    engine::Transform* eye;
    engine::Vector3 at;
    float now;
    float dt;
    float health;
    playercontroller* pc;
    const Sighting* target;
    const Memory* lead;
  };

  float Rand01();
  float RandRange(float a, float b) { return a + (b - a) * Rand01(); }
  void Note(std::string line);
  bool Tap(const std::string& path);
  void StartMission();
  void DriveMission(engine::InputState& input, float dt);
  // Which plan this frame calls for, noted when it changes.
  Plan ChoosePlan(const Moment& m);

  // Screens (AutopilotScreens.cpp): the menus on the way to a mission and its results.
  // The object at a screen path, found once and remembered while it stays at that path.
  engine::GameObject* Screen(std::string_view path);
  bool Shown(std::string_view path) {
    engine::GameObject* go = Screen(path);
    return go && go->activeInHierarchy();
  }
  void DriveScreens(const std::string& scene);
  // The mission screen: the episode, then the mission (true once a tap has started one).
  bool ChooseOnMissionScreen();
  // The environment grid: the environment's button, the mission's page, its button (the same).
  bool ChooseOnGrid();
  // The results screen: wait for the count-up, ask for the reward video there is a button for
  // (when told to watch one), then leave.
  void DriveResults(bool won, bool lost, const std::string& leaveButton,
                    const std::string& videoButton = "");
  // The team match's own screens (AutopilotTeamMatch.cpp): the lobby's teams are full, and the
  // result screens.
  bool LobbyReady();
  void DriveTeamMatchResults();

  // Story levels (AutopilotObjectives.cpp): the menu path to the story's current level, the
  // cutscenes watched then skipped, and the objective gone for and held.
  void DriveStoryMenu();
  void FindObjective();
  bool DriveCutscene(engine::InputState& input, float dt);
  bool ObjectiveGoal(engine::Vector3& goal);
  void DriveObjective(engine::InputState& input, engine::Transform* eye, const Sighting* target,
                      const engine::Vector3& goal, float dt);

  // Perception (AutopilotPerception.cpp): what the eyes and ears take in.
  void Look(engine::Transform* eye, float now);
  void Listen(const engine::Vector3& at, float now);
  void WatchRounds(engine::Transform* eye);
  const Sighting* PickTarget(engine::Transform* eye, float now);
  const Sighting* ChooseTarget(engine::Transform* eye, float now);
  const Memory* Lead(float now) const;
  void Forget(const Memory* lead);

  // Navigation (AutopilotNavigation.cpp): the thumbs on the look and walk pads.
  // Turns the view toward `point` at a human pace; true once the view is close to it.
  void Steer(engine::InputState& input, engine::Transform* eye, const engine::Vector3& point,
             float dt, float& yawError, float& pitchError);
  void TurnBy(engine::InputState& input, float yawDegrees, float pitchDegrees, float dt);
  // Walks toward `goal` over the navigation mesh; false when there and standing still.
  bool WalkTo(engine::InputState& input, engine::Transform* eye, const engine::Vector3& goal,
              float dt, float arriveDistance = 1.2f);
  void Move(engine::InputState& input, engine::Transform* eye, const engine::Vector3& worldDir);
  void SetCrouch(engine::InputState& input, bool on);
  void BuildPatrol();
  bool NearLadder(const engine::Vector3& at) const;
  bool OnLadder(const engine::Vector3& at) const;
  bool FindCover(const engine::Vector3& at, const engine::Vector3& threat, engine::Vector3& out,
                 bool& crouch) const;

  // The plans (AutopilotPlans.cpp), one each.
  void Fight(engine::InputState& input, engine::Transform* eye, const Sighting& target, float dt);
  void TakeCover(const Moment& m);
  void Investigate(const Moment& m);
  void Patrol(const Moment& m);
  // Finger off the trigger and the sights down.
  void HoldFire(engine::InputState& input);
  // Topping up the magazine once the HUD says it runs low.
  static void TopUp(const Moment& m);

  // The kit (AutopilotKit.cpp), as a person uses it from the HUD: a first-aid kit when hurt and
  // out of fire, a grenade at soldiers bunched up, the pickups in sight, the knife once the
  // rounds are gone.
  // The kit button at `path` is lit and its count above nought.
  bool KitReady(std::string_view path);
  bool UseKit(float now, float health, bool inSight);
  bool ThrowAtGroup(engine::InputState& input, engine::Transform* eye, float now, float dt);
  bool GoForPickup(engine::InputState& input, engine::Transform* eye, float dt);
  bool KnifeDrawn() const;

  // A level that opens with a plane drop (AutopilotDrop.cpp): true while the drop has the input.
  bool DriveDrop(engine::InputState& input);
  // A level that marks a place to drive to (AutopilotDrive.cpp): true while driving has the
  // input (walking up, at the wheel, getting out).
  bool DriveToMarker(engine::InputState& input, float dt);

  Options options_;
  std::vector<std::string> log_;
  std::uint32_t rng_ = 0x9e3779b9u;

  // The screens.
  struct RememberedScreen {
    std::string path;
    engine::Ref<engine::GameObject> object;
  };
  std::vector<RememberedScreen> screens_;
  float tapCooldown_ = 0.0f;
  std::string lastScene_;
  bool enteredMission_ = false;
  // The mode has been picked on the map (the campaign, or the team match).
  bool campaignChosen_ = false;
  int targetEpisode_ = -1, targetMission_ = -1;
  bool episodeChosen_ = false;
  // The environment grid's choice, as the mission screen's.
  int gridEnvironment_ = -1;
  bool environmentChosen_ = false;
  bool missionOver_ = false;
  bool missionWon_ = false;
  float resultsTimer_ = 0.0f;
  bool videoAsked_ = false;
  bool left_ = false;
  bool boxVideoAsked_ = false;
  bool started_ = false;
  bool gaveUp_ = false;
  float dryAt_ = -1.0f;

  // The drop: held as components, so the set-piece types stay out of this header.
  engine::Ref<engine::Component> dropSession_;
  engine::Ref<engine::Component> drop_, diver_;
  bool jumpKeyDown_ = false;
  // The drive to a marked place, likewise held as components.
  struct CarDrive {
    engine::Ref<engine::Component> session;
    std::vector<engine::Ref<engine::Component>> parked;
    bool done = false;
    float clock = 0.0f, stuck = 0.0f, reverse = 0.0f, throttle = 0.0f;
    float settle = 0.0f;              // standing still after getting out, then stepping clear
    engine::Vector3 leftAt{0, 0, 0};  // where the vehicle stood
  } carDrive_;

  // The guns of the player's rig that are out (on active objects), in the rig's order. The rig
  // is built with all its guns, so they are gathered once per player and filtered each frame.
  const std::vector<genericShooter*>& GunsOut(engine::GameObject* player);
  engine::Ref<engine::GameObject> gunsOf_;
  std::vector<engine::Ref<genericShooter>> rigGuns_;
  std::vector<genericShooter*> gunsOut_;

  // The eyes and ears.
  struct Part {
    engine::GameObject* root;
    engine::Vector3 point;
    bool head;
    bool spine;
  };
  std::vector<Part> parts_;
  // One body's parts during a look, with what the ray to each found (once asked).
  struct Asked {
    const Part* part;
    float at;
  };
  std::vector<Asked> bodyParts_;
  std::vector<engine::GameObject*> bodies_;
  std::vector<Sighting> seen_;
  std::vector<Memory> memory_;
  std::vector<engine::Ref<engine::GameObject>> heardBullets_;
  std::vector<engine::Ref<engine::GameObject>> seenTracers_;
  // Where the rounds land beside the crosshair (metres right, up), as seen from the tracers.
  engine::Vector2 roundOffset_{0, 0};
  int roundsSeen_ = 0;
  bool offsetNoted_ = false;
  engine::Ref<engine::GameObject> target_;
  Sighting lastSighting_;
  float lastSightingTime_ = -100.0f;
  float lastHealth_ = 1.0f;
  float hurtAt_ = -100.0f;

  // The hand on the look pad and the trigger.
  struct Hand {
    // The look the thumb is holding (the view eases toward it), in degrees.
    float yaw = 0.0f;
    float pitch = 0.0f;
    bool known = false;
    engine::Vector2 jitter{0, 0};
    engine::Vector2 jitterGoal{0, 0};
    float jitterTimer = 0.0f;
    bool aiming = false;
    float burstTimer = 0.0f;
    float triggerHeldUntil = -1.0f;
    float strafe = 0.0f;
    float strafeTimer = 0.0f;
  } hand_;

  // The walk over the navigation mesh.
  struct Walk {
    std::vector<engine::Vector3> path;
    engine::Vector3 dir{0, 0, 1};
    bool failed = false;
    engine::Vector3 goal{0, 0, 0};
    float repathTimer = 0.0f;
    float stuckTimer = 0.0f;
    engine::Vector3 stuckFrom{0, 0, 0};
    int stuckCount = 0;
  } walk_;
  std::vector<Zone> avoid_;
  bool crouched_ = false;
  float crouchCooldown_ = 0.0f;
  bool climbing_ = false;

  // The plans' own state.
  Plan plan_ = Plan::Patrol;
  // When the walk reached a lead or a patrol point.
  float arrivedAt_ = -1.0f;
  struct Cover {
    engine::Vector3 spot{0, 0, 0};
    bool crouch = false;
    bool found = false;
  } cover_;
  struct PatrolRound {
    std::vector<engine::Vector3> points;
    std::vector<float> visited;
    int index = -1;
    float lookPhase = 0.0f;
  } patrol_;

  // The kit.
  struct Kit {
    float triedAt = -100.0f;
    float wantedAt = -100.0f;
    float grenadeAt = -100.0f;
    bool throwing = false;
    float throwStarted = 0.0f;
    engine::Vector3 throwAt{0, 0, 0};
    float knifeTappedAt = -100.0f;
    // The kills when the knife last brought one, and when.
    int knifeKills = -1;
    float knifeProgressAt = 0.0f;
    engine::Ref<engine::GameObject> pickupNoted;
    // How long the walk to the noted pickup has taken; one the walk never reaches (behind a
    // wall the mesh goes round, on a roof) is given up and passed over from then on.
    float pickupWalk = 0.0f;
    std::vector<engine::Ref<engine::GameObject>> pickupsGivenUp;
  } kit_;

  // The story level's objective.
  engine::Ref<engine::GameObject> objective_;
  int objectiveKind_ = -1;
  float cutsceneWatched_ = 0.0f;
  bool countdownNoted_ = false;
  bool objectiveNoted_ = false;
};

}  // namespace drovane
