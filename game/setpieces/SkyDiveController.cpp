/*
 * Update turns the move axes into a movement vector, and FixedUpdate applies it to the rigidbody
 * at the physics rate. Opening the canopy sets ParachuteOpened and once, halves the speed and
 * starts the routine that changes the camera distance. Touching a landing volume while once is set
 * calls on the level spawner, replaces the looping air sound with the landing one and raises the
 * landing event after a delay.
 */
#include "game/setpieces/SkyDiveController.h"

#include <algorithm>

#include "engine/anim/Animator.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "game/session/EpisodeDataSpawner.h"
#include "game/setpieces/FreelookCam_.h"

using namespace engine;

void SkyDiveController::OnEnable() {
  if (GameObject* btn = ParachuteBTN.get()) btn->SetActive(true);
}

void SkyDiveController::Start() {
  if (FreelookCam_* cam = PlayerCamera.get()) {
    cam->gameObject()->SetActive(true);
    cam->distance = PlayerDistance;
  }
  if (Animator* a = GetComponent<Animator>()) playerAnimator = a;
  if (AudioSource* s = Playersounds.get()) {
    s->clip = Air;
    s->loop = true;
    if (Air) s->Play();
  }
  body_ = GetComponent<Rigidbody>();
}

void SkyDiveController::Update() {
  if (Input::GetKeyDown(KeyCode::Space) && !ParachuteOpened) OpenParachute();
  Vertical = Input::GetAxis("Vertical");
  Horizontal = Input::GetAxis("Horizontal");
  float a = x;
  // At 0.7 or more either way the lean target shifts by Sensitivity; in between it stays at x.
  if (Vertical >= 0.7f) a = x + Sensitivity;
  if (Vertical <= -0.7f) a = x - Sensitivity;
  if (ParachuteOpened) {
    Vector3 e = transform()->eulerAngles();
    // Euler angles come back in [0, 360): lean from the signed pitch so a small back tilt
    // does not swing the long way round.
    const float pitch = e.x > 180.0f ? e.x - 360.0f : e.x;
    // Covers a tenth of the remaining angle per frame: an e.x of 350 is a pitch of -10, and with a
    // target of 2 the result is -8.8.
    e.x = pitch + (a - pitch) * 0.1f;
    transform()->SetEulerAngles(e);
  }
  if (Animator* anim = playerAnimator.get()) {
    anim->SetFloat("H", Horizontal);
    anim->SetFloat("V", Vertical);
  }
  // The constant -0.2 makes the diver sink whatever the input: 0.4 units a second at a speed of 2,
  // and 0.2 once the canopy has halved it.
  movement = Vector3(Vertical, -0.2f, -Horizontal);
}

void SkyDiveController::FixedUpdate() {
  if (Rigidbody* rb = body_.get())
    rb->MovePosition(rb->position() + movement * PlayerMoveSpeed * Time::fixedDeltaTime());
}

void SkyDiveController::OpenParachute() {
  if (Animator* a = playerAnimator.get()) a->SetBool("OpenPerachute", true);
  StartCoroutine(CameraChange());
  if (Animator* a = ParachuteAnimator.get()) a->SetBool("opening", true);
  if (AudioSource* s = Playersounds.get(); s && Opening) s->PlayOneShot(Opening);
  if (GameObject* btn = ParachuteBTN.get()) btn->SetActive(false);
  ParachuteOpened = true;
  if (GameObject* fx = MovingEffect.get()) fx->SetActive(false);
  once = true;
  PlayerMoveSpeed *= 0.5f;
}

Routine SkyDiveController::CameraChange() {
  co_await NextFrame{};
  // The blend factor is not advanced: below 1 the distance settles short of the canopy's and
  // the change goes on setting it every frame.
  while (FreelookCam_* cam = PlayerCamera.get()) {
    // With the default values this is 8 + (12 - 8) * 1 = 12, so the loop ends on its first pass.
    cam->distance =
        PlayerDistance + (ParachuteDistance - PlayerDistance) * std::clamp(timef, 0.0f, 1.0f);
    if (cam->distance == ParachuteDistance) break;
    co_await NextFrame{};
  }
}

void SkyDiveController::OnTriggerEnter(Collider* other) {
  const std::string& tag = other->gameObject()->tag;
  if (tag == OpenParachuteTag && !once && !ParachuteOpened) OpenParachute();
  if (tag == "landing" && once) {
    if (EpisodeDataSpawner* level = EpisodeDataSpawner::Instance.get()) {
      level->EnvObj();
      level->VehiclesOn();
    }
    if (AudioSource* s = Playersounds.get()) {
      s->loop = false;
      s->Stop();
      if (Landing) s->PlayOneShot(Landing);
    }
    StartCoroutine(LandInvoke());
    // Cleared so that a second landing volume does nothing. ParachuteOpened stays true, which
    // keeps the key and the canopy volume from opening it again.
    once = false;
  }
}

Routine SkyDiveController::LandInvoke() {
  co_await WaitForSeconds{WaitForLandingInvoke};
  OnPlayerLandInvke.Invoke();
}
