/*
 * Poses a hand-held detonator and sets off the charge held in bombInstance. Drawing it, through
 * Start or the doNormal operation, runs onstart, which works out bombready. Update then reads the
 * input and starts a routine for a detonation, a grenade throw or a melee move. The routines
 * answer through shared flags: retract steers the pose in Update, canfire holds back a further
 * throw or melee, and a playing clip delays a new action.
 */
#include "game/weapons/remoter.h"

#include "engine/anim/Animation.h"
#include "engine/audio/AudioSource.h"
#include "engine/render/Camera.h"
#include "game/player/playercontroller.h"
#include "game/weapons/WeaponHands.h"
#include "game/weapons/weaponselector.h"

using namespace engine;

namespace {
using weapon_hands::SoundOn;
constexpr float kThrowFallback = 1.2f;
}  // namespace

// The inventory reaches the drawn weapon by broadcasting names, so doRetract, doNormal and
// pickAmmo must stay spelled as weaponselector sends them.
void remoter::DeclareOperations(OperationBuilder<remoter>& ops) {
  ops.Add("doRetract", &remoter::doRetract);
  ops.Add("doNormal", &remoter::doNormal);
  ops.Add("pickAmmo", &remoter::pickAmmo);
  ops.Add("fire", &remoter::fire);
}

void remoter::Awake() {
  weapon_hands::LinkPlayer(this, player, playercontrol, inventory);
  myanimation = GetComponent<Animation>();
}

void remoter::Start() {
  bombready = false;
  clipSize = currentammo;
  nextField = normalFOV;
  weaponnextfield = weaponnormalFOV;
  if (Animation* a = myanimation.get()) a->Stop();
  onstart();
}

void remoter::onstart() {
  if (AudioSource* s = myAudioSource.get()) s->Stop();
  if (AudioSource* s = fireAudioSource.get()) s->Stop();
  if (Transform* h = handbomb.get()) h->gameObject()->SetActive(true);
  // Armed whenever a charge is out there to set off (drawing it again re-arms it).
  bombready = bombInstance && bombInstance->gameObject()->activeInHierarchy();
  // The reserve is booked only when the inventory is first found here. InitCurrentWeaponAmmo adds
  // to the slot, so booking at each draw would turn 200 into 400 on the second one.
  if (!inventory) {
    inventory = FindObjectOfType<weaponselector>();
    if (weaponselector* inv = inventory.get()) inv->InitCurrentWeaponAmmo(ammo);
  }
  if (weaponselector* inv = inventory.get()) inv->showAIM(false);
  if (Animation* a = myanimation.get()) a->Stop();
  if (!isreloading) {
    if (AudioSource* s = myAudioSource.get(); s && readySound && SoundOn()) {
      s->clip = readySound;
      s->volume = 1.0f;
      s->Play();
    }
    if (Animation* a = myanimation.get(); a && !readyAnim.name.empty()) a->Play(readyAnim.name);
  }
}

void remoter::doRetract() {
  if (Animation* a = myanimation.get(); a && !hideAnim.name.empty()) a->Play(hideAnim.name);
}

bool remoter::AnimationPlaying() const {
  const Animation* a = myanimation.get();
  return a && a->isPlaying();
}

