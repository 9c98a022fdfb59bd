// The menu's daily calendar on the settable device clock: the first opening, the countdown and
// midnight, a week of claims, the year's change, a clock turned back, the claim hook's table
// and a damaged stored date.
#include "engine/app/DeviceClock.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIAutomation.h"
#include "game/rewards/DailyReward_script.h"
#include "game/rewards/DailyRewardsHook.h"
#include "platform/daily_calendar/DailyCalendar.h"
#include "tests/game/frontend/MenuFixture.h"

using namespace engine;

namespace {

// Drives the menu's daily calendar by setting the device clock, opening the screen with clicks and
// claiming through its button. OpenCalendar has to come first, because it fills the screen,
// calendar and hook pointers that the helpers and tests use, and after a Restart the tests call it
// again. Two records of the same claims are kept, the Daily_Rewards_ keys and the calendar
// package's own keys, and they have to agree on which days are open. Advance moves the clock and
// steps one frame, so that the timer text is worked out again before a test reads it.
constexpr const char* kScreen = "MenuCanvas/DailyReward";
constexpr const char* kClaim = "MenuCanvas/DailyReward/Claim";

class DailyRewardTest : public frontendtest::MenuFixture {
 protected:
  // The menu on the device date `when`, with the calendar opened from the hub.
  void OpenCalendar(const char* when) {
    DateTime date;
    // A failed ASSERT leaves only this helper, not the calling test, so the pointers below would
    // keep their former values.
    ASSERT_TRUE(DateTime::TryParseIso(when, date));
    // The clock is set before the menu is entered, so the screens wake on the test's date.
    DeviceClock::Current().Set(date);
    EnterMenu();
    Click("MenuCanvas/MainScreen/Play");
    Click("MenuCanvas/Hub/DailyReward");
    StepFrames(1);
    GameObject* s = UIAutomation::FindAny(kScreen);
    ASSERT_NE(s, nullptr);
    screen = s->GetComponent<DailyReward_script>();
    calendar = s->GetComponent<daily_calendar::DailyCalendar>();
    hook = s->GetComponent<DailyRewardsHook>();
  }
  // A store on which neither calendar was ever claimed.
  void Forget() {
    // The count holds the index of the last claimed day: the first claim stores 0 and the seventh
    // 6, so -1 stands for none.
    PlayerPrefs::SetInt("Daily_Rewards_Count_", -1);
    PlayerPrefs::SetInt(daily_calendar::kClaimedKey, 0);
    PlayerPrefs::SetString(daily_calendar::kLastClaimKey, "");
  }
  std::string Timer() const { return screen->TimerText->text; }
  bool Clickable() const { return UIAutomation::CanClick(kClaim); }
  void Claim() { Click(kClaim); }
  // Negative seconds turn the clock back.
  void Advance(std::int64_t seconds) {
    DeviceClock::Current().Advance(seconds);
    StepFrames(1);
  }
  std::string Label(int day) const { return screen->DayText[static_cast<std::size_t>(day)]->text; }

