#pragma once
// The player's weapon roster: one firearm object per catalogue index under the weapon root,
// the shared hit-scan shot on the camera, their effects, and the surface tags of level
// geometry that pick the impact effect.
#include <string>
#include <vector>

#include "content/WeaponCatalogue.h"
#include "engine/Engine.h"

namespace content {

// The roster's rows come from the catalogue; the knife and the remote detonator are the weapons
// beyond it (neither is sold).
inline constexpr int kKnifeIndex = 23;
inline constexpr int kRemoteDetonatorIndex = 31;
inline constexpr int kWeaponSlots = 32;

// Adds the inventory to the player (or takes the one it has) and builds the roster under
// `weaponRoot`; the shot component sits on the camera above the root. Works on a
// player being built (a template) and on a live one, which then draws its weapon afresh.
void AttachWeaponRoster(engine::GameObject* player, engine::Transform* weaponRoot);

// Gives level geometry the surface tag its impact effect is chosen by, from the object's
// name: crates "wood", the radio mast "metal", walls, blocks and houses "concrete". Other
// objects keep their tag ("Untagged" gets the plain impact).
void TagLevelSurfaces(engine::Transform* level);
// The surface tag for an object name ("" when the name means nothing to us).
std::string SurfaceTagFor(const std::string& objectName);
// The gunshot a weapon of this kind makes, the player's or a soldier's.
const char* GunshotSound(WeaponClass kind);

}  // namespace content
