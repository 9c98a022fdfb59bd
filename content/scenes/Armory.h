#pragma once
// The armory, built from the weapon catalogue: the screen's widgets under `uiRoot` and the
// weapon stand (one model per weapon on a plinth, its entrance clip, the muzzle effects) as a
// scene object at `standPosition`. The hub of the menu and the "WeaponSelection" scene both
// carry one.
#include "engine/Engine.h"

class WeaponSelectionScript;
namespace engine {
class Text;
}

namespace content {

// `coins` is the balance display to count down (null: the armory shows its own).
WeaponSelectionScript* BuildArmory(engine::Transform* uiRoot, const engine::Vector3& standPosition,
                                   engine::Text* coins = nullptr);
// A plinth with one weapon's model on it, for scenes that only show a weapon.
engine::GameObject* BuildWeaponStand(const std::string& name, int catalogueIndex,
                                     const engine::Vector3& position);
// The in-mission weapon shop under the in-game UI (and its button on the HUD).
void BuildInGameShop(engine::Transform* uiRoot, engine::GameObject* player);
// The trial-weapon offer, opened from both victory screens.
void BuildTrialOffer(engine::Transform* uiRoot);
// A camera looking at a stand from the front.
void BuildStandCamera(const engine::Vector3& standPosition);

}  // namespace content