  DailyReward_script* screen = nullptr;
  daily_calendar::DailyCalendar* calendar = nullptr;
  DailyRewardsHook* hook = nullptr;
};

TEST_F(DailyRewardTest, TheFirstOpeningOffersAClaimAndTheClaimMarksTheDay) {
  OpenCalendar("2026-03-10 09:00");
  EXPECT_EQ(Timer(), "Claim Now");
  EXPECT_TRUE(Clickable());
  EXPECT_EQ(PlayerPrefs::GetString("Daily_Rewards_DATETIME_"), "03/10/2026 09:00:00");
  // 10 March 2026 is day 31 + 28 + 10 = 69 of its year.
  EXPECT_EQ(PlayerPrefs::GetInt("Daily_Rewards_Day_"), 69);
  EXPECT_EQ(PlayerPrefs::GetInt("Daily_Rewards_Year_"), 2026);

  Claim();
  EXPECT_EQ(PlayerPrefs::GetInt("Daily_Rewards_Count_"), 0);
  // The claim moves the stored day on by one, to the day on which the next claim opens.
  EXPECT_EQ(PlayerPrefs::GetInt("Daily_Rewards_Day_"), 70);
  EXPECT_EQ(Label(0), "Claimed");
  EXPECT_EQ(Label(1), "Next");
  EXPECT_TRUE(screen->DayCheck[1]->gameObject()->activeSelf());
  EXPECT_EQ(Timer(), "24:60:60");  // until the next frame works the countdown out
  EXPECT_FALSE(Clickable());
  EXPECT_TRUE(screen->CheckPanal->activeSelf());
  EXPECT_EQ(screen->CheckItemTEXT->text, screen->Items[0].ItemName);
  // One claim fills about a sixth of the slider, although the calendar has seven days; the week's
  // test expects exactly 1 after the seventh.
  EXPECT_NEAR(screen->DaySlider->GetFillAmount(), 0.166f, 1e-5f);
  AdvanceRealSeconds(5.1f);
  EXPECT_FALSE(screen->CheckPanal->activeSelf());

  // Back in the menu later: the claimed day is drawn from the store.
  Restart();
  OpenCalendar("2026-03-10 12:00");
  EXPECT_EQ(Label(0), "Claimed");
  EXPECT_EQ(Label(1), "Next");
  EXPECT_NEAR(screen->DaySlider->GetFillAmount(), 0.166f, 1e-5f);
  EXPECT_FALSE(Clickable());
}

// Days open by the calendar date, year included, not after 24 hours. In the new year case the
// clock goes back 12 hours, from 1 January 2027 10:00 to 31 December 2026 22:00: the day number
// rises from 1 to 365, yet the calendar must stay shut because the year is earlier.
TEST_F(DailyRewardTest, TheCountdownRunsFromTheClaimAndTheNextDayOpensAtMidnight) {
  struct Case {
    const char* name;
    const char* claimAt;
    std::int64_t after;  // device seconds after the claim
    const char* timer;
  };
  // The timer shows 24 hours less a second, less the time since the claim: 86399 - 7199 = 79200 s,
  // or 22:00:00. One second later the date changes and the claim opens, whatever the countdown
  // still had left. With the clock behind the claim, it stays at 23:59:59.
  const Case cases[] = {
      {"right after a claim at 22:00", "2026-03-10 22:00", 0, "23:59:59"},
      {"an hour later", "2026-03-10 22:00", 3600, "22:59:59"},
      {"a second before midnight", "2026-03-10 22:00", 7199, "22:00:00"},
      {"midnight opens the next day", "2026-03-10 22:00", 7200, "Claim Now"},
      {"31 December late in the day", "2026-12-31 00:30", 23 * 3600 + 29 * 60, "00:30:59"},
      {"31 December opens on 1 January", "2026-12-31 22:00", 7200, "Claim Now"},
      {"a leap year's 31 December opens", "2028-12-31 23:00", 3600, "Claim Now"},
      {"the clock set back a day", "2026-03-10 10:00", -86400, "23:59:59"},
      {"the clock set back a year", "2026-03-10 10:00", -365 * 86400, "23:59:59"},
      {"the clock set back across new year", "2027-01-01 10:00", -2 * 3600 - 10 * 3600, "23:59:59"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Restart();
    // The store outlives Restart, so the claim of the case before has to be cleared or this one
    // would start with a closed day.
    Forget();
    OpenCalendar(c.claimAt);
    ASSERT_TRUE(Clickable());
    Claim();
    const int coins = PlayerPrefs::GetInt("haveCoins");
    Advance(c.after);
    EXPECT_EQ(Timer(), c.timer);
    const bool open = std::string(c.timer) == "Claim Now";
    EXPECT_EQ(Clickable(), open);
    // The package keeps the same days: no second claim by turning the clock back.
    EXPECT_EQ(calendar->CanClaim(), open);
    // Claims on the package directly, past the screen's button. Coins were noted after the first
    // claim, so they may rise only when a new day is open.
    calendar->Claim();
    EXPECT_EQ(PlayerPrefs::GetInt("haveCoins") > coins, open);
  }
}

TEST_F(DailyRewardTest, SevenClaimsOnSevenDaysFillTheSliderAndTheEighthDoesNothing) {
  OpenCalendar("2026-05-01 08:00");
  // Running totals, not single rewards: the days pay 1000, 1000, 2000, 3000, 4000, 5000 and 6000.
  const int expected[] = {1000, 2000, 4000, 7000, 11000, 16000, 22000};
  for (int d = 0; d < 7; ++d) {
    SCOPED_TRACE(d);
    ASSERT_EQ(Timer(), "Claim Now");
    Claim();
    EXPECT_EQ(PlayerPrefs::GetInt("haveCoins"), expected[d]);
    EXPECT_EQ(Label(d), "Claimed");
    Advance(86400);
  }
  EXPECT_FLOAT_EQ(screen->DaySlider->GetFillAmount(), 1.0f);
  for (const char* key : {"smg3", "pdr", "doublepistol", "qkgun", "thumper"})
    EXPECT_EQ(PlayerPrefs::GetInt(key), 1) << key;
  // The clock has moved on after the seventh claim too, so the timer offers an eighth; the count
  // still stays at 6 and the coins at 22000.
  EXPECT_EQ(Timer(), "Claim Now");
  Claim();
  StepFrames(1);
  EXPECT_EQ(PlayerPrefs::GetInt("Daily_Rewards_Count_"), 6);
  EXPECT_EQ(PlayerPrefs::GetInt("haveCoins"), 22000);
  EXPECT_FLOAT_EQ(screen->DaySlider->GetFillAmount(), 1.0f);
}

TEST_F(DailyRewardTest, TheHookPaysItsTableOnceThroughTheMenusCountUp) {
  OpenCalendar("2026-05-01 08:00");
  Text* counter = menu->coinsCounter.get();
  std::vector<std::string> shown;
  // The hook counts days from 1. Called directly, it pays without a click on the claim button.
  hook->OnDayClaimed(5);  // day index 4
  EXPECT_EQ(PlayerPrefs::GetInt("haveCoins"), 4000);
  EXPECT_EQ(PlayerPrefs::GetInt("doublepistol"), 1);
  EXPECT_TRUE(hook->rewardModels[4]->activeSelf());
  EXPECT_FALSE(hook->rewardModels[0]->activeSelf());
  for (int frame = 0; frame < 60; ++frame) {
    StepFrames(1);
    // Keeps a text only when it changes, so the list holds the steps in order however many frames
    // each one lasts.
    if (shown.empty() || shown.back() != counter->text) shown.push_back(counter->text);
  }
  // 4000 in ten steps of 400, with the 0 that still shows while the store already has the full
  // sum.
  const std::vector<std::string> steps = {"0",    "400",  "800",  "1200", "1600", "2000",
                                          "2400", "2800", "3200", "3600", "4000"};
  EXPECT_EQ(shown, steps);
  EXPECT_EQ(PlayerPrefs::GetInt("haveCoins"), 4000);
  // Days the calendar does not have pay nothing.
  for (int day : {0, 8, -3}) {
    hook->OnDayClaimed(day);
    EXPECT_EQ(PlayerPrefs::GetInt("haveCoins"), 4000) << day;
  }
}

TEST_F(DailyRewardTest, ADamagedStoredDateIsTakenAsNeverClaimed) {
  for (const char* damaged : {"garbage", "", "02/30/2026 10:00:00"}) {
    SCOPED_TRACE(damaged);
    Restart();
    Forget();
    PlayerPrefs::SetInt("Daily_Rewards_Count_", 2);
    PlayerPrefs::SetString("Daily_Rewards_DATETIME_", damaged);
    // Day 200 lies after 1 May, which is day 121. If this number still counted without a usable
    // date, the calendar would be shut.
    PlayerPrefs::SetInt("Daily_Rewards_Day_", 200);
    PlayerPrefs::SetInt("Daily_Rewards_Year_", 2026);
    OpenCalendar("2026-05-01 08:00");
    EXPECT_EQ(Timer(), "Claim Now");
    EXPECT_EQ(Label(2), "Claimed");  // the days already claimed stay claimed
    Claim();
    EXPECT_EQ(PlayerPrefs::GetInt("Daily_Rewards_Count_"), 3);
    // The countdown replaces the text set by the claim only on the next frame.
    StepFrames(1);
    EXPECT_EQ(Timer(), "23:59:59");
  }
}

}  // namespace