void remoter::Update() {
  const float dt = Time::deltaTime();
  // Share of the remaining distance covered this frame. At a dt of 0.02 it is 0.04, so a field of
  // view of 45 heading for 65 becomes 45.8. The clamp stops a frame longer than half a second from
  // overshooting.
  const float zoom = Mathf::Clamp(2.0f * dt, 0.0f, 1.0f);
  if (Camera* main = Camera::main())
    main->fieldOfView = Mathf::Lerp(main->fieldOfView, nextField, zoom);
  if (Camera* wc = weaponcamera.get())
    wc->fieldOfView = Mathf::Lerp(wc->fieldOfView, weaponnextfield, zoom);
  weaponselector* inv = inventory.get();
  if (inv) inv->currentammo = currentammo;

  // The detonator's own throw does not charge the HUD stock.
  if (Input::GetButton(InputNames::ThrowGrenade) && !AnimationPlaying() && inv &&
      inv->grenade > 0 && canfire && Time::timeSinceLevelLoad() > inv->lastGrenade + 1.0f) {
    // The stamp is kept in the inventory rather than in this weapon. A throw at 12.0 s holds back
    // the next until after 13.0 s. The grenade count itself drops in throwgrenade::throwstuff.
    inv->lastGrenade = Time::timeSinceLevelLoad();
    StartCoroutine(ThrowRoutine());
  }
  if (Input::GetButton(InputNames::Melee) && !AnimationPlaying() && canfire)
    StartCoroutine(MeleeRoutine());

  const float s = speed * dt;
  const playercontroller* pc = playercontrol.get();
  auto move = [&](const Vector3& to, float step) {
    transform()->SetLocalPosition(Vec3::MoveTowards(transform()->localPosition(), to, step));
  };
  if (retract) {
    move(retractPos, 2.0f * s);
  } else if (pc && pc->running) {
    move(runposition, s);
    wantedrotation = Vector3(runXrotation, runYrotation, 0);
  } else {
    move(normalposition, s);
    wantedrotation = Vec3::zero;
  }
  transform()->SetLocalRotation(
      Quat::Lerp(transform()->localRotation(), Quat::Euler(wantedrotation), s * 3.0f));

  const bool fireHeld =
      Input::GetButton(InputNames::Fire1) || Input::GetAxis(InputNames::Fire1) > 0.1f;
  // If a playing clip makes fire() do nothing, bombready stays set, so a trigger still held
  // detonates once the clip ends. The ammo test below comes later and does not hold back a
  // detonation.
  if (fireHeld && bombready) fire();
  if (ammo <= 0) {
    canreload = false;
    AudioSource* src = myAudioSource.get();
    if (fireHeld && src && !src->isPlaying() && emptySound && SoundOn()) {
      src->clip = emptySound;
      src->Play();
    }
  }
}

void remoter::fire() {
  if (!AnimationPlaying()) StartCoroutine(FireRoutine());
}

Routine remoter::FireRoutine() {
  if (RemoteBomb* bomb = bombInstance.get()) bomb->StartCoroutine(bomb->explode());
  if (AudioSource* s = fireAudioSource.get(); s && fireSound && SoundOn()) {
    s->pitch = 0.9f + Random::value() * 0.1f;
    s->PlayOneShot(fireSound);
  }
  if (Animation* a = myanimation.get(); a && !fireAnim.name.empty()) a->Play(fireAnim.name);
  // Cleared so that a held trigger cannot start this routine again after the clip; onstart arms it
  // anew if the bomb is still active.
  bombready = false;
  co_await WaitForSeconds{fireAnim.length};
}

Routine remoter::ThrowRoutine() {
  canfire = false;
  retract = true;
  float length = weapon_hands::ShowOffHand(grenadethrower.get(), "throwstuff", true);
  // Without a usable clip length the wait would end almost at once and the off hand would be put
  // away before the throw.
  if (length <= 0.0f) length = kThrowFallback;
  co_await WaitForSeconds{length};
  retract = false;
  canfire = true;
  weapon_hands::HideOffHand(grenadethrower);
}

Routine remoter::MeleeRoutine() {
  Transform* m = meleeweapon.get();
  // Leaves before touching the flags, so the routine already under way keeps control of retract
  // and canfire.
  if (m && m->gameObject()->activeSelf()) co_return;
  retract = true;
  canfire = false;
  const float length = weapon_hands::ShowOffHand(m, "melee");
  co_await WaitForSeconds{length};
  retract = false;
  canfire = true;
  weapon_hands::HideOffHand(meleeweapon);
}
