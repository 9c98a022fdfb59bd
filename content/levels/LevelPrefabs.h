#pragma once
// The registry of prefabs a level file may place: each declares its settings (name, type,
// default) and whether the player walks to it.
#include <functional>
#include <string>
#include <vector>

#include "content/levels/LevelFile.h"

namespace content {

struct LevelPrefabKind {
  struct Setting {
    enum Type { Flag, Number, Text };
    std::string name;
    Type type = Flag;
    LevelSetting fallback;
  };
  std::string name;
  std::vector<Setting> settings;
  bool pickup = false;
  std::function<engine::GameObject*(const LevelPrefab&, engine::Transform*)> make;
};

const LevelPrefabKind* FindLevelPrefab(const std::string& name);

}  // namespace content
