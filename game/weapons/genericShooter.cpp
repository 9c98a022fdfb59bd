/*
 * Runs a firearm from drawing to holstering. While the game is not paused, Update calls Frame,
 * which reads input, moves the weapon between its poses, decides whether it may fire or aim, and
 * calls fire() or reload(). A shot passes ShotGate, kicks, traces through the shot component and
 * spends a round. A reload holds climbing and weapon switching until its coroutine, or OnDisable,
 * releases them. The magazine is currentammo and the reserve is ammo; derived weapons build their
 * own shots and reloads from the same helpers.
 */
#include "game/weapons/genericShooter.h"

#include <algorithm>

#include "engine/anim/Animation.h"
#include "engine/anim/Animator.h"
#include "engine/audio/AudioSource.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Camera.h"
#include "engine/render/ParticleSystem.h"
#include "game/frontend/SoundManagerScript.h"
#include "game/player/GrenadeThrowHandlerScript.h"
#include "game/player/HealthKitHandlerScript.h"
#include "game/player/camerarotate.h"
#include "game/player/playercontroller.h"
#include "game/session/GP_UIManagerScript.h"
#include "game/weapons/WeaponHands.h"
#include "game/weapons/raycastfire.h"
#include "game/weapons/weaponselector.h"

using namespace engine;

namespace {
const Name kFire1 = InputNames::Fire1;
const Name kAim = InputNames::Aim;
const Name kReload = InputNames::Reload;
const Name kThrowGrenade = InputNames::ThrowGrenade;
const Name kMelee = InputNames::Melee;
const Name kIsFiring = "isFiring";
constexpr float kMuzzleFlashTime = 0.05f;
constexpr float kShellLifetime = 3.0f;
// The weapon only fires from its rest rotation (a run tilt must have settled first).
constexpr float kRestDot = 0.999999f;

}  // namespace

void genericShooter::PlayOnce(AudioSource* source, const AudioClipPtr& clip) {
  // A weapon that is not in hand (its refill runs while it is put away) makes no sound.
  if (!source || !clip || !source->isActiveAndEnabled()) return;
  // Clip, loop and volume are set on each play, because the ready, empty and reload sounds share
  // one source.
  source->clip = clip;
  source->loop = false;
  source->volume = 1.0f;
  source->Play();
}

void genericShooter::DeclareOperations(OperationBuilder<genericShooter>& ops) {
  ops.Add("doRetract", &genericShooter::doRetract);
  ops.Add("doNormal", &genericShooter::doNormal);
  ops.Add("pickAmmo", &genericShooter::pickAmmo);
  // These point to virtual members, so a call by name reaches a derived weapon's own version.
  ops.Add("fire", &genericShooter::fire);
  ops.Add("reload", &genericShooter::reload);
  ops.Add("firedelayed", &genericShooter::firedelayed);
}

bool genericShooter::SoundOn() {
  return weapon_hands::SoundOn();
}

void genericShooter::Awake() {
  if (Transform* r = rayfirer.get()) weaponfirer = r->gameObject()->GetComponent<raycastfire>();
  weapon_hands::LinkPlayer(this, player, playercontrol, inventory);
  myanimation = GetComponent<Animation>();
  if (Transform* rc = recoilCamera.get())
    cameracontroller = rc->gameObject()->GetComponent<camerarotate>();
  // Two links with different jobs: weaponfirer traces this weapon's shots, while rFire, found in
  // the scene, carries the trigger flags startFire and isFireBtnPressed. They may be the same
  // component.
  rFire = FindObjectOfType<raycastfire>();
  if (!weaponfirer) {
    weaponfirer = rFire;
    Log::Warning("weapons: firearm '", name(),
                 "': no shot component on its ray carrier; using the scene's");
  }
  if (!myanimation)
    Log::Warning("weapons: firearm '", name(), "' has no animation player; it cannot reload");
}

void genericShooter::OnEnable() {
  // The flash may have been left on if the weapon was put away before MuzzleRoutine could hide it.
  if (Transform* m = muzzle.get()) m->gameObject()->SetActive(false);
  // Drawing a weapon reloads it; a reload cut short by holstering is not resumed.
  reload();
  isreloading = false;
  if (raycastfire* f = weaponfirer.get()) f->Position = muzzlesmoke;
}

