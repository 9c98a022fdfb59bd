/*
 * Runs a two-grip stabbing weapon as a per-frame loop: Update() eases the cameras and the pose,
 * handles the grenade throw, then asks fire() for a stab. isA records the grip held and selects
 * the hide, switch and stab clips. A playing clip is the lock the actions share: switching,
 * throwing and stabbing are refused until the animation player is idle. Start() and doNormal()
 * both go through onstart(), which hands values to the shared shot and returns to grip A.
 */
#include "game/weapons/knife.h"

#include "engine/anim/Animation.h"
#include "engine/audio/AudioSource.h"
#include "engine/render/Camera.h"
#include "game/player/GrenadeThrowHandlerScript.h"
#include "game/player/playercontroller.h"
#include "game/weapons/WeaponHands.h"
#include "game/weapons/raycastfire.h"
#include "game/weapons/weaponselector.h"

using namespace engine;

namespace {
using weapon_hands::SoundOn;

// The list must not be empty, as there would be no element to return; fire() checks each of its
// lists before calling.
template <class T>
const T& Pick(const std::vector<T>& v) {
  return v[static_cast<std::size_t>(Random::Range(0, static_cast<int>(v.size())))];
}
}  // namespace

void knife::DeclareOperations(OperationBuilder<knife>& ops) {
  ops.Add("doRetract", &knife::doRetract);
  ops.Add("doNormal", &knife::doNormal);
  ops.Add("doswitch", &knife::doswitch);
  ops.Add("fire", &knife::fire);
}

void knife::Awake() {
  if (Transform* r = rayfirer.get()) weaponfirer = r->gameObject()->GetComponent<raycastfire>();
  weapon_hands::LinkPlayer(this, player, playercontrol, inventory);
  myanimation = GetComponent<Animation>();
  rFire = FindObjectOfType<raycastfire>();
  // weaponfirer casts the stab while rFire supplies the auto-fire signal; with no shot found on
  // rayfirer, one component does both.
  if (!weaponfirer) weaponfirer = rFire;
  if (!myanimation) Log::Warning("knife '", name(), "' has no animation player; it stabs nothing");
}

// The shared shot looks for enemies along a ray of this range every frame, so a reach of 2 keeps
// auto-fire from starting on distant ones.
void knife::OnEnable() {
  if (raycastfire* f = rFire.get()) f->range = range;
}

void knife::OnDisable() {
  if (raycastfire* f = rFire.get()) f->range = kSharedRange;
}

void knife::Start() {
  if (Animation* a = myanimation.get()) a->Stop();
  onstart();
}

void knife::onstart() {
  if (AudioSource* s = myAudioSource.get()) s->Stop();
  if (AudioSource* s = fireAudioSource.get()) s->Stop();
  retract = false;
  if (Animation* a = myanimation.get()) a->Stop();
  // The stab itself ignores these values: fireMelee() uses its own reach, spread, force and
  // damage.
  if (raycastfire* f = weaponfirer.get()) {
    f->inaccuracy = inaccuracy;
    f->range = range;
    f->force = force;
    f->damage = damage;
    f->projectilecount = 1;
  }
  if (!inventory) {
    inventory = FindObjectOfType<weaponselector>();
    if (weaponselector* inv = inventory.get()) inv->InitCurrentWeaponAmmo(-1);
  }
  if (weaponselector* inv = inventory.get()) inv->showAIM(false);
  if (AudioSource* s = myAudioSource.get(); s && readySound && SoundOn()) {
    s->clip = readySound;
    s->loop = false;
    s->Play();
  }
  Play(readytoA);
  isA = true;
}

void knife::doRetract() {
  Play(isA ? hideA : hideB);
}

void knife::doNormal() {
  retract = false;
  onstart();
}

void knife::doswitch() {
  if (AnimationPlaying()) return;
  // The clip is named for the grip being entered and must be picked before isA flips: from A,
  // switchB plays and isA becomes false.
  Play(isA ? switchB : switchA);
  isA = !isA;
  if (AudioSource* s = myAudioSource.get(); s && readySound) {
    s->clip = readySound;
    s->volume = 1.0f;
    s->loop = false;
    s->Play();
  }
}

