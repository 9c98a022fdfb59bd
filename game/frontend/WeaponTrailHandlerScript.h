#pragma once
// The trial-weapon offer after a mission: watch a video to borrow a weapon for the next
// missions; the offer counts the videos watched and, after the number its texts state, the
// weapon is the player's to keep.
#include <string>
#include <vector>

#include "engine/Engine.h"

namespace engine {
class Text;
}

class WeaponTrailHandlerScript : public engine::Behaviour {
  ENGINE_COMPONENT(WeaponTrailHandlerScript, engine::Behaviour)

 public:
  static constexpr int kVideosToOwn = 11;
  static constexpr int kDraws = 30;
  static constexpr const char* kUnlockHeader = "Unlock This Weapon After Watching Videos";
  static constexpr const char* kCongratulation = "Congratulation!";

  std::vector<engine::Ref<engine::GameObject>> trailWeapons;  // display objects
  std::vector<int> trailWeaponIDs;                            // catalogue index of each
  std::vector<std::string> weaponTags;                        // ownership key of each
  engine::Ref<engine::GameObject> btnWatchVideo;
  engine::Ref<engine::GameObject> btnLetsTry;
  engine::Ref<engine::Text> headerTag_1;
  engine::Ref<engine::Text> watchVideoCount;
  engine::Ref<engine::GameObject> unlockWeaponTag;
  // State
  int trailWeaponID = 0;
  bool isTrail = false;  // a fresh trial (never earned before)
  int r = 0;

  static void DeclareOperations(engine::OperationBuilder<WeaponTrailHandlerScript>& ops);
  void OnEnable() override;

  void UpdateTextVideoCount(int count);
  void EnableLetsTryButton();
  void LetsTry();
  void WeaponOnTrialContinue();
  void UnlockSelectedWeaponAfterVideos();
  // The watch button: one rewarded video; each one watched to the end counts.
  void WatchVideo();
  void OnVideoWatched();

 private:
  void DrawTrialWeapon();
  void ShowEntry(int entry);
  void Borrow();
  std::string Key() const;
};
