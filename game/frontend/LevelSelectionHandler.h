#pragma once
// The environment level selection: environment tabs (some unlocked by progress elsewhere) over
// one fixed grid of level buttons, opened in the campaign mode up to the chosen environment's
// progress; its Play loads the environment's gameplay scene behind a loading bar of its own.
#include <memory>
#include <string>
#include <vector>

#include "engine/Engine.h"
#include "engine/ui/Image.h"

namespace engine {
class AsyncOperation;
class Button;
class RectTransform;
class Text;
}  // namespace engine

class LevelSelectionHandler : public engine::Behaviour {
  ENGINE_COMPONENT(LevelSelectionHandler, engine::Behaviour)

 public:
  static constexpr int kUsableLevels = 42;

  std::vector<engine::Ref<engine::Button>> btnEnv;
  std::vector<engine::Ref<engine::GameObject>> envLocks, envHighter;
  std::vector<engine::Ref<engine::Image>> EnvCheck;
  std::vector<engine::Sprite> checksSprites;  // 0 unchecked, 1 checked
  std::vector<std::string> envName;
  std::vector<engine::Ref<engine::Text>> levelDesText;
  std::vector<engine::Ref<engine::Button>> btnLevels;
  std::vector<engine::Ref<engine::GameObject>> btnLocks;
  std::vector<engine::Sprite> btnLevelSprites;  // 0 locked, 1 open
  std::vector<engine::Ref<engine::GameObject>> isSelectedLevels;
  std::vector<std::string> soloModeEnvTags;   // progress key per environment
  std::vector<std::string> soloEnvStatusTag;  // unlock key per environment button
  engine::Ref<engine::RectTransform> levelHolderContent;
  engine::Ref<engine::GameObject> loadingScreen;
  engine::Ref<engine::Image> loadingBar;

  static void DeclareOperations(engine::OperationBuilder<LevelSelectionHandler>& ops);
  void OnEnable() override;
  void OnDisable() override;

  void OnEnvClickByID(int env_ID);
  void BtnOnLevelClick(int levelID);
  void TriggerGameplyaScene();
  void DisableObjAnimator();

 private:
  void ApplyEnvironmentStatus();
  void SetLevelOpen(int level, bool open);
  void ShowSelectedOnly(int level);
  engine::Routine FollowLoad(std::shared_ptr<engine::AsyncOperation> op);
};
