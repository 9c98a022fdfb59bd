/*
 * Update drives the player: it works out a level heading, lets ClimbFrame or WalkFrame fill
 * moveDirection, and then makes the frame's one Move. The grounded state is read before that Move
 * to choose the branch and again after it to detect landing and take-off. Damage only lowers
 * hitpoints, and Update acts on the result by calling Die. The inventory and playerrotate
 * components are told each frame whether the player is climbing, so all three stay in step.
 */
#include "game/player/playercontroller.h"

#include <algorithm>
#include <string>
#include <utility>

#include "engine/anim/Animator.h"
#include "engine/audio/AudioSource.h"
#include "engine/physics/CharacterController.h"
#include "engine/physics/Physics.h"
#include "engine/render/Camera.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/GameConstants.h"
#include "game/frontend/SoundManagerScript.h"
#include "game/player/playerrotate.h"
#include "game/profile/MMDataPersistenceHolderScript.h"
#include "game/profile/PrefsKeys.h"
#include "game/session/GP_UIManagerScript.h"
#include "game/session/GameManagerScript.h"
#include "game/tdm/DTMManagerScript.h"
#include "game/weapons/raycastfire.h"
#include "game/weapons/weaponselector.h"

using namespace engine;
namespace k = prefs_keys;

namespace {
// Head room a standing player needs, measured from the feet.
constexpr float kStandingRoom = 2.2f;
const Name kHorizontal = InputNames::Horizontal;
const Name kVertical = InputNames::Vertical;
const Name kRun1 = InputNames::Run1;
const Name kRun2 = InputNames::Run2;
const Name kFire1 = InputNames::Fire1;
const Name kJump = InputNames::Jump;
const Name kCrouch = InputNames::Crouch;
}  // namespace

// The strings are the names these methods are called by, as Damage does with "dorecoil" on the
// recoil camera, so renaming one cuts off its senders without a compile error.
void playercontroller::DeclareOperations(OperationBuilder<playercontroller>& ops) {
  ops.Add("Damage", &playercontroller::Damage);
  ops.Add("crouchcheck", &playercontroller::crouchcheck);
  ops.Add("IsLowAmmo", &playercontroller::IsLowAmmo);
  ops.Add("IsReloading", &playercontroller::IsReloading);
}

bool playercontroller::SoundOn() {
  // Without a sound manager (a bare test scene) sounds are on, as the first-run default is.
  auto* sound = SoundManagerScript::Instance.get();
  return !sound || sound->isSound;
}

void playercontroller::Awake() {
  GameObject* ref = GameObject::Create(gameObject()->name + "_reference");
  reference = ref->transform();
  if (Transform* w = weaponroot.get()) weaponanimator = w->gameObject()->GetComponent<Animator>();
  if (Transform* h = head.get()) headanimator = h->gameObject()->GetComponent<Animator>();
  controller = GetComponent<CharacterController>();
  rotatescript = GetComponent<playerrotate>();
  inventory = GetComponent<weaponselector>();
  // A shot assigned beforehand is kept; the children are searched only when there is none.
  if (!rFire) rFire = GetComponentInChildren<raycastfire>(true);
  if (!controller) Log::Error("player: '", name(), "' has no character controller; it cannot move");
}

void playercontroller::Start() {
  speed = normalspeed;
  cameranextposition = camerahighposition;
}

void playercontroller::OnEnable() {
  // Whoever switched us off may have moved the player meanwhile (a respawn, a cut-scene): the
  // capsule takes the new place only when it is enabled again, so give it that chance.
  if (!started()) return;
  if (CharacterController* cc = controller.get(); cc && cc->enabled) {
    cc->enabled = false;
    cc->enabled = true;
  }
}

void playercontroller::OnDestroy() {
  // Awake created the reference object, so it is removed together with the player that owns it.
  if (Transform* ref = reference.get()) Object::Destroy(ref->gameObject());
}