void genericShooter::OnDisable() {
  // Cleared only while it is still this weapon's: if the next weapon was enabled first, it has
  // already put its own point there.
  if (raycastfire* f = weaponfirer.get(); f && f->Position.get() == muzzlesmoke.get())
    f->Position = nullptr;
  if (reloadRunning_) {
    // The reload's routine dies with the weapon; without this the player could never climb
    // again (and the inventory would stay locked) until some later reload finished.
    reloadRunning_ = false;
    if (playercontroller* pc = playercontrol.get()) {
      pc->canclimb = true;
      pc->IsReloading(false);
    }
    if (weaponselector* inv = inventory.get()) inv->canswitch = true;
    canaim = true;
  }
}

void genericShooter::Start() {
  // Whatever is loaded now becomes the magazine size, on which Refill(), TopUp() and the low-ammo
  // check depend.
  clipSize = currentammo;
  nextField = normalFOV;
  weaponnextfield = weaponnormalFOV;
  if (Animation* a = myanimation.get()) a->Stop();
  onstart();
}

void genericShooter::onstart() {
  if (AudioSource* s = myAudioSource.get()) s->Stop();
  if (AudioSource* s = fireAudioSource.get()) s->Stop();
  if (raycastfire* f = weaponfirer.get()) {
    // Copied once here; of these values only inaccuracy is passed on again each frame, as it
    // changes with aiming.
    f->range = range;
    f->force = force;
    f->damage = damage;
    f->projectilecount = projectilecount;
    f->inaccuracy = inaccuracy;
  }
  // Awake may have found no inventory on or above the player; one found in the scene is then given
  // this weapon's reserve.
  if (!inventory) {
    inventory = FindObjectOfType<weaponselector>();
    if (weaponselector* inv = inventory.get()) inv->InitCurrentWeaponAmmo(ammo);
  }
  ShowAim(false);
  if (Animation* a = myanimation.get()) a->Stop();
  if (isreloading) {
    SetHeadFiring(false);
    reload();
    return;
  }
  if (Transform* c = clipShell.get()) c->gameObject()->SetActive(true);
  if (SoundOn()) PlayOnce(myAudioSource.get(), readySound);
  if (Animation* a = myanimation.get(); a && !readyAnim.name.empty()) a->Play(readyAnim.name);
  canaim = true;
  canfire = true;
  ShowAim(true);
}

void genericShooter::doRetract() {
  if (Animation* a = myanimation.get(); a && !hideAnim.name.empty()) a->Play(hideAnim.name);
}

// Takes the new total, not the number of rounds picked up: the old reserve is replaced.
void genericShooter::pickAmmo(int total) {
  ammo = total;
}

void genericShooter::ShowAim(bool on) {
  if (weaponselector* inv = inventory.get()) inv->showAIM(on);
}

void genericShooter::SetHeadFiring(bool firing) {
  if (Animator* h = head.get()) h->SetBool(kIsFiring, firing);
}

bool genericShooter::AnimationPlaying() const {
  const Animation* a = myanimation.get();
  return a && a->isPlaying();
}

// An analogue trigger counts as held once its axis passes 0.1.
bool genericShooter::FireHeld() const {
  return Input::GetButton(kFire1) || Input::GetAxis(kFire1) > 0.1f;
}

bool genericShooter::AutoFireWants() const {
  const raycastfire* f = rFire.get();
  return f && f->startFire;
}

void genericShooter::MoveTowardsPose(const Vector3& target, float step) {
  transform()->SetLocalPosition(Vec3::MoveTowards(transform()->localPosition(), target, step));
}

void genericShooter::Update() {
  GP_UIManagerScript* ui = GP_UIManagerScript::instance.get();
  // A scene without the UI manager behaves as if paused: no input is read and the weapon does not
  // move.
  if (ui && !ui->isGamePause) Frame();
  if (isreloading) SetHeadFiring(false);
}

