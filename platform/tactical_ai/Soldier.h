#pragma once
// The brain of a tactical-AI soldier: sees through a sight cone with line-of-sight rays, hears
// shots, becomes aware of whoever hurts it, walks the navigation mesh in its idle behaviour,
// keeps formation in a squad, and fights: in the open, or with the "Tactical" behaviour from
// cover behind level geometry, crouching and peeking to fire projectile bullets.
#include <string>
#include <vector>

#include "engine/Engine.h"
#include "engine/audio/AudioClip.h"
#include "engine/core/ActiveList.h"
#include "platform/tactical_ai/Awareness.h"

namespace engine {
class Animator;
class NavMeshAgent;
}  // namespace engine

namespace engine {
class AudioSource;
}

namespace tactical_ai {

// What a soldier does while it knows of no enemy (numbers as levels set them).
enum class IdleBehaviour : int { Stand = 0, Search = 1, Patrol = 2, Wander = 3 };
enum class SoldierState { Idle, Investigate, Engage, Dead };

class Soldier : public engine::Behaviour, public ShotListener {
  ENGINE_COMPONENT(Soldier, engine::Behaviour)

 public:
  static constexpr int kDefaultBehaviour = 0;
  static constexpr int kTactical = 1;
  // Longest walk toward a point worth a look before the soldier goes back to its idle way.
  static constexpr float kInvestigateSeconds = 20.0f;

  // 0 fights in the open, 1 ("Tactical") fights from cover.
  int behaviourType = kDefaultBehaviour;
  IdleBehaviour idleBehaviour = IdleBehaviour::Wander;
  // Root tags of what this soldier fights, among the objects it can see (SightTarget.h).
  std::vector<std::string> enemyTags{"Player"};

  float sightRange = 45.0f;
  float fieldOfView = 140.0f;  // degrees, the whole cone
  float eyeHeight = 1.6f;
  float crouchEyeHeight = 0.9f;
  float hearingRange = 30.0f;
  // Seconds an unseen enemy is still hunted.
  float memoryTime = 10.0f;
  float perceptionInterval = 0.2f;

  float walkSpeed = 1.8f;
  float runSpeed = 4.0f;
  // Without cover the soldier closes to this distance, then stands and fires.
  float engageRange = 22.0f;
  float coverSearchRadius = 14.0f;
  // The body drops this far while crouching, so cover hides it from shots as well.
  float crouchDrop = 0.6f;
  engine::Ref<engine::Transform> body;

  std::vector<engine::Vector3> patrolPoints;
  float wanderRadius = 8.0f;
  float searchRadius = 14.0f;
  // Open fighters that cannot see their enemy close in from the side: this many degrees off
  // the straight line, at this share of the engage range from where the enemy was last seen.
  float flankAngle = 60.0f;
  float flankDistance = 0.7f;

  engine::Ref<engine::Transform> muzzle;
  // The shot as heard: played once per round fired, where the soldier is.
  engine::Ref<engine::AudioSource> fireAudio;
  engine::AudioClipPtr fireSound;
  engine::Prefab bulletPrefab;
  float bulletDamage = 10.0f;  // 0 keeps the template's
  float fireInterval = 0.3f;
  int burstSize = 4;
  float burstPause = 1.0f;
  float spread = 2.0f;  // degrees

  engine::Ref<engine::NavMeshAgent> agent;
  engine::Ref<engine::Animator> animator;

  static void DeclareOperations(engine::OperationBuilder<Soldier>& ops);

  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;
  void Start() override;
  void Update() override;