void playercontroller::Update() {
  CharacterController* cc = controller.get();
  if (!cc) {
    noControllerError_.Error("player: '", name(), "' has no character controller");
    return;
  }
  const float dt = Time::deltaTime();
  const float now = Time::time();

  // Walking is steered by the camera's yaw only: looking down must not slow the walk.
  const Transform* cam = mycamera.get();
  const float yaw = (cam ? cam : transform())->eulerAngles().y;
  const Quaternion flat = Quat::Euler(0, yaw, 0);
  if (Transform* ref = reference.get()) ref->SetRotation(flat);
  forward = flat * Vec3::forward;
  // Forward turned a quarter within the horizontal plane: (0, 0, 1) gives (1, 0, 0).
  right = Vector3(forward.z, 0, -forward.x);

  const float h = Input::GetAxisRaw(kHorizontal);
  float v = Input::GetAxisRaw(kVertical);
  // The second run button also walks: it stands in for a full forward push, and ChooseSpeed reads
  // the same button to grant the sprint.
  if (Input::GetButton(kRun2)) v = 1.0f;

  // Read before this frame's Move, so animation, footsteps and the sprint test work from the
  // motion already made, not from the one being planned.
  localvelocity = transform()->InverseTransformDirection(cc->velocity());
  if (Animator* ch = crossHair.get()) ch->SetBool("isWalk", localvelocity.z > 0.5f);

  const bool grounded = cc->isGrounded;
  // WalkFrame refreshes canclimb on grounded frames only, so a player who left the ground crouched
  // cannot take hold of a ladder until after landing.
  if (climbladder && !grounded && canclimb) {
    ClimbFrame(v);
  } else {
    WalkFrame(h, v, grounded);
  }

  // This is the only call to Die, so several hits within one frame still make one death. Whoever
  // switches the player on again must restore hitpoints first, or the next Update ends in Die once
  // more.
  if (hitpoints <= 0.0f) {
    Die();
    return;  // a switched-off player runs no further frames
  }

  Camera* mainCam = Camera::main();
  Transform* camT = mainCam ? mainCam->transform() : nullptr;
  if (camT) {
    const float y = camT->localPosition().y;
    // Covers a share of the remaining distance each frame: from 1.75 towards 0.9 with dt 0.02 the
    // share is 0.08 and the camera drops to 1.682. The clamp keeps frames longer than a quarter of
    // a second from overshooting.
    cameranewpositionY = y + (cameranextposition - y) * Mathf::Clamp(dt * 4.0f, 0.0f, 1.0f);
  }
  const float moving = Vec3::Magnitude(localvelocity);
  for (Animator* a : {weaponanimator.get(), headanimator.get()}) {
    if (!a) continue;
    a->SetBool("grounded", grounded);
    a->SetFloat("speed", moving, dampTime, 0.1f);
  }
  if (camT) {
    cameranewposition = camT->localPosition();
    cameranewposition.y = cameranewpositionY;
    camT->SetLocalPosition(cameranewposition);
  }

  // moveDirection is in units per second, so dt is applied here and must not be applied to it
  // earlier.
  cc->Move(moveDirection * dt);

  const bool nowGrounded = cc->isGrounded;
  if (!prevGrounded && nowGrounded) {
    // airTime still holds the whole time in the air, because WalkFrame clears it only on the next
    // grounded frame. With falldamage 50, three seconds cost 3 * 50 * 2 = 300 points.
    if (airTime > falltreshold) Damage(airTime * falldamage * 2.0f);
    AudioSource* steps = myAudioSource.get();
    if ((!steps || !steps->isPlaying()) && now > nextcheck) {
      if (AudioSource* oneShot = myAudioSource2.get(); oneShot && landclip && SoundOn())
        oneShot->PlayOneShot(landclip);
      // Landings in quick succession, as on steps or rough ground, share one landing sound per 0.8
      // seconds.
      nextcheck = now + 0.8f;
    }
  } else if (prevGrounded && !nowGrounded) {
    if (AudioSource* oneShot = myAudioSource2.get(); oneShot && jumpclip && SoundOn())
      oneShot->PlayOneShot(jumpclip);
  }
  prevGrounded = nowGrounded;

  // Regeneration stops at full health: the HUD and the health kit's "not at full" test must
  // never see more than the maximum.
  if (hitpoints < maxhitpoints) hitpoints = std::min(maxhitpoints, hitpoints + regen * dt);

  UpdateHud();
}

