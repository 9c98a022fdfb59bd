// The daily calendar screen: the game's seven-day calendar (countdown, slider, claimed marks)
// over the calendar package, whose claim callback credits the day through the claim hook. One
// claim button serves both, so the two keep the same days.
#include <string>

#include "content/Builders.h"
#include "content/scenes/RewardScreens.h"
#include "engine/ui/RectTransform.h"
#include "game/frontend/MainMenuHandler.h"
#include "game/rewards/DailyRewardTable.h"
#include "game/rewards/DailyReward_script.h"
#include "game/rewards/DailyRewardsHook.h"
#include "game/rewards/RewardCaseManager.h"
#include "platform/daily_calendar/DailyCalendar.h"

using namespace engine;

namespace content {
namespace {

// The index d is zero-based and isn't range-checked, so callers must keep it below kDays. Coins
// are always shown, and the weapon key is added only when the row has one: a row with 100 coins
// and a null key gives "100 COINS", while a key K gives "100 COINS + K".
std::string RewardCaption(int d) {
  const daily_reward::DayReward& r = daily_reward::kTable[static_cast<std::size_t>(d)];
  std::string caption = std::to_string(r.coins) + " COINS";
  if (r.weaponKey) caption += " + " + std::string(r.weaponKey);
  return caption;
}

}  // namespace

// Puts the game's screen, the reward hook and the package calendar on one object, then wires them
// together through callbacks. Each callback captures a Ref and tests it before the call, so a
// press does nothing once its target is gone.
GameObject* BuildDailyRewardScreen(Transform* root, Transform* hub, MainMenuHandler* menu) {
  Ref<MainMenuHandler> m(menu);
  GameObject* s = MakeScreen("DailyReward", root, false);
  Transform* t = s->transform();
  MakeText("Title", t, "DAILY REWARD", 56);
  auto* screen = s->AddComponent<DailyReward_script>();
  auto* hook = s->AddComponent<DailyRewardsHook>();
  auto* calendar = s->AddComponent<daily_calendar::DailyCalendar>();
  hook->mainMenu = menu;
  screen->GotRewardsSprite = Sprite{"day_panel_claimed", {160, 200}};
  screen->GotRewardDaySprite = Sprite{"day_picture_claimed", {96, 96}};
  screen->CheckedColor = Color::green;

  GameObject* days = MakeObject("Days", t);
  days->AddComponent<RectTransform>();
  // Each pass appends one entry to every per-day list, so one index means the same day in all of
  // them. Skipping an append would shift the later days. Names and labels count from one: d = 0
  // gives "Day1", "DAY 1" and "reward_day_1".
  for (int d = 0; d < daily_reward::kDays; ++d) {
    Image* panel = MakeImage("Day" + std::to_string(d + 1), days->transform());
    panel->sprite = Sprite{"day_panel", {160, 200}};
    Transform* p = panel->transform();
    Image* picture = MakeImage("Picture", p);
    picture->sprite = Sprite{"day_picture", {96, 96}};
    Image* check = MakeImage("Check", p, Color::gray);
    check->gameObject()->SetActive(false);
    screen->RewardsPanals.emplace_back(panel);
    screen->RewardsDaySprites.emplace_back(picture);
    screen->DayCheck.emplace_back(check);
    screen->DayText.emplace_back(MakeText("Label", p, "DAY " + std::to_string(d + 1), 28));
    MakeText("Reward", p, RewardCaption(d), 24);
    screen->Items.push_back({RewardCaption(d), Sprite{"reward_day_" + std::to_string(d + 1)}});
  }
  Image* slider = MakeImage("Slider", t, Color(0.9f, 0.75f, 0.2f));
  slider->type = ImageType::Filled;
  slider->fillMethod = FillMethod::Horizontal;
  screen->DaySlider = slider;
  screen->TimerText = MakeText("Timer", t, "", 36);

  Ref<daily_calendar::DailyCalendar> c(calendar);
  // The package's claim first: it credits the day; the screen then marks it (its own listener,
  // added when it starts).
  screen->ClaimBTn = MakeButton("Claim", t, "CLAIM", [c] {
    if (c) c->Claim();
  });
  Ref<DailyRewardsHook> h(hook);
  // This link carries a claim from the package to the hook; without it, pressing the button would
  // reach the calendar but never OnDayClaimed.
  calendar->onDayClaimed = [h](int day) {
    if (h) h->OnDayClaimed(day);
  };

  GameObject* popup = MakeScreen("ClaimedPopup", t, false);
  Transform* pt = popup->transform();
  // The screen and the hook share this one popup, so a change either makes to it is seen by both.
  screen->CheckPanal = popup;
  hook->claimPanel = popup;
  screen->CheckItemIMG = MakeImage("Item", pt);
  screen->CheckItemTEXT = MakeText("ItemName", pt, "", 32);
  // Models start hidden and are added in day order, so rewardModels[0] belongs to day 1.
  for (int d = 0; d < daily_reward::kDays; ++d) {
    GameObject* model = MakeObject("Model_Day" + std::to_string(d + 1), pt);
    model->SetActive(false);
    hook->rewardModels.emplace_back(model);
  }
  Ref<DailyReward_script> sc(screen);
  MakeButton("Close", pt, "OK", [sc] {
    if (sc) sc->TurnOffClaimedPanal();
  });

  MakeButton("Back", t, "BACK", [m] {
    if (m) m->BtnOnBackClickGeneric();
  });
  // The way in hangs under the hub, not under this screen, which starts hidden and would hide the
  // button with it.
  MakeButton("DailyReward", hub, "DAILY REWARD", [m] {
    if (m) m->TriggerScreenByID(MainMenuHandler::kDailyReward);
  });
  return s;
}

void BuildMenuRewardCases(MainMenuHandler* menu) {
  MakeObject("RewardCaseManager")->AddComponent<RewardCaseManager>()->mainMenu = menu;
}

}  // namespace content
