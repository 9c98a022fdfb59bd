#pragma once
// The story level-select screen: a row of level buttons locked beyond the player's story
// progress (cleared below it, the current one marked), the play button, and the jump into the
// story level, or into the team-deathmatch lobby once every level is done.
#include <string>
#include <vector>

#include "engine/Engine.h"
#include "engine/render/Material.h"
#include "game/story/StoryModeType.h"

namespace engine {
class Button;
class ScrollRect;
class Text;
}  // namespace engine

class MM_LS : public engine::Behaviour {
  ENGINE_COMPONENT(MM_LS, engine::Behaviour)

 public:
  // One per level: child 0 its text, child 1 the "current" marker, child 2 the lock or
  // cleared icon.
  std::vector<engine::Ref<engine::Button>> LevelContainer;
  std::vector<Story_Lvldata> Levels;
  engine::Ref<engine::GameObject> SelectBTN;
  engine::Ref<engine::Text> LevelDescription;
  engine::Ref<engine::ScrollRect> levelscrollRect;
  float snap_X = 515.0f;
  engine::Sprite locked, cleared, lvl_locked, lvl_cleared, lvl_new;
  int currentMission = 0;

  static void DeclareOperations(engine::OperationBuilder<MM_LS>& ops);

  void OnEnable() override;
  void OnMissionClick(int index);
  void SelectButton();
  void ResetLevel();
  void SnapTo(engine::Transform* button);
  void SetLevelsForothers();
  void ShowTextbyTyping(const std::string& text);

 private:
  engine::Routine Typing(std::string text);
};
