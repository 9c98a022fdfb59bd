/*
 * Runs the seven-day claim calendar. Start rebuilds the marked days from the stored count, Update
 * decides each frame whether the claim is open and draws the countdown or "Claim Now", and
 * NextDayFuntion takes a claim and stores tomorrow as the day the next one opens. The three timer
 * fields double as state: all zero means open, and Update then leaves the claim open until a new
 * claim makes them non-zero. The profile store links the two, since Update works from the dates a
 * claim writes.
 */
#include "game/rewards/DailyReward_script.h"

#include <algorithm>
#include <cstdio>

#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/profile/PrefsKeys.h"
#include "game/rewards/DailyRewardTable.h"

using namespace engine;
namespace k = prefs_keys;

namespace {
constexpr int kLastDay = daily_reward::kDays - 1;

template <class T>
T* At(const std::vector<Ref<T>>& list, int i) {
  // Gives null for an index outside the list, so a scene with fewer widgets than days skips the
  // extra ones.
  return i >= 0 && i < static_cast<int>(list.size()) ? list[static_cast<std::size_t>(i)].get()
                                                     : nullptr;
}

std::string TwoDigits(int v) {
  std::string digits = std::to_string(v);
  if (v < 10) digits.insert(digits.begin(), '0');
  return digits;
}

// `dayOfYear` is the first day on which the claim is open, not always the day of `now`: the first
// opening passes today, a claim passes tomorrow. The time string feeds the countdown; day and year
// feed ClosedToday.
void StoreNow(const DateTime& now, int dayOfYear) {
  PlayerPrefs::SetString(k::DailyRewardsDateTime, now.ToString());
  PlayerPrefs::SetInt(k::DailyRewardsDay, dayOfYear);
  PlayerPrefs::SetInt(k::DailyRewardsYear, now.Year());
}
}  // namespace

void DailyReward_script::DeclareOperations(OperationBuilder<DailyReward_script>& ops) {
  ops.Add("NextDayFuntion", &DailyReward_script::NextDayFuntion);
  ops.Add("TurnOffClaimedPanal", &DailyReward_script::TurnOffClaimedPanal);
}

void DailyReward_script::Start() {
  // The count is the index of the last claimed day: -1 means none yet, 6 means all seven.
  DayCounter = PlayerPrefs::GetInt(k::DailyRewardsCount, -1);
  if (DayCounter > kLastDay) {
    Log::Warning("daily reward: the stored count ", DayCounter, " is past the last day");
    DayCounter = kLastDay;
  }
  // The fill must start from zero because MarkClaimed adds to whatever is there. A stored count of
  // 2 makes three calls and fills 0.498.
  SetSlider(0.0f);
  for (int i = 0; i <= DayCounter; ++i)
    MarkClaimed(i);
  if (DayCounter < 0) {
    // The first opening: the first claim is open at once.
    TimerHour = TimerMin = TimerSec = 0;
    const DateTime now = DateTime::Now();
    StoreNow(now, now.DayOfYear());
  }
  if (Button* b = ClaimBTn.get()) {
    // The listener holds a Ref and tests it, so a click that arrives after this component has gone
    // does nothing.
    Ref<DailyReward_script> self(this);
    b->onClick.AddListener([self] {
      if (self) self->NextDayFuntion();
    });
  }
}

bool DailyReward_script::ClosedToday(const DateTime& now) const {
  // The stored day of the year may run past the year's last day (a claim on 31 December
  // stores 366); counted from the year's first day it is the 1 January that follows.
  const int day = PlayerPrefs::GetInt(k::DailyRewardsDay);
  const int year = PlayerPrefs::GetInt(k::DailyRewardsYear);
  // Missing or damaged values leave the claim open instead of locking it. The limit of 367 admits
  // a claim on the 366th day of a leap year, which stores one day more.
  if (year < 1 || year > 9999 || day < 1 || day > 367) return false;
  const DateTime opens = DateTime::FromParts(year, 1, 1).AddDays(day - 1);
  return now.Date() < opens;
}

