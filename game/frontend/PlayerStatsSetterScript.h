#pragma once
// One leaderboard row: rank, name, flag, count, and the medal and highlight of ranks 1 to 3.
#include <string>
#include <vector>

#include "engine/Engine.h"
#include "engine/render/Material.h"

namespace engine {
class Text;
class Image;
}  // namespace engine

class PlayerStatsSetterScript : public engine::Behaviour {
  ENGINE_COMPONENT(PlayerStatsSetterScript, engine::Behaviour)

 public:
  engine::Ref<engine::Text> playerIDText;
  engine::Ref<engine::Text> playerNameText;
  engine::Ref<engine::Image> playerFlagImage;
  engine::Ref<engine::Text> playerKillText;
  std::vector<engine::Ref<engine::GameObject>> icons;   // medals of ranks 1..3
  std::vector<engine::Ref<engine::GameObject>> flairs;  // highlights of ranks 1..3

  void SetPlayerData(int rank, const std::string& name, const engine::Sprite& flag, int count);
};