// The order of the steps counts. The pose branch sets canfire, the empty-magazine check may take
// it back, and only then is the trigger acted on.
void genericShooter::Frame() {
  const float dt = Time::deltaTime();
  raycastfire* firer = weaponfirer.get();
  weaponselector* inv = inventory.get();
  playercontroller* pc = playercontrol.get();
  const bool running = pc && pc->running;
  const bool fireHeld = FireHeld();

  if (Input::GetButton(kReload) && currentammo != clipSize && ammo > 0) reload();
  // Hands over the spread chosen by the previous frame's pose, since this frame's is set further
  // down.
  if (firer) firer->inaccuracy = inaccuracy;

  // The share of the remaining gap closed this frame: at 0.02 s it is 0.04, so a zoom from 60 to
  // 40 degrees begins with a step of 0.8. The clamp keeps a long frame from overshooting.
  const float zoom = Mathf::Clamp(2.0f * dt, 0.0f, 1.0f);
  if (Camera* main = Camera::main())
    main->fieldOfView = Mathf::Lerp(main->fieldOfView, nextField, zoom);
  if (Camera* wc = weaponcamera.get())
    wc->fieldOfView = Mathf::Lerp(wc->fieldOfView, weaponnextfield, zoom);
  if (inv) inv->currentammo = currentammo;

  // More than a second of level time must pass between throws. The last throw is kept in the
  // inventory, so changing weapons does not shorten the wait.
  if (Input::GetButtonUp(kThrowGrenade) && !AnimationPlaying() && inv && inv->grenade > 0 &&
      Time::timeSinceLevelLoad() > inv->lastGrenade + 1.0f) {
    // The HUD button charges the profile's stock (a scene without the controls has none).
    if (auto* button = GrenadeThrowHandlerScript::Instance.get()) button->OnGrenadeClick();
    inv->lastGrenade = Time::timeSinceLevelLoad();
    StartCoroutine(ThrowRoutine());
  }
  // This button uses a health kit, so it does nothing at full hit points; MeleeRoutine then shows
  // the off-hand object.
  if (Input::GetButtonUp(kMelee) && !AnimationPlaying() && pc &&
      pc->hitpoints != pc->maxhitpoints) {
    if (auto* button = HealthKitHandlerScript::Instance.get()) button->OnHealthKitClick();
    StartCoroutine(MeleeRoutine());
  }

  const float s = speed * dt;
  auto zoomNormal = [&] {
    nextField = normalFOV;
    weaponnextfield = weaponnormalFOV;
  };
  Animation* anim = myanimation.get();
  // Set by the throw and melee routines. It is tested first, so their hold outranks both running
  // and the trigger.
  if (retract) {
    canaim = false;
    canfire = false;
    MoveTowardsPose(retractPos, 2.0f * s);
    zoomNormal();
  } else if (!running || AutoFireWants() || fireHeld) {
    // Pulling the trigger during a run also leads here. A run clip left playing would make
    // ShotGate() refuse the shot, so it is faded out; aiming still waits for the run to end.
    if (isDemRun && anim && anim->isPlaying()) {
      if (!idleAnim.name.empty()) anim->CrossFade(idleAnim.name);
      isDemRun = false;
    }
    canfire = true;
    wantedrotation = Vec3::zero;
    const bool aiming =
        (Input::GetButton(kAim) || Input::GetAxis(kAim) > 0.1f) && canaim && !running;
    if (aiming) {
      inaccuracy = spreadAim;
      MoveTowardsPose(aimposition, s);
      // Kick() passes this to the camera: 1 when aiming, 5 otherwise.
      recoil = 1.0f;
      nextField = aimFOV;
      weaponnextfield = weaponaimFOV;
    } else {
      inaccuracy = spreadNormal;
      MoveTowardsPose(normalposition, s);
      zoomNormal();
      recoil = 5.0f;
    }
  } else {
    canfire = false;
    if (!runAnim.name.empty()) {
      MoveTowardsPose(normalposition, s);
      if (anim && !anim->isPlaying()) anim->CrossFade(runAnim.name);
      isDemRun = true;
    } else {
      // Without a run clip the weapon only tilts: nothing to fade out of after the run, and a
      // fade into the idle clip would hold the next shot back until it ended.
      MoveTowardsPose(runposition, s);
      wantedrotation = Vector3(runXrotation, runYrotation, 0);
    }
    zoomNormal();
  }

  // A held trigger brings a tilted weapon back to rest sooner, and so the first shot too: with s
  // at 0.05, half of the remaining turn is made in a frame instead of 0.15 of it.
  multiplier = fireHeld ? 10.0f : 3.0f;
  transform()->SetLocalRotation(
      Quat::Lerp(transform()->localRotation(), Quat::Euler(wantedrotation), s * multiplier));

  if (currentammo <= 0) {
    if (ammo <= 0) {
      canfire = false;
      canreload = false;
      AudioSource* src = myAudioSource.get();
      // The isPlaying test keeps a held trigger from restarting the empty click each frame.
      if ((fireHeld || AutoFireWants()) && src && !src->isPlaying() && SoundOn())
        PlayOnce(src, emptySound);
    } else {
      // Rounds picked up after running dry must be loadable again.
      canreload = true;
      // Asked again every frame, so a reload refused because the fire clip was playing starts once
      // that clip has ended.
      reload();
    }
  }

  if (!isreloading && canfire) {
    // Compares the zoom's goal, not the current view, so the display changes as soon as aiming
    // begins. The two weapon fields of view must differ for this to work.
    ShowAim(weaponnextfield != weaponaimFOV);
    if (fireHeld) {
      fire();
      if (raycastfire* f = rFire.get()) f->isFireBtnPressed = true;
    } else {
      SetHeadFiring(false);
      if (raycastfire* f = rFire.get()) f->isFireBtnPressed = false;
    }
    // With the trigger held as well, this is a second call in the same frame; the fire clip
    // started by the first makes ShotGate() refuse it.
    if (AutoFireWants()) fire();
  } else if (!running) {
    ShowAim(false);
  }
}

