#pragma once
// The weapons of the roster that shoot or load their own way (pump shotguns, bolt rifles, the
// revolver, paired pistols, the two-barrel launcher, the belt-fed and rotary guns, the rocket
// launcher), and the slow-motion kill bullet the shot sends at the last enemy.
#include "engine/Engine.h"

class genericShooter;
namespace engine {
class Animation;
}

namespace content {

// The firearm component a catalogue index fights with, added to its object.
genericShooter* AddFirearmFor(int index, engine::GameObject* weapon);
// What sets the variant apart (clips, models, cycles, numbers), after the shared setup.
void ConfigureVariant(int index, genericShooter* gun, engine::Animation* anim);
// The bullet the last enemy's killing shot becomes.
engine::Prefab SlowMotionBulletPrefab();

}  // namespace content