void playercontroller::ClimbFrame(float v) {
  if (weaponselector* inv = inventory.get()) inv->hideweapons = true;
  // Time on the ladder does not count as falling, so letting go starts the fall count from zero.
  airTime = 0.0f;
  crouching = false;
  if (speed > 0.0f && Vec3::Magnitude(localvelocity) / speed >= 0.1f) {
    PlayFootstepLoop(climbloop);
  } else if (AudioSource* steps = myAudioSource.get()) {
    steps->Stop();
  }
  const Vector3 toLine = ladderposition - transform()->position();
  // The pull towards ladderposition has the same strength at any distance and stops within 0.05,
  // where a full-strength pull would swing the player back and forth across the point.
  addVector = Vec3::Magnitude(toLine) > 0.05f ? Vec3::Normalize(toLine) : Vec3::zero;
  if (playerrotate* r = rotatescript.get()) {
    r->climbing = true;
    r->ladderforward = ladderforward;
  }
  // Normalising drops the size of v and keeps its sign, so a half push climbs as fast as a full
  // one. Within 0.05 of ladderposition, v = 1 with the default direction and speed gives a
  // moveDirection of (0, 2, 0); gravity plays no part.
  targetDirection = Vec3::Normalize(climbdirection * v) + addVector;
  moveDirection = targetDirection * climbspeed;
}

void playercontroller::WalkFrame(float h, float v, bool grounded) {
  if (weaponselector* inv = inventory.get()) inv->hideweapons = false;
  if (playerrotate* r = rotatescript.get()) r->climbing = false;
  // Normalised so that a diagonal is no faster than a straight walk: h = 1 and v = 1 would
  // otherwise give a length of about 1.41.
  targetDirection = Vec3::Normalize(right * h + forward * v);
  targetVelocity = targetDirection;
  const float now = Time::time();

  if (grounded) {
    airTime = 0.0f;
    if (Input::GetButtonDown(kCrouch)) crouchcheck();
    // Set after the crouch button is handled, and kept while airborne. A jump that starts from a
    // crouch stands the player up further down, yet running and climbing stay barred until the
    // next grounded frame.
    canrun = canrun2 = canclimb = !crouching;
    if (CharacterController* cc = controller.get()) {
      cc->height = crouching ? crouchHeight : normalHeight;
      // Half the height keeps the bottom of the capsule at the feet in both poses: height 2
      // centres at 1, height 1 at 0.5.
      cc->center = Vector3(0, cc->height * 0.5f, 0);
    }
    cameranextposition = crouching ? cameralowposition : camerahighposition;
    // On the ground the fall speed of the landing is spent: keep only one frame of gravity to
    // stay in contact, or a walk off an edge would start the fall fast and read as a short one.
    moveDirection.y = -gravity * Time::deltaTime();

    const bool jump = Input::GetButton(kJump) && now > nextjump;
    if (jump) {
      nextjump = now + jumpinterval;
      // Replaces the gravity value set above, so it has to come after it. It is a launch speed: 2
      // against a gravity of 20 lifts the player by roughly 2 * 2 / (2 * 20) = 0.1 units.
      moveDirection.y = jumpHeight;
      if (AudioSource* steps = myAudioSource.get(); steps && jumpclip && SoundOn())
        steps->PlayOneShot(jumpclip);
      // Jumping out of a crouch stands the player up, unless crouchcheck finds no head room.
      if (crouching) crouchcheck();
    }
    for (Animator* a : {weaponanimator.get(), headanimator.get()})
      if (a) a->SetBool("jump", jump);

    if (speed > 0.0f && Vec3::Magnitude(localvelocity) / speed >= 0.1f) {
      // Exact float comparison works because ChooseSpeed copies speed straight from these fields.
      // It ran last frame, so the loop follows a change of speed one frame later. If two of the
      // speeds are set equal, the first match here picks the loop.
      const AudioClipPtr& loop = speed == runspeed      ? runloop
                                 : speed == crouchspeed ? crouchloop
                                                        : walkloop;
      PlayFootstepLoop(loop);
    } else {
      PauseFootsteps();
    }
  } else {
    airTime += Time::deltaTime();
    // The vertical speed carries over from frame to frame, so it builds up: with gravity 20, a
    // second in the air adds 20 units per second downwards.
    moveDirection.y -= gravity * Time::deltaTime();
    // Every airborne frame pushes the next jump back: no jump right after landing.
    nextjump = now + jumpinterval;
    PauseFootsteps();
  }

  // Must come before the horizontal velocity below, which is scaled by the speed chosen here.
  ChooseSpeed();

  if (respondstoInput) {
    targetVelocity = targetDirection * speed;
    moveDirection.x = targetVelocity.x;
    moveDirection.z = targetVelocity.z;
  } else {
    // Only the horizontal part is cleared, so gravity, jumping and crouching go on while input is
    // off.
    moveDirection.x = moveDirection.z = 0.0f;
  }
}

