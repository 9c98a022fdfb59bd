// The armory on the menu hub: what a fresh profile sees, the category rules, buying and
// equipping, the stat bars, and prices shown and read back with thousands separators.
#include <string>

#include "content/WeaponCatalogue.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIAutomation.h"
#include "game/frontend/NumberFormat.h"
#include "game/frontend/WeaponSelectionScript.h"
#include "game/mediation/CustomAdsScript.h"
#include "tests/game/frontend/MenuFixture.h"

using namespace engine;

namespace {

// The trailing slash lets a child path be appended directly. Active() adds this prefix itself,
// while Weapon() already returns a path that includes it.
constexpr const char* kArmory = "MenuCanvas/Hub/Armory/";

// Each test starts in the hub with the armory open. A fatal failure in SetUp keeps GoogleTest from
// running the test body, so the tests use the armory pointer without checking it again.
class ArmoryTest : public frontendtest::MenuFixture {
 protected:
  void SetUp() override {
    EnterMenu();
    Click("MenuCanvas/MainScreen/Play");  // the hub, with the armory on it
    armory = GameObject::Find("MenuCanvas/Hub/Armory")->GetComponent<WeaponSelectionScript>();
    ASSERT_NE(armory, nullptr);
  }
  // Takes a path relative to the armory. A path that finds nothing counts as inactive, so a false
  // result does not tell a hidden object from an absent one.
  bool Active(const std::string& rest) const {
    GameObject* go = UIAutomation::FindAny(kArmory + rest);
    return go && go->activeInHierarchy();
  }
  // The catalogue category picks the list, but the number stays the catalogue index and does not
  // restart per list: 12 gives MenuCanvas/Hub/Armory/PrimaryWeapons/Weapon_12.
  std::string Weapon(int index) const {
    const bool secondary = content::WeaponAt(index)->category == content::kSecondaryCategory;
    return std::string(kArmory) + (secondary ? "SecondaryWeapons" : "PrimaryWeapons") + "/Weapon_" +
           std::to_string(index);
  }
  WeaponSelectionScript* armory = nullptr;
};

TEST_F(ArmoryTest, AFreshProfileOpensOnTheStartingWeaponOwnedAndEquipped) {
  EXPECT_EQ(armory->selectedWeaponID, 0);
  EXPECT_TRUE(Active("Actions/Equipped"));
  EXPECT_FALSE(Active("Actions/Buy"));
  EXPECT_TRUE(Active("PrimaryWeapons"));
  EXPECT_FALSE(Active("SecondaryWeapons"));
  EXPECT_EQ(UIAutomation::ReadText(Weapon(0) + "/Name"), "tommyrifle");
  EXPECT_TRUE(Active("PrimaryWeapons/Weapon_0/Owned"));
  EXPECT_FALSE(Active("PrimaryWeapons/Weapon_8/Owned"));
  EXPECT_EQ(UIAutomation::ReadText(Weapon(11) + "/Price"), "12,500");
  // An unowned weapon: its price, the buy button and the try offer, no equip.
  Click(Weapon(8));
  EXPECT_EQ(UIAutomation::ReadText(std::string(kArmory) + "Details/Price"), "8,000");
  EXPECT_TRUE(Active("Actions/Buy"));
  EXPECT_TRUE(Active("Actions/Try"));
  EXPECT_FALSE(Active("Actions/Equip"));
  // Looking at weapon 8 must not equip it, so the stored choice is still weapon 0.
  EXPECT_EQ(PlayerPrefs::GetInt("PrimaryWeaponID"), 0);
}

TEST_F(ArmoryTest, CategoryClicksIgnoreTheSameCategoryAndWaitHalfASecondBetweenSwitches) {
  AdvanceRealSeconds(0.6f);  // the guard of the category shown on entry
  Click(std::string(kArmory) + "TopRow/Secondary");
  EXPECT_TRUE(Active("SecondaryWeapons"));
  EXPECT_EQ(armory->catagoryType, 1);
  // Secondary again, at once and later: nothing happens, and the guard is not renewed.
  Click(std::string(kArmory) + "TopRow/Secondary");
  EXPECT_FALSE(armory->isTypeClickable);
  // Primary within 0.5 s of the switch: only the category used for equipping changes.
  Click(std::string(kArmory) + "TopRow/Primary");
  // The list on show and catagoryType part ways here: the secondary list stays up while the field
  // already says 0.
  EXPECT_TRUE(Active("SecondaryWeapons"));
  EXPECT_FALSE(Active("PrimaryWeapons"));
  EXPECT_EQ(armory->catagoryType, 0);
  AdvanceRealSeconds(0.5f);
  // catagoryType is 0 before this click, yet the list must still switch. The same-category check
  // therefore has to go by the list on show, not by that field.
  Click(std::string(kArmory) + "TopRow/Primary");
  EXPECT_TRUE(Active("PrimaryWeapons"));
  EXPECT_FALSE(Active("SecondaryWeapons"));
}

TEST_F(ArmoryTest, BuyingNeedsThePriceAndEquipsAtOnce) {
  struct Case {
    const char* name;
    int weapon, coins;
    bool bought;
    int coinsAfter;
  };
  // Weapon 8 costs 8,000: with 7,999 coins nothing changes, with 8,000 the balance ends on 0.
  // Weapon 11 costs 12,500, so 20,000 coins leave 7,500.
  const Case cases[] = {
      {"one coin short", 8, 7999, false, 7999},
      {"exactly the price", 8, 8000, true, 0},
      {"twelve thousand five hundred", 11, 20000, true, 7500},
      {"a side arm", 13, 1500, true, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const content::WeaponEntry* w = content::WeaponAt(c.weapon);
    // The coins go straight into the stored profile without entering the menu again, so the
    // purchase has to read the balance at the click and not from a copy taken on entry.
    PlayerPrefs::SetInt("haveCoins", c.coins);
    PlayerPrefs::SetInt(w->name, 0);
    // Outlasts the half-second category guard left by the menu entry or by the previous row.
    // Without the wait the click below might leave the other list on show.
    AdvanceRealSeconds(0.6f);
    Click(std::string(kArmory) + (w->category == 1 ? "TopRow/Secondary" : "TopRow/Primary"));
    Click(Weapon(c.weapon));
    Click(std::string(kArmory) + "Actions/Buy");
    EXPECT_EQ(PlayerPrefs::GetInt("haveCoins"), c.coinsAfter);
    EXPECT_EQ(PlayerPrefs::GetInt(w->name), c.bought ? 1 : 0);
    const char* key = w->category == 1 ? "SecondaryWeaponID" : "PrimaryWeaponID";
    // Checks both directions at once. In the refused first row the stored id is still 0, so 0 == 8
    // is false and matches bought being false.
    EXPECT_EQ(PlayerPrefs::GetInt(key) == c.weapon, c.bought);
    EXPECT_EQ(Active("Actions/Equipped"), c.bought);
    // Weapon() returns a full path and Active() adds the armory prefix again, so the prefix is cut
    // off first.
    EXPECT_EQ(Active(Weapon(c.weapon).substr(std::string(kArmory).size()) + "/Owned"), c.bought);
    // The balance counts down in ten steps of real time and ends on the stored one.
    AdvanceRealSeconds(0.6f);
    if (c.bought) {
      // The top bar is expected in plain digits: 7500 here, where an armory price would read
      // 7,500.
      EXPECT_EQ(UIAutomation::ReadText("MenuCanvas/TopBar/Coins"), std::to_string(c.coinsAfter));
    }
  }
}

TEST_F(ArmoryTest, BarsStepByTwoHundredthsAndEndPastTheTarget) {
  // ITHACA's damage is 0.75; from 0.3 the bar takes 23 steps and stops at 0.76.
  ASSERT_FLOAT_EQ(content::WeaponAt(2)->stats.damage, 0.75f);
  // A fixed start makes the step count predictable: 22 steps of 0.02 reach 0.74, still short of
  // 0.75, so a 23rd step carries the bar to 0.76.
  armory->damageBar->fillAmount = 0.3f;
  Click(Weapon(2));
  int steps = 0;
  float last = armory->damageBar->GetFillAmount();
  // Far more frames than the remaining 22 steps need. A bar that failed to stop would keep raising
  // the count and miss the expected end value.
  for (int frame = 0; frame < 100; ++frame) {
    StepFrames(1);
    const float now = armory->damageBar->GetFillAmount();
    if (now != last) ++steps;
    last = now;
  }
  EXPECT_EQ(steps + 1, 23);  // the first step is taken on the click itself
  EXPECT_NEAR(last, 0.76f, 1e-4f);
  // The label shows the weapon's own value, not the fill, which has run on to 0.76.
  EXPECT_EQ(UIAutomation::ReadText(std::string(kArmory) + "Stats/Damage/Percent"), "75%");
}

TEST(NumberFormatTest, ThousandsShownAndReadBack) {
  struct Case {
    long long value;
    const char* shown;
  };
  for (const Case& c : {Case{0, "0"}, Case{999, "999"}, Case{12500, "12,500"},
                        Case{1000000, "1,000,000"}, Case{-1500, "-1,500"}}) {
    EXPECT_EQ(number_format::Thousands(c.value), c.shown);
    // None of the cases has the value -7, so a parse that reports success without writing its
    // result is noticed.
    int back = -7;
    EXPECT_TRUE(number_format::ParseThousands(c.shown, back)) << c.shown;
    EXPECT_EQ(back, c.value);
  }
  // Groups after the first need exactly three digits and a comma needs digits before it. The last
  // entry is grouped correctly but exceeds what a 32-bit int can hold.
  for (const char* bad : {"", "12,50", "1,2345", ",500", "12 500", "abc", "99,999,999,999"}) {
    int out = 42;
    EXPECT_FALSE(number_format::ParseThousands(bad, out)) << bad;
    // A failed parse must leave the caller's value as it was.
    EXPECT_EQ(out, 42);
  }
}

}  // namespace

namespace {

// There is no SetUp here: each test enters the menu itself, because the first one has to do so
// repeatedly with different stored levels.
class ArmoryExtrasTest : public frontendtest::MenuFixture {};

TEST_F(ArmoryExtrasTest, NewWeaponPresentationsShowOnceAtTheirLevel) {
  struct Case {
    int level;
    const char* shown;  // the presentation, or null
  };
  // The order of the rows matters. They share one profile, so the second row for a level expects
  // nothing precisely because the row before it has already shown that presentation.
  for (const Case& c : {Case{1, nullptr}, Case{2, "CQ16"}, Case{2, nullptr}, Case{5, "Spectre"},
                        Case{5, nullptr}}) {
    SCOPED_TRACE(c.level);
    EnterMenu();
    PlayerPrefs::SetInt("LevelCount", c.level);
    // The level is written between two entries, so this second entry starts with it in place and
    // decides what is presented.
    EnterMenu();
    StepFrames(2);
    for (const char* p : {"CQ16", "Spectre"}) {
      GameObject* go = UIAutomation::FindAny(std::string("MenuCanvas/NewWeapon/") + p);
      // The null test comes first because building a std::string from a null pointer is undefined.
      EXPECT_EQ(go->activeInHierarchy(), c.shown && std::string(c.shown) == p) << p;
    }
    EXPECT_EQ(UIAutomation::FindAny("MenuCanvas/NewWeapon")->activeSelf(), c.shown != nullptr);
    if (c.shown) {
      Click(std::string("MenuCanvas/NewWeapon/") + c.shown + "/GetIt");
      EXPECT_TRUE(menu->IsShown(MainMenuHandler::kHub));
      EXPECT_FALSE(UIAutomation::FindAny("MenuCanvas/NewWeapon")->activeSelf());
    }
  }
  // Both presented weapons end up owned. The second is stored under spectreM4, not under the name
  // of its presentation.
  EXPECT_EQ(PlayerPrefs::GetInt("CQ16"), 1);
  EXPECT_EQ(PlayerPrefs::GetInt("spectreM4"), 1);
}

TEST_F(ArmoryExtrasTest, TheTryVideoLendsTheWeaponForTheNextMission) {
  EnterMenu();
  Click("MenuCanvas/MainScreen/Play");
  Click("MenuCanvas/Hub/Armory/PrimaryWeapons/Weapon_12");
  // No video service: the try button changes nothing.
  Click("MenuCanvas/Hub/Armory/Actions/Try");
  EXPECT_FALSE(holder->isTrailWeapon);
  CustomAdsScript* ads = MakeAds();
  Click("MenuCanvas/Hub/Armory/Actions/Try");
  ASSERT_TRUE(ads->FinishRewardedVideo(true));
  EXPECT_TRUE(holder->isTrailWeapon);
  EXPECT_EQ(holder->trailWeaponID, 12);
  // Nothing is clicked after the video: finishing it starts the mission by itself.
  ASSERT_TRUE(WaitForScene(content::kGameplayScenes[0]));
  AdvanceGameSeconds(2.0f);
  EXPECT_TRUE(UIAutomation::FindAny("WeaponHolder/12_BARRETT-RIFLE")->activeInHierarchy());
  EXPECT_FALSE(holder->isTrailWeapon);  // the mission took it
  // The loan lives in the holder alone. The profile records neither ownership nor a change of the
  // equipped weapon.
  EXPECT_EQ(PlayerPrefs::GetInt("BARRETT-RIFLE"), 0);
  EXPECT_EQ(PlayerPrefs::GetInt("PrimaryWeaponID"), 0);
}

TEST_F(ArmoryExtrasTest, TheStandsEntranceEndsInATestShot) {
  EnterMenu();
  Click("MenuCanvas/MainScreen/Play");
  AdvanceGameSeconds(0.5f);
  GameObject* model = GameObject::Find("WeaponStand/WeaponHolder/Model_tommyrifle");
  ASSERT_NE(model, nullptr);
  // The shot is recognised by the Muzzle child being switched on, half a second of game time after
  // the hub opens.
  EXPECT_TRUE(model->transform()->Find("Muzzle")->gameObject()->activeSelf());
}

}  // namespace