// The playing clip sets the rate of fire: a held trigger calls fire() each frame, and the next
// shot waits for the clip to end. The dot product of two unit quaternions is the cosine of half
// the angle between them, so the limit of 0.999999 lets through a tilt of about 0.16 degrees.
bool genericShooter::ShotGate() const {
  const bool atRest = glm::dot(transform()->localRotation(), Quat::identity) > kRestDot;
  return !AnimationPlaying() && atRest;
}

// Pushes the weapon back by 0.01 to 0.05 on its local z; nothing here brings it back, as
// MoveTowardsPose() does that over the next frames.
void genericShooter::Kick() {
  Vector3 kick = transform()->localPosition();
  kick.z += Random::Range(-0.05f, -0.01f);
  transform()->SetLocalPosition(kick);
  if (camerarotate* cam = cameracontroller.get()) cam->dorecoil(recoil);
}

void genericShooter::HitScan(const Ref<Transform>& from) {
  if (raycastfire* f = weaponfirer.get()) {
    // Set before each shot, because weapons with two barrels change muzzle from one shot to the
    // next.
    f->currentmuzzle = from;
    f->fire();
  }
}

void genericShooter::PitchedFireSound(AudioSource* source) {
  if (!SoundOn() || !source || !fireSound) return;
  source->pitch = 0.9f + Random::value() * 0.1f;
  source->PlayOneShot(fireSound);
}

void genericShooter::PlayClip(const AnimationClip& clip, float clipSpeed) {
  Animation* a = myanimation.get();
  if (!a || clip.name.empty()) return;
  if (AnimationState* st = a->GetState(clip.name)) st->speed = clipSpeed;
  a->Play(clip.name);
}

void genericShooter::LowAmmoCheck() {
  // Integer halving: a magazine of 7 warns from 3 rounds down, one of 8 from 4. The count must
  // already be reduced by the shot.
  if (clipSize / 2 >= currentammo)
    if (playercontroller* pc = playercontrol.get()) pc->IsLowAmmo(true);
}

void genericShooter::ReloadVoice() {
  // A full magazine (the refill on drawing) gets no voice line.
  if (currentammo < clipSize)
    if (auto* sound = SoundManagerScript::Instance.get()) sound->TriggerAtReloadingVO();
}

// Pairs with ReleaseAfterReload(). reloadRunning_ tells OnDisable that the hold is still on and
// has to be undone there. The hint decides only whether the player is told of the reload.
void genericShooter::HoldForReload(bool hint) {
  reloadRunning_ = true;
  if (playercontroller* pc = playercontrol.get()) {
    if (hint) pc->IsReloading(true);
    pc->canclimb = false;
  }
  if (weaponselector* inv = inventory.get()) inv->canswitch = false;
  isreloading = true;
  canaim = false;
}

void genericShooter::ReleaseAfterReload() {
  reloadRunning_ = false;
  isreloading = false;
  canaim = true;
  if (weaponselector* inv = inventory.get()) inv->canswitch = true;
  if (playercontroller* pc = playercontrol.get()) {
    pc->canclimb = true;
    pc->IsReloading(false);
  }
}

// Sets the magazine instead of adding to it: with a size of 8, 3 loaded and 20 in reserve, it ends
// with 8 loaded and 12 in reserve.
void genericShooter::Refill() {
  const int m = std::min(ammo, clipSize);
  ammo -= m;
  currentammo = m;
  if (weaponselector* inv = inventory.get()) inv->UpdateCurrentWeaponAmmo(ammo);
}

// Keeps the loaded rounds and draws only the gap: with a size of 8, 3 loaded and 20 in reserve, it
// takes 5 and leaves 15. A reserve of 2 would give 5 loaded and none left.
void genericShooter::TopUp() {
  const int m = std::min(ammo, clipSize - currentammo);
  ammo -= m;
  currentammo += m;
  if (weaponselector* inv = inventory.get()) inv->UpdateCurrentWeaponAmmo(ammo);
}

// Checks only the reserve; the caller has to stop at the magazine size.
void genericShooter::LoadOne() {
  if (ammo <= 0) return;
  --ammo;
  ++currentammo;
  if (weaponselector* inv = inventory.get()) inv->UpdateCurrentWeaponAmmo(ammo);
}

