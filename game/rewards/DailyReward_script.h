#pragma once
// The calendar screen of the menu: one claim per calendar day for seven days, a countdown to
// the next one, the claimed days marked and a slider that fills a sixth per claim. It keeps its
// own dates in the profile store; what a day pays is credited by the claim hook, not here.
#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "engine/Engine.h"
#include "engine/app/DeviceClock.h"
#include "engine/render/Color.h"
#include "engine/render/Material.h"

namespace engine {
class Button;
class Image;
class Text;
}  // namespace engine

struct ItemVariables {
  std::string ItemName;
  engine::Sprite ItemSprite;
};

class DailyReward_script : public engine::Behaviour {
  ENGINE_COMPONENT(DailyReward_script, engine::Behaviour)

 public:
  static constexpr float kSliderStep = 0.166f;

  engine::Ref<engine::Button> ClaimBTn;
  engine::Ref<engine::Image> DaySlider;
  engine::Ref<engine::Text> TimerText;
  int TimerHour = 1, TimerMin = 1, TimerSec = 1;
  std::vector<engine::Ref<engine::Image>> RewardsPanals, RewardsDaySprites, DayCheck;
  engine::Sprite GotRewardsSprite, GotRewardDaySprite;
  engine::Color CheckedColor = engine::Color::green;
  std::vector<engine::Ref<engine::Text>> DayText;
  std::vector<ItemVariables> Items;
  engine::Ref<engine::GameObject> CheckPanal;
  engine::Ref<engine::Image> CheckItemIMG;
  engine::Ref<engine::Text> CheckItemTEXT;
  int DayCounter = -1;
  // How long the popup of the day just claimed stays, in real time.
  float popupSeconds = 5.0f;

  static void DeclareOperations(engine::OperationBuilder<DailyReward_script>& ops);

  void Start() override;
  void Update() override;
  void NextDayFuntion();
  void TurnOffClaimedPanal();

 private:
  void MarkClaimed(int i);
  void SetSlider(float fill);
  void SetClickable(bool clickable);
  // Whether the claim stays closed today: before the calendar day the last claim stored.
  bool ClosedToday(const engine::DateTime& now) const;
  engine::Routine HidePopupLater();
  bool warnedDamaged_ = false;
  static constexpr std::int64_t kNotChecked = INT64_MIN;
  std::int64_t checkedSecond_ = kNotChecked;
  engine::DateTime last_;
  bool readable_ = false;
};