  // Spawners switch a fresh soldier to fighting from cover by this message.
  void SetTacticalBehaviour() { behaviourType = kTactical; }
  // "Tactical" or "Default"; false (and a log line) for anything else.
  bool SetBehaviourType(const std::string& type);
  // Something worth a look happened at `where` (a shot, a squad-mate's alarm).
  void Alert(const engine::Vector3& where, bool shareWithSquad = true);
  // Called by the health when hit: the soldier turns on its nearest enemy.
  void OnHurt();
  // Death: the brain and the agent stop for good.
  void Stop();
  // A shot was fired at `origin`; every soldier within hearing (scaled by loudness) reacts.
  static void ReportShot(const engine::Vector3& origin, float loudness = 1.0f);
  void HearShot(const engine::Vector3& origin, float loudness) override;
  // Soldiers enabled on active objects, in the order they were enabled.
  static const std::vector<Soldier*>& Live() { return live_.items(); }

  SoldierState state() const { return state_; }
  engine::GameObject* target() const { return target_.get(); }
  bool targetVisible() const { return visible_; }
  bool hasCover() const { return hasCover_; }
  engine::Vector3 coverPoint() const { return coverPoint_; }
  // Where it last went to look (what it heard, or was told by its squad).
  engine::Vector3 investigatePoint() const { return investigatePoint_; }
  bool inCover() const { return inCover_; }
  bool crouching() const { return crouch_; }
  int shotsFired() const { return shots_; }

 private:
  static inline engine::ActiveList<Soldier> live_;
  void Perceive();
  void UpdateIdle();
  void UpdateEngage();
  void UpdateOpenFight();
  void UpdateTactical();
  void EnterEngage();
  void Investigate(const engine::Vector3& where);
  void MoveTo(const engine::Vector3& p, float speed);
  void Halt();
  bool Arrived() const;
  void Face(const engine::Vector3& p);
  void TryFire();
  void SetCrouch(bool on);
  bool FindCover(engine::Vector3& out) const;
  bool CoverWorks(const engine::Vector3& p) const;
  bool CoverTaken(const engine::Vector3& p) const;
  bool LineClear(const engine::Vector3& from, const engine::Vector3& to,
                 const engine::GameObject* target) const;
  // Of the sight targets its enemyTags name: active, not this soldier nor carried by it, not dead.
  bool IsLiveFoe(const engine::GameObject* go) const;
  engine::GameObject* NearestEnemy() const;
  static engine::Vector3 AimPoint(const engine::GameObject* go);
  engine::Vector3 Eye() const;
  bool PickFlankPoint(engine::Vector3& out) const;
  bool PickIdlePoint(const engine::Vector3& around, float radius, engine::Vector3& out) const;

  SoldierState state_ = SoldierState::Idle;
  engine::Ref<engine::GameObject> target_;
  engine::Vector3 lastKnown_{0, 0, 0};
  // Where a search starts: the last shot heard or enemy seen (nothing before either).
  engine::Vector3 lead_{0, 0, 0};
  bool hasLead_ = false;
  // The side point an open fighter closes in by, for the enemy last known at flankFor_.
  engine::Vector3 flankPoint_{0, 0, 0};
  engine::Vector3 flankFor_{0, 0, 0};
  bool flanking_ = false;
  float lastSeen_ = -1000.0f;
  bool visible_ = false;
  float nextPerception_ = 0.0f;
  engine::Vector3 home_{0, 0, 0};
  engine::Vector3 moveTarget_{0, 0, 0};
  bool moving_ = false;
  bool idleMoving_ = false;
  float pauseUntil_ = 0.0f;
  std::size_t patrolIndex_ = 0;
  engine::Vector3 investigatePoint_{0, 0, 0};
  float investigateUntil_ = -1.0f;
  float investigateGiveUp_ = 0.0f;
  bool hasCover_ = false;
  engine::Vector3 coverPoint_{0, 0, 0};
  float nextCoverCheck_ = 0.0f;
  bool inCover_ = false;
  bool peeking_ = false;
  float phaseEnd_ = 0.0f;
  bool crouch_ = false;
  float bodyBaseY_ = 0.0f;
  float nextShot_ = 0.0f;
  int burstCount_ = 0;
  int shots_ = 0;
  engine::LogOnce noBulletWarning_;
  engine::LogOnce noAgentWarning_;
};

}  // namespace tactical_ai