bool knife::AnimationPlaying() const {
  const Animation* a = myanimation.get();
  return a && a->isPlaying();
}

void knife::Play(const AnimationClip& clip) {
  if (Animation* a = myanimation.get(); a && !clip.name.empty()) a->Play(clip.name);
}

void knife::MoveTowardsPose(const Vector3& target, float step) {
  transform()->SetLocalPosition(Vec3::MoveTowards(transform()->localPosition(), target, step));
}

void knife::Update() {
  const float dt = Time::deltaTime();
  weaponselector* inv = inventory.get();
  if (inv) inv->currentammo = 0;
  // Share of the remaining gap closed this frame: at 0.02 s it is 0.04, so a view at 45 moves to
  // 45.8 on its way to 65.
  const float zoom = Mathf::Clamp(2.0f * dt, 0.0f, 1.0f);
  if (Camera* main = Camera::main())
    main->fieldOfView = Mathf::Lerp(main->fieldOfView, normalFOV, zoom);
  if (Camera* wc = weaponcamera.get())
    wc->fieldOfView = Mathf::Lerp(wc->fieldOfView, weaponnormalFOV, zoom);

  if (Input::GetButtonUp(InputNames::ThrowGrenade) && !AnimationPlaying() && inv &&
      inv->grenade > 0 && Time::timeSinceLevelLoad() > inv->lastGrenade + 1.0f) {
    if (auto* button = GrenadeThrowHandlerScript::Instance.get()) button->OnGrenadeClick();
    inv->lastGrenade = Time::timeSinceLevelLoad();
    StartCoroutine(ThrowRoutine());
  }

  const float s = speed * dt;
  const playercontroller* pc = playercontrol.get();
  Animation* anim = myanimation.get();
  if (retract) {
    MoveTowardsPose(retractPos, 2.0f * s);
  } else if (pc && pc->running) {
    if (!runAnim.name.empty()) {
      MoveTowardsPose(normalposition, s);
      if (anim && !anim->isPlaying()) anim->CrossFade(runAnim.name);
    } else {
      MoveTowardsPose(runposition, s);
      wantedrotation = Vector3(runXrotation, runYrotation, 0);
    }
    isDemRun = true;
  } else {
    // isDemRun stays set until a clip is found playing, so the fade to idle is asked for once
    // after a run, not every frame.
    if (isDemRun && anim && anim->isPlaying()) {
      if (!idleAnim.name.empty()) anim->CrossFade(idleAnim.name);
      isDemRun = false;
    }
    wantedrotation = Vec3::zero;
    MoveTowardsPose(normalposition, s);
  }
  transform()->SetLocalRotation(
      Quat::Lerp(transform()->localRotation(), Quat::Euler(wantedrotation), s * 3.0f));

  if (Input::GetButton(InputNames::Fire1) || Input::GetAxis(InputNames::Fire1) > 0.1f) fire();
  if (const raycastfire* f = rFire.get(); f && f->startFire) fire();
}

void knife::fire() {
  // Held input asks again every frame; the length of the stab clip is what sets the attack rate.
  if (AnimationPlaying()) return;
  if (AudioSource* src = fireAudioSource.get(); src && !fireSounds.empty() && SoundOn()) {
    src->clip = Pick(fireSounds);
    src->pitch = 0.98f + Random::value() * 0.1f;
    src->Play();
  }
  const auto& clips = isA ? fireAnimsA : fireAnimsB;
  if (!clips.empty()) Play(Pick(clips));
  StartCoroutine(StabLater());
}

// The ray leaves from where the shot points after the wait, not where it pointed when the stab
// began.
Routine knife::StabLater() {
  co_await WaitForSeconds{kStabDelay};
  if (raycastfire* f = weaponfirer.get()) f->fireMelee();
}

// retract outranks running in Update(), so the knife stays down even if the player runs; onstart()
// clears it early.
Routine knife::ThrowRoutine() {
  retract = true;
  weapon_hands::ShowOffHand(grenadethrower.get(), "throwstuff", true);
  co_await WaitForSeconds{kThrowTime};
  retract = false;
  weapon_hands::HideOffHand(grenadethrower);
}