void DailyReward_script::Update() {
  const DateTime now = DateTime::Now();
  // The stored time is read again once a device second, not every frame.
  if (now.seconds() != checkedSecond_) {
    checkedSecond_ = now.seconds();
    const std::string stored = PlayerPrefs::GetString(k::DailyRewardsDateTime);
    readable_ = DateTime::TryParse(stored, last_);
    if (!readable_ && !warnedDamaged_) {
      warnedDamaged_ = true;
      Log::Warning("daily reward: the stored claim time '", stored,
                   "' cannot be read; taken as never claimed");
    }
  }
  const DateTime last = last_;
  // The fields start at 1, so the first frame consults the stored date.
  const bool counting = TimerHour != 0 || TimerMin != 0 || TimerSec != 0;
  if (readable_ && counting && ClosedToday(now)) {
    // A clock set back reads as no time gone; the claim stays closed all the same.
    const std::int64_t elapsed = std::clamp<std::int64_t>(now - last, 0, 24 * 3600 - 1);
    // Elapsed and remaining time add up to 23:59:59. After 3725 seconds (1:02:05) the display
    // reads 22:57:54. The clamp above keeps every field from going negative.
    TimerHour = 23 - static_cast<int>(elapsed / 3600);
    TimerMin = 59 - static_cast<int>(elapsed / 60 % 60);
    TimerSec = 59 - static_cast<int>(elapsed % 60);
    if (Text* t = TimerText.get())
      t->text = TwoDigits(TimerHour) + ":" + TwoDigits(TimerMin) + ":" + TwoDigits(TimerSec);
    SetClickable(false);
  } else {
    TimerHour = TimerMin = TimerSec = 0;
    if (Text* t = TimerText.get()) t->text = "Claim Now";
    SetClickable(true);
  }
}

// Expects the claim to be open: the date test is in Update, which disables the button while it is
// closed. After the seventh day it does nothing.
void DailyReward_script::NextDayFuntion() {
  if (DayCounter >= kLastDay) return;
  DayCounter += 1;
  PlayerPrefs::SetInt(k::DailyRewardsCount, DayCounter);
  if (DayCounter >= 0 && DayCounter < static_cast<int>(Items.size())) {
    const ItemVariables& item = Items[static_cast<std::size_t>(DayCounter)];
    if (Image* img = CheckItemIMG.get()) img->sprite = item.ItemSprite;
    if (Text* t = CheckItemTEXT.get()) t->text = item.ItemName;
  }
  if (GameObject* popup = CheckPanal.get()) {
    popup->SetActive(true);
    StartCoroutine(HidePopupLater());
  }
  MarkClaimed(DayCounter);
  const DateTime now = DateTime::Now();
  StoreNow(now, now.DayOfYear() + 1);
  // Forces Update to read the new claim time on its next run. With the previous claim's time, a
  // day or more old, elapsed would clamp to 86399, the timer would reach 0:0:0 and the claim would
  // open again a frame later.
  checkedSecond_ = kNotChecked;
  // Any non-zero values would do to start the count; the text shows 24:60:60 until the next Update
  // replaces it.
  TimerHour = 24;
  TimerMin = 60;
  TimerSec = 60;
  if (Text* t = TimerText.get())
    t->text =
        std::to_string(TimerHour) + ":" + std::to_string(TimerMin) + ":" + std::to_string(TimerSec);
  SetClickable(false);
}

void DailyReward_script::TurnOffClaimedPanal() {
  if (GameObject* popup = CheckPanal.get()) popup->SetActive(false);
}

Routine DailyReward_script::HidePopupLater() {
  co_await WaitForSecondsRealtime{popupSeconds};
  TurnOffClaimedPanal();
}

void DailyReward_script::MarkClaimed(int i) {
  // Six claims fill 0.996; the seventh would pass 1 and is clamped by SetSlider.
  if (Image* slider = DaySlider.get()) SetSlider(slider->GetFillAmount() + kSliderStep);
  if (Image* panel = At(RewardsPanals, i)) panel->sprite = GotRewardsSprite;
  if (Image* picture = At(RewardsDaySprites, i)) picture->sprite = GotRewardDaySprite;
  if (Image* check = At(DayCheck, i)) {
    check->gameObject()->SetActive(true);
    check->color = CheckedColor;
  }
  if (Text* label = At(DayText, i)) label->text = "Claimed";
  // The following day's check is shown too, but only claimed days get CheckedColor. Days must be
  // marked in ascending order, so that each "Next" is later overwritten by "Claimed".
  if (i + 1 <= kLastDay) {
    if (Text* label = At(DayText, i + 1)) label->text = "Next";
    if (Image* check = At(DayCheck, i + 1)) check->gameObject()->SetActive(true);
  }
}

void DailyReward_script::SetSlider(float fill) {
  if (Image* slider = DaySlider.get()) slider->fillAmount = std::clamp(fill, 0.0f, 1.0f);
}

void DailyReward_script::SetClickable(bool clickable) {
  if (Button* b = ClaimBTn.get()) b->interactable = clickable;
}
