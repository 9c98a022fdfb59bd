#include "game/weapons/throwgrenade.h"

#include "engine/anim/Animation.h"
#include "engine/audio/AudioSource.h"
#include "engine/physics/Rigidbody.h"
#include "game/frontend/SoundManagerScript.h"
#include "game/session/GameManagerScript.h"
#include "game/weapons/GrenadeFuse.h"
#include "game/weapons/raycastfire.h"
#include "game/weapons/weaponselector.h"

using namespace engine;

namespace {
void SetInvincible(bool on) {
  if (auto* session = GameManagerScript::Instance.get()) session->isInvincible = on;
}
}  // namespace

void throwgrenade::DeclareOperations(OperationBuilder<throwgrenade>& ops) {
  ops.Add("throwstuff", &throwgrenade::throwstuff);
  ops.Add("TriggerThrowAnimation", &throwgrenade::TriggerThrowAnimation);
  ops.Add("ThrowGrenade", &throwgrenade::ThrowGrenade);
}

void throwgrenade::Awake() {
  if (!myanimation) myanimation = GetComponent<Animation>();
}

void throwgrenade::throwstuff() {
  if (!player) {
    player = GameObject::Find("playerController");
    if (!player) player = gameObject()->transform()->root()->gameObject();
    if (GameObject* p = player.get()) inventory = p->GetComponent<weaponselector>();
  }
  if (!inventory && player) inventory = player->GetComponent<weaponselector>();
  Animation* a = myanimation.get();
  weaponselector* inv = inventory.get();
  if ((a && a->isPlaying()) || !inv || inv->grenade < 1) return;
  inv->grenade -= 1;
  throwing_ = true;
  SetInvincible(true);
  auto* sound = SoundManagerScript::Instance.get();
  if (AudioSource* s = myAudioSource.get(); s && throwSound && (!sound || sound->isSound)) {
    s->pitch = 0.9f + Random::value() * 0.1f;
    s->PlayOneShot(throwSound);
  }
  if (a) a->Play(kGetClip);
}

void throwgrenade::TriggerThrowAnimation() {
  if (Animation* a = myanimation.get()) a->Play(kThrowClip);
}

void throwgrenade::ThrowGrenade() {
  Transform* from = grenadeThrowPosition ? grenadeThrowPosition.get() : transform();
  Ref<GameObject> copy;
  if (projectile) copy = Instantiate(projectile, from->position(), from->rotation());
  // The thrower's grenade: its kills are the player's, named as the player's shots name them.
  if (GameObject* g = copy.get())
    if (auto* fuse = g->GetComponent<GrenadeFuse>())
      if (GameObject* p = player.get())
        if (auto* shot = p->GetComponentInChildren<raycastfire>(true))
          fuse->attackerID = shot->playerID;
  // The push waits a frame so the new body is in the world; the player is fair game again then.
  StartCoroutine(Launch(copy));
}

Routine throwgrenade::Launch(Ref<GameObject> grenade) {
  co_await NextFrame{};
  if (GameObject* g = grenade.get())
    if (auto* body = g->GetComponent<Rigidbody>())
      body->AddRelativeForce({0, throwforce * 0.25f, throwforce});
  throwing_ = false;
  SetInvincible(false);
}

void throwgrenade::OnDisable() {
  // Put away before the release (a switch, a ladder): the grenade stays in hand, and the player
  // must not stay invincible for the rest of the mission.
  if (!throwing_) return;
  throwing_ = false;
  SetInvincible(false);
}
