#pragma once
// The paged mission grid: pages of mission buttons built each time it shows (and destroyed
// when it hides), opened up to the progress kept under `prefixTag`, starting on the page of
// the next mission with its button highlighted.
#include <string>
#include <vector>

#include "engine/Engine.h"

namespace engine {
class Button;
class Text;
}  // namespace engine

class EpisodeMissionSelectionScript : public engine::Behaviour {
  ENGINE_COMPONENT(EpisodeMissionSelectionScript, engine::Behaviour)

 public:
  int screenCount = 2;
  // A page: buttons whose child 0 is the highlighter, 1 the count text, 2 the caption, 5 the lock.
  engine::Prefab screenPrefab;
  engine::Ref<engine::Transform> screenParentObj;
  std::vector<engine::Ref<engine::Button>> screenBtns;  // previous, next
  int levelLimit = 100;
  int multiplier = 26;  // missions per page
  std::string prefixTag = "LevelCount";
  bool isSelectedLevels = false;

  // State
  std::vector<engine::Ref<engine::GameObject>> screen;
  std::vector<engine::Ref<engine::Button>> btnLevels;
  std::vector<engine::Ref<engine::Text>> LevelTextCount;
  std::vector<engine::Ref<engine::GameObject>> levelHighLighter;
  int totalCount = 0;
  int countScreenIndex = 0;

  static void DeclareOperations(engine::OperationBuilder<EpisodeMissionSelectionScript>& ops);
  void OnEnable() override;
  void OnDisable() override;

  void BtnOnNextScreenClick();
  void BtnOnPreviousScreenClick();
  void BtnOnLevelClick(int levelID);
  void SetHighLighter(int levelCount);

 private:
  void ShowPage(int page);
  void SetPagingButton(int which, bool clickable);
};
