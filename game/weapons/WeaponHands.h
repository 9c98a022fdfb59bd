#pragma once
// What every weapon behaviour does the same way: the sound setting, its links to the player, and
// the off-hand objects (grenade throw, injection) it shows, messages and hides again.
#include "engine/Engine.h"

class playercontroller;
class weaponselector;

namespace weapon_hands {

// Effects play unless the sound façade says the sound is off (a scene without one plays them).
bool SoundOn();

// The player controller and inventory: on `player` when the scene names it, else above `self`.
void LinkPlayer(const engine::Component* self, const engine::Ref<engine::Transform>& player,
                engine::Ref<playercontroller>& controller, engine::Ref<weaponselector>& inventory);

// Shows the off-hand object and sends it `message`; the length of its own clip (0 without one),
// the time the weapon stays down for it.
float ShowOffHand(engine::Transform* hand, engine::Name message, bool requireReceiver = false);
void HideOffHand(const engine::Ref<engine::Transform>& hand);

}  // namespace weapon_hands
