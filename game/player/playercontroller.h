/*
 * The public fields mix settings, such as the speeds and heights, with live state that Update
 * rewrites, such as speed, moveDirection and airTime. The ladder fields are inputs: the class
 * reads them and never sets them, so a ladder has to supply its position, facing and direction
 * along with climbladder. The per-frame steps are private because they rely on values Update has
 * just computed.
 */
#pragma once
// The first-person player: walking relative to the camera's yaw, running, crouching, jumping,
// ladders, falling with fall damage, hit points with regeneration and the HUD, and death.
#include <vector>

#include "engine/Engine.h"
#include "engine/audio/AudioClip.h"

namespace engine {
class Animator;
class AudioSource;
class CharacterController;
class Image;
class Text;
}  // namespace engine
class playerrotate;
class raycastfire;
class weaponselector;

class playercontroller : public engine::Behaviour {
  ENGINE_COMPONENT(playercontroller, engine::Behaviour)

 public:
  bool respondstoInput = true;
  // When unset, the walk follows the body's own yaw.
  engine::Ref<engine::Transform> mycamera;
  engine::Ref<engine::Transform> reference;
  // Upward launch speed in units per second, not a height.
  float jumpHeight = 2.0f;
  float jumpinterval = 1.5f;
  // Clock time that must pass before a jump is allowed; the starting value bars jumps during the
  // first 1.2 seconds.
  float nextjump = 1.2f;
  float maxhitpoints = 1000.0f;
  float hitpoints = 1000.0f;
  // Points per second: at 100, a nearly empty player with a maximum of 1000 is full again after
  // about ten seconds.
  float regen = 100.0f;
  engine::Ref<engine::Text> healthtext;
  // Reordered during play, so an index does not stay with one sound.
  std::vector<engine::AudioClipPtr> hurtsounds;
  engine::Ref<engine::Animator> damageScreen;
  engine::Ref<engine::Transform> recoilCamera;
  float gravity = 20.0f;
  // Overwritten by ChooseSpeed on each walking frame; to change the pace, set the three speeds
  // below.
  float speed = 4.0f;
  float normalspeed = 4.0f;
  float runspeed = 8.0f;
  float crouchspeed = 1.0f;
  float crouchHeight = 1.0f;
  float normalHeight = 2.0f;
  bool crouching = false;
  float camerahighposition = 1.75f;
  float cameralowposition = 0.9f;
  float cameranewpositionY = 0.0f;
  engine::Vector3 cameranewposition{0, 0, 0};
  float cameranextposition = 1.75f;
  float dampTime = 2.0f;
  engine::Vector3 forward{0, 0, 1};
  engine::Vector3 right{1, 0, 0};
  engine::Vector3 moveDirection{0, 0, 0};
  engine::Vector3 targetDirection{0, 0, 0};
  engine::Vector3 targetVelocity{0, 0, 0};
  engine::Vector3 localvelocity{0, 0, 0};
  bool climbladder = false;
  engine::Vector3 ladderposition{0, 0, 0};
  engine::Vector3 ladderforward{0, 0, 1};
  engine::Vector3 climbdirection{0, 1, 0};
  float climbspeed = 2.0f;
  bool canclimb = true;
  bool canrun = true;
  bool canrun2 = true;
  engine::Vector3 addVector{0, 0, 0};
  bool running = false;
  engine::Ref<engine::AudioSource> myAudioSource;
  engine::Ref<engine::AudioSource> myAudioSource2;
  engine::AudioClipPtr walkloop, runloop, crouchloop, climbloop, jumpclip, landclip;
  // Points per half second in the air, charged on landing once airTime passes falltreshold.
  float falldamage = 0.0f;
  float airTime = 0.0f;
  // Seconds in the air, not a distance.
  float falltreshold = 2.0f;
  // Grounded state after the last Move, compared with the next one to detect landing and take-off.
  bool prevGrounded = false;
  engine::Prefab Deadplayer;
  engine::Prefab TDM_Deadplayer;
  engine::Ref<engine::Transform> weaponroot;
  engine::Ref<engine::Transform> head;
  engine::Ref<engine::Animator> weaponanimator;
  engine::Ref<engine::Animator> headanimator;
  // Layers that block the head-room ray; ~0 means all of them.
  int mask = ~0;
  engine::Ref<engine::CharacterController> controller;
  engine::Ref<playerrotate> rotatescript;
  engine::Ref<weaponselector> inventory;
  float nextcheck = 0.0f;
  std::vector<engine::Ref<engine::Image>> healthBar;
  std::vector<engine::Ref<engine::GameObject>> insulinTutorial;
  // Asks for a sprint without a button, and is granted only while moving forward.
  bool isRun = false;
  engine::Ref<engine::GameObject> reloadingTM;
  engine::Ref<engine::GameObject> lowAmmoTM;
  engine::Ref<engine::Animator> crossHair;
  // The player's shot: its `playerID` is the player in a team match (found when created).
  engine::Ref<raycastfire> rFire;
  // The body the last death left behind; a team match removes it at the respawn.
  engine::Ref<engine::GameObject> deadBody;

  // Inert, kept for the scenes that set them.
  float rotatespeed = 4.0f;
  float smoothSpeed = 2.0f;
  float playerHealthDiveder = 100.0f;

  static void DeclareOperations(engine::OperationBuilder<playercontroller>& ops);

  void Awake() override;
  void Start() override;
  void OnEnable() override;
  void Update() override;
  void OnDestroy() override;

  void Damage(float damage);
  void crouchcheck();
  void IsLowAmmo(bool low);
  void IsReloading(bool reloading);

 private:
  void ClimbFrame(float v);
  void WalkFrame(float h, float v, bool grounded);
  void ChooseSpeed();
  void Die();
  void UpdateHud();
  void PlayFootstepLoop(const engine::AudioClipPtr& loop);
  void PauseFootsteps();
  static bool SoundOn();
  // Update meets the missing controller on every frame, so the error goes through a log-once
  // helper.
  engine::LogOnce noControllerError_;
};
