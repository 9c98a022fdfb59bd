#pragma once
// The one object that survives scene loads and carries the player's menu choices into a
// gameplay scene and back; also the animated coin credit and debit, and the review popup.
#include <string>
#include <vector>

#include "engine/Engine.h"
#include "game/GameConstants.h"
#include "game/profile/LevelStats.h"
#include "game/story/StoryModeType.h"

namespace engine {
class Text;
}

class MMDataPersistenceHolderScript : public engine::Behaviour {
  ENGINE_COMPONENT(MMDataPersistenceHolderScript, engine::Behaviour)

 public:
  // Runs before the scene's other components so every one of them sees the holder.
  static constexpr int kExecutionOrder = game::exec_order::kPersistenceHolder;
  static inline engine::Ref<MMDataPersistenceHolderScript> Instance;

  int selectedMission = 0;
  int selectedEpisode = 0;
  // One of game::kModeSolo, kModeTeamDeathmatch, kModeEnvironmentGrid.
  int selectedMode = game::kModeSolo;
  std::vector<std::string> episodeSceneName;
  // Which of those scenes Play loads: 0 the compound, 1 the compound reached by air.
  int selectedScene = 0;
  std::vector<std::string> TeamBlueNames;
  std::vector<std::string> TeamRedNames;
  std::vector<int> TeamBlueFlagSprites;
  std::vector<int> TeamRedFlagSprites;
  std::vector<LevelStats> MissionData;
  bool isWeaponStore = false;
  bool isTDMNextMatch = false;
  bool isTrailWeapon = false;
  int trailWeaponID = 0;
  int trailWeaponOrgID = 0;
  int trailMissionCount = 2;
  int reEquipedAdsCount = 11;
  // The story levels, handed over by the story menu.
  std::vector<Story_Lvldata> Levels;
  // The mission in hand is a story level: set by the story menu's play button, cleared when
  // the menu is entered again (a Next or a Restart in the gameplay scene keeps it).
  bool isStoryMode = false;
  engine::Ref<engine::GameObject> rateUsPopUP;

  void Awake() override;

  // The menus' mode as `holder` carries it; without one (a gameplay scene loaded on its own:
  // tests, tools) the scene plays as a solo episode mission.
  static int SelectedModeOf(const MMDataPersistenceHolderScript* holder = Instance.get()) {
    return holder ? holder->selectedMode : game::kModeSolo;
  }

  // Credits `amount` to "haveCoins" at once, then counts the text up in ten steps of real time.
  engine::Routine AddTotalCoins(int amount, engine::Ref<engine::Text> achievedCoinsTM);
  // The caller has already debited the coins; this only counts the text down.
  void ReductAmountM(int amount, engine::Ref<engine::Text> achievedCoinsTM);
  engine::Routine ReductCash(int amount, engine::Ref<engine::Text> achievedCoinsTM);
  void PopupInAppReview();
  void DesignLevel(int maxLevel);

  // Amounts below 10 would give a step of 0 and never finish: the step is at least 1.
  static int CountStep(int amount) { return amount / 10 > 0 ? amount / 10 : 1; }
};
