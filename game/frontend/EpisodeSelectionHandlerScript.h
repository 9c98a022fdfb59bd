#pragma once
// The episode screen: five episode buttons, locked until their episode is open, and the unlock
// rule that seven cleared missions of an episode open the next one.
#include <vector>

#include "engine/Engine.h"

namespace engine {
class Button;
}

class EpisodeSelectionHandlerScript : public engine::Behaviour {
  ENGINE_COMPONENT(EpisodeSelectionHandlerScript, engine::Behaviour)

 public:
  static constexpr int kEpisodes = 5;
  static constexpr int kMissionsToUnlockNext = 7;

  std::vector<engine::Ref<engine::Button>> btnEpisode;
  std::vector<engine::Ref<engine::GameObject>> locks;
  std::vector<engine::Ref<engine::GameObject>> highlighters;
  engine::Ref<engine::GameObject> missionSelection;

  static void DeclareOperations(engine::OperationBuilder<EpisodeSelectionHandlerScript>& ops);
  void OnEnable() override;
  void OnEpisodeClick(int episodeID);
  void UpdateEpisodeState();

 private:
  void Highlight(int episode);
};
