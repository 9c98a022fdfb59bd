/*
 * Gives the weapon behaviours their common steps: asking whether sound is on, finding the player's
 * controller and inventory, and showing or hiding an off-hand object. A caller's coroutine can
 * wait for the length ShowOffHand returns before it hides the object again.
 */
#include "game/weapons/WeaponHands.h"

#include "engine/anim/Animation.h"
#include "game/frontend/SoundManagerScript.h"
#include "game/player/playercontroller.h"
#include "game/weapons/weaponselector.h"

using namespace engine;

namespace weapon_hands {

bool SoundOn() {
  auto* sound = SoundManagerScript::Instance.get();
  return !sound || sound->isSound;
}

// Both links are overwritten; a named player that lacks a component leaves that link empty, with
// no search upwards.
void LinkPlayer(const Component* self, const Ref<Transform>& player,
                Ref<playercontroller>& controller, Ref<weaponselector>& inventory) {
  if (Transform* p = player.get()) {
    controller = p->gameObject()->GetComponent<playercontroller>();
    inventory = p->gameObject()->GetComponent<weaponselector>();
  } else {
    controller = self->gameObject()->GetComponentInParent<playercontroller>();
    inventory = self->gameObject()->GetComponentInParent<weaponselector>();
  }
}

float ShowOffHand(Transform* hand, Name message, bool requireReceiver) {
  if (!hand) return 0.0f;
  // Switched on before the message goes out, so the receiver is active when it arrives.
  hand->gameObject()->SetActive(true);
  hand->gameObject()->SendMessage(message, {},
                                  requireReceiver ? SendMessageOptions::RequireReceiver
                                                  : SendMessageOptions::DontRequireReceiver);
  auto* a = hand->gameObject()->GetComponent<Animation>();
  return a ? a->clip.length : 0.0f;
}

void HideOffHand(const Ref<Transform>& hand) {
  if (Transform* h = hand.get()) h->gameObject()->SetActive(false);
}

}  // namespace weapon_hands
