#include "game/weapons/slowmobullet.h"

#include "engine/audio/AudioSource.h"
#include "game/ai/SoldierHitBox.h"
#include "game/session/GP_UIManagerScript.h"
#include "game/session/GameManagerScript.h"

using namespace engine;

namespace {
void Whoosh(AudioSource* source, const AudioClipPtr& clip) {
  if (source && clip) source->PlayOneShot(clip);
}
}  // namespace

void slowmobullet::Awake() {
  lstbult = true;
  Whoosh(audio.get(), startin);
  Time::SetTimeScale(0.001f);
  StartCoroutine(SpeedUp());
}

Routine slowmobullet::SpeedUp() {
  co_await WaitForSecondsRealtime{2.0f};
  Time::SetTimeScale(0.025f);
}

void slowmobullet::OnEnable() {
  if (auto* ui = GP_UIManagerScript::instance.get()) ui->ToSetPlayerUI(false);
  if (auto* session = GameManagerScript::Instance.get()) session->SetPlayerCam(false);
}

void slowmobullet::OnDisable() {
  // Each owner only if it is still there: the far clip comes back even without the controls.
  if (auto* session = GameManagerScript::Instance.get()) session->SetPlayerCam(true);
  if (auto* ui = GP_UIManagerScript::instance.get()) ui->ToSetPlayerUI(true);
}

void slowmobullet::OnDestroy() {
  // However it went (its scene unloaded with it), the sequence is over: the shot would hold back
  // the last enemy's damage for a bullet that no longer flies.
  lstbult = false;
}

void slowmobullet::End() {
  lstbult = false;
  Time::SetTimeScale(1.0f);
  Object::Destroy(gameObject());
}

void slowmobullet::Update() {
  if (destroyPending()) return;
  Transform* goal = target.get();
  if (!goal) {
    // The target went during the flight: no kill, just normal time again.
    End();
    return;
  }
  Transform* self = transform();
  self->SetPosition(
      Vec3::MoveTowards(self->position(), goal->position(), speed * Time::deltaTime()));
  const float d = Vec3::Distance(self->position(), goal->position());
  if (d < 2.5f) Time::SetTimeScale(0.001f);
  if (d < 2.0f) {
    Time::SetTimeScale(0.01f);
    if (!once) {
      once = true;
      Whoosh(audio.get(), startin);
    }
  }
  if (d < 0.001f) {
    // Normal time before the kill: the kill may be the victory, whose own slow motion must hold.
    SoldierHitBox* box = goal->gameObject()->GetComponent<SoldierHitBox>();
    End();
    if (box) box->Damage(kArrivalDamage);
  }
}