void playercontroller::ChooseSpeed() {
  // A player who is firing never sprints, whatever asks for it.
  const bool mayRun = !Input::GetButton(kFire1) && canrun && canrun2;
  // The isRun request needs real forward motion, above 0.5, while the two run buttons count even
  // from a standstill.
  const bool run = mayRun && (Input::GetButton(kRun1) || (isRun && localvelocity.z > 0.5f) ||
                              Input::GetButton(kRun2));
  running = run;
  speed = run ? runspeed : crouching ? crouchspeed : normalspeed;
}

void playercontroller::PlayFootstepLoop(const AudioClipPtr& loop) {
  AudioSource* steps = myAudioSource.get();
  if (!steps || !loop) return;
  // Called on every moving frame, so the source is touched only when the loop changes or has
  // fallen silent; restarting it each time would never let the clip play on.
  if (steps->clip != loop) {
    steps->Stop();
    steps->clip = loop;
  }
  if (!steps->isPlaying() && SoundOn()) {
    steps->loop = true;
    steps->Play();
  }
}

void playercontroller::PauseFootsteps() {
  if (AudioSource* steps = myAudioSource.get(); steps && steps->isPlaying()) steps->Pause();
}

// The pose is read first and the body is placed with it. Outside a team match nothing here brings
// the player back, and the spawned body has to show the failed screen.
void playercontroller::Die() {
  GameObject* me = gameObject();
  const Vector3 where = transform()->position();
  const Quaternion facing = transform()->rotation();
  if (MMDataPersistenceHolderScript::SelectedModeOf() == game::kModeTeamDeathmatch) {
    me->SetActive(false);
    if (auto* ui = GP_UIManagerScript::instance.get()) ui->ToSetTDMPlayerUI(false);
    DTMManagerScript* match = DTMManagerScript::Instance.get();
    if (match) match->IncreamntInTeamADeathsCounter(rFire ? rFire->playerID : 0);
    if (TDM_Deadplayer) {
      deadBody = Instantiate(TDM_Deadplayer, where, facing);
    } else {
      Log::Warning("player: no team-match dead-player template");
    }
    if (match) {
      // Comes last, when the player is off, the death is counted and deadBody is set, since the
      // respawn relies on that body to remove it.
      match->RespawnPlayer();
    } else {
      Log::Warning("player: a team-match death with no match to bring the player back");
    }
  } else {
    if (Deadplayer) {
      deadBody = Instantiate(Deadplayer, where, facing);
    } else {
      Log::Warning("player: no dead-player template; nothing will show the failed screen");
    }
    me->SetActive(false);
  }
  if (Animator* overlay = damageScreen.get()) overlay->SetTrigger("isDeath");
}

