#pragma once
// The game's own bots as a level places them: the nine parts on one object, a body to see,
// a gun with its muzzle, the bullet, and weapon pickups.
#include <string>

#include "engine/Engine.h"
#include "game/GameConstants.h"

namespace content {

// The physics layer the bots live on: their detection sweeps and bullets look for it.
inline constexpr int kBotLayer = game::kLayerBots;

struct BotSpec {
  std::string name;
  int group = 1;
  int id = 1;
  int priority = 0;
  bool armed = true;
  engine::Vector3 position{0, 0, 0};
  float yaw = 0.0f;
  engine::Transform* patrolRoute = nullptr;
};

engine::GameObject* MakeBot(const BotSpec& spec, engine::Transform* parent = nullptr);
engine::GameObject* MakeWeaponPickup(const std::string& name, const engine::Vector3& position,
                                     engine::Transform* parent = nullptr);
engine::GameObject* MakeBotManager();

}  // namespace content
