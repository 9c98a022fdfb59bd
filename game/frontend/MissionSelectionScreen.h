#pragma once
// The mission list of the chosen episode: cleared missions, the next one marked new, the rest
// locked; a click on an open mission selects it and starts it through the loading overlay.
#include <vector>

#include "engine/Engine.h"
#include "engine/render/Material.h"

namespace engine {
class ScrollRect;
class RectTransform;
}  // namespace engine

class MissionSelectionScreen : public engine::Behaviour {
  ENGINE_COMPONENT(MissionSelectionScreen, engine::Behaviour)

 public:
  // A mission index with no button (a click from outside the list) falls back to this one.
  static constexpr int kFallbackMission = 5;

  // Mission buttons in order: a Button and an Image, child 0 the caption, child 1 the "new"
  // marker, child 2 the status image.
  std::vector<engine::Ref<engine::GameObject>> LevelContainer;
  engine::Ref<engine::GameObject> SelectBTN;
  engine::Ref<engine::ScrollRect> levelscrollRect;
  engine::Sprite locked, cleared, lvl_locked, lvl_cleared, lvl_new;
  float snap_X = 515.0f;
  int currentMission = 0;

  static void DeclareOperations(engine::OperationBuilder<MissionSelectionScreen>& ops);
  void OnEnable() override;
  void OnMissionClick(int missionCount);
  void SelectButton();
  void SnapTo(engine::RectTransform* target);

  // The progress the list shows: the next mission of the holder's episode.
  static int Progress();

 private:
  int Count() const { return static_cast<int>(LevelContainer.size()); }
  void MarkOpenAsCleared();
  void MarkNew(int k);
};
