#pragma once
// The mode-selection cards of the menu: the campaign's progress over its four episodes and the
// story mode's over its fifty levels, and the story choice forwarded to the scene's listeners.
#include <functional>
#include <vector>

#include "engine/Engine.h"
#include "engine/render/Material.h"

class MM_ModeSelect : public engine::Behaviour {
  ENGINE_COMPONENT(MM_ModeSelect, engine::Behaviour)

 public:
  static constexpr int kCampaignCard = 0;
  static constexpr int kStoryCard = 1;

  // Card 0 campaign, card 1 story; each has an image, may carry a progress bar, and its second
  // child is its marker.
  std::vector<engine::Ref<engine::GameObject>> Modes;
  engine::Sprite sprtLocked, sprtUnlocked;
  std::vector<std::function<void(int)>> OnStoryModeSelection;

  // The campaign's sum over its episodes, from "Episode_0" to "Episode_3".
  static int CampaignSum();

  void OnEnable() override;
  void Storymode(int value);

 private:
  void Face(int card, const engine::Sprite& sprite);
  void Mark(int card, bool shown);
};