void genericShooter::fire() {
  if (!ShotGate()) {
    SetHeadFiring(false);
    return;
  }
  Kick();
  StartCoroutine(MuzzleRoutine());
  HitScan(muzzle);
  if (SoundOn())
    if (AudioSource* src = fireAudioSource.get(); src && fireSound) src->PlayOneShot(fireSound);
  PlayClip(fireAnim, fireAnimSpeed);
  // Spent before the next steps, since LowAmmoCheck() and the reload test read the new count.
  currentammo -= 1;
  LowAmmoCheck();
  StartCoroutine(ShellRoutine());
  if (currentammo <= 0) reload();
}

// Both links are taken by value, because a coroutine may outlive the references its caller holds.
Routine genericShooter::MuzzleRoutine(Ref<Transform> flash, Ref<Transform> smoke) {
  if (Transform* s = smoke.get())
    if (auto* ps = s->gameObject()->GetComponent<ParticleSystem>()) ps->Emit(1);
  if (!flash) co_return;
  Vector3 e = flash->localEulerAngles();
  e.z = Random::Range(0.0f, 360.0f);
  flash->SetLocalEulerAngles(e);
  flash->gameObject()->SetActive(true);
  co_await WaitForSeconds{kMuzzleFlashTime};
  // Fetched again, as the flash may have been destroyed during the wait.
  if (Transform* m = flash.get()) m->gameObject()->SetActive(false);
}

Routine genericShooter::ShellRoutine(float delay, Ref<Transform> from) {
  co_await WaitForSeconds{delay};
  Ref<GameObject> copy;
  if (shell && from) copy = Instantiate(shell, from->position(), from->rotation());
  co_await NextFrame{};
  // The case is held by a Ref across the frame's wait and passed over if it has gone by then.
  if (GameObject* c = copy.get()) {
    if (auto* body = c->GetComponent<Rigidbody>()) {
      body->AddRelativeForce({60, 70, 0});
      body->AddRelativeTorque({500, 20, 800});
    }
    c->transform()->SetLocalRotation(transform()->localRotation() *
                                     Quat::Euler(0, Random::Range(-90.0f, 90.0f), 0));
    Object::Destroy(c, kShellLifetime);
  }
  // The base fire() leaves the head's firing pose to this line, so it begins after the shell
  // delay, with or without a case.
  SetHeadFiring(true);
}

void genericShooter::reload() {
  Animation* a = myanimation.get();
  // Refusals are silent, so callers can ask each frame without keeping track of the reload
  // themselves.
  if (!a || a->isPlaying() || !canreload || isreloading) return;
  const float length = reloadAnim.length;
  StartCoroutine(ReloadRoutine(length));
  if (SoundOn()) PlayOnce(myAudioSource.get(), reloadSound);
  if (!reloadAnim.name.empty()) a->Play(reloadAnim.name);
  ReloadVoice();
}

Routine genericShooter::ReloadRoutine(float length) {
  HoldForReload(true);
  co_await WaitForSeconds{length * 0.5f};
  // Half-way through the clip, at 1 s of 2. A reload cut short before this leaves both magazine
  // and reserve as they were.
  Refill();
  co_await WaitForSeconds{length * 0.5f};
  ReleaseAfterReload();
}

Routine genericShooter::ThrowRoutine() {
  if (auto* sound = SoundManagerScript::Instance.get()) sound->TriggerAtGrenadeThrowVO();
  canfire = false;
  retract = true;
  weapon_hands::ShowOffHand(grenadethrower.get(), "throwstuff", true);
  // A fixed time; the clip length returned by ShowOffHand() is not used here.
  co_await WaitForSeconds{kThrowTime};
  retract = false;
  canaim = true;
  canfire = true;
  weapon_hands::HideOffHand(grenadethrower);
}

Routine genericShooter::MeleeRoutine() {
  Transform* m = meleeweapon.get();
  // An object still showing means an earlier run has not finished; a second one would have its
  // retract ended too soon by the first.
  if (m && m->gameObject()->activeSelf()) co_return;
  retract = true;
  canfire = false;
  const float length = weapon_hands::ShowOffHand(m, "melee");
  // With no object or no clip the length is 0, so the weapon is not kept down.
  co_await WaitForSeconds{length};
  retract = false;
  canaim = true;
  canfire = true;
  weapon_hands::HideOffHand(meleeweapon);
}

Routine genericShooter::firedelayed(float t) {
  co_await WaitForSeconds{t};
  // Looked up after the wait, so a shot component gone by then costs only this hit.
  if (raycastfire* f = weaponfirer.get()) f->fireMelee();
}