void playercontroller::UpdateHud() {
  // Shows a tenth of the points, rounded: 1000 reads as 100 and 994 as 99, and a living player
  // with 3 points left reads 0.
  if (Text* t = healthtext.get())
    t->text = std::to_string(static_cast<int>(Mathf::Round(hitpoints / 10.0f)));
  const float fill = maxhitpoints > 0.0f ? hitpoints / maxhitpoints : 0.0f;
  for (auto& bar : healthBar)
    if (Image* image = bar.get()) image->fillAmount = fill;

  // Solo play uses bar 0 and the other modes bar 1. All bars get the same fill, so this decides
  // only which one must exist for the hint below.
  const std::size_t which =
      MMDataPersistenceHolderScript::SelectedModeOf() != game::kModeSolo ? 1 : 0;
  Image* bar = which < healthBar.size() ? healthBar[which].get() : nullptr;
  if (!bar) return;
  const float shown = bar->GetFillAmount();
  // The hint needs a health kit in stock and a fill strictly between the bounds, such as 400 of
  // 1000 points. The stored flag then keeps it from showing again, in later runs too.
  if (shown > 0.3f && shown < 0.5f && PlayerPrefs::GetInt(k::insulinTutorial) == 0 &&
      PlayerPrefs::GetInt(k::haveHealthKit) >= 1) {
    for (auto& hint : insulinTutorial)
      if (GameObject* go = hint.get()) go->SetActive(true);
    PlayerPrefs::SetInt(k::insulinTutorial, 1);
  }
}

void playercontroller::crouchcheck() {
  // The same test guards both directions: with an obstacle less than 2.2 above, a crouched player
  // stays down and a standing one stays up. Only the flag changes here; WalkFrame resizes the
  // capsule and sets the camera target when grounded.
  if (Physics::Raycast(transform()->position(), Vec3::up, kStandingRoom, mask,
                       QueryTriggerInteraction::Ignore))
    return;
  crouching = !crouching;
  if (auto* ui = GP_UIManagerScript::instance.get()) ui->SetBtnCrouchState(crouching);
}

void playercontroller::Damage(float damage) {
  if (auto* session = GameManagerScript::Instance.get(); session && session->isInvincible) return;
  if (Transform* recoil = recoilCamera.get())
    recoil->gameObject()->SendMessage("dorecoil", damage / 3.0f);

  AudioSource* steps = myAudioSource.get();
  if ((!steps || !steps->isPlaying()) && hitpoints >= 0.0f) {
    // Element 0 holds the sound played last and is never drawn, so no sound plays twice in a
    // row; that needs at least two sounds.
    if (hurtsounds.size() >= 2) {
      // The draw starts at 1 to skip element 0: three sounds give index 1 or 2.
      const int drawn = Random::Range(1, static_cast<int>(hurtsounds.size()));
      const auto i = static_cast<std::size_t>(drawn);
      if (AudioSource* voice = myAudioSource2.get(); voice && hurtsounds[i] && SoundOn()) {
        voice->pitch = 0.9f + Random::value() * 0.1f;
        voice->PlayOneShot(hurtsounds[i]);
      }
      std::swap(hurtsounds[0], hurtsounds[i]);
    }
    if (Animator* overlay = damageScreen.get()) overlay->SetTrigger("isHit");
  }
  // May go below zero, which is why Update tests for zero or less.
  hitpoints -= damage;
}

void playercontroller::IsLowAmmo(bool low) {
  if (GameObject* hint = lowAmmoTM.get()) hint->SetActive(low);
}

// Both calls only hide something: the start of a reload hides the low-ammo hint, and its end hides
// the reload hint.
void playercontroller::IsReloading(bool reloading) {
  if (reloading) {
    if (GameObject* hint = lowAmmoTM.get()) hint->SetActive(false);
  } else if (GameObject* hint = reloadingTM.get()) {
    hint->SetActive(false);
  }
}
