#pragma once
// Everything that blows up: the blast, the thrown grenade, the remote charge, land mines, the
// explosive barrel and the level's shelling.
#include "engine/Engine.h"

namespace content {

// A blast with its flash and sounds; `damage` to every enemy collider in `radius`.
engine::Prefab ExplosionPrefab(const std::string& name, float radius = 5.0f, float damage = 150.0f);
// The thrown grenade: a small bouncing body with a 3 s fuse and a blast.
engine::Prefab GrenadePrefab();
// Level pieces (built live in a scene builder).
engine::GameObject* MakeLandMine(const std::string& name, const engine::Vector3& at,
                                 engine::Transform* parent);
engine::GameObject* MakeExplosiveBarrel(const std::string& name, const engine::Vector3& at,
                                        engine::Transform* parent);
engine::GameObject* MakeRemoteCharge(const std::string& name, const engine::Vector3& at,
                                     engine::Transform* parent);

}  // namespace content
