// The profile screen: the name rules, the avatar stepper's ends, Done without a flag.
#include <string>

#include "engine/ui/Image.h"
#include "engine/ui/UIAutomation.h"
#include "game/frontend/PlayerName.h"
#include "tests/game/frontend/MenuFixture.h"

using namespace engine;

namespace {

// Control characters and invalid bytes are dropped, not replaced by a space, so "Tab\there" joins
// up as "Tabhere". The cut counts characters rather than bytes, which the twenty Ä show by keeping
// sixteen.
TEST(PlayerNameTest, PrintableTrimmedAndSixteenCharactersAtMost) {
  struct Case {
    const char* typed;
    const char* stored;
  };
  const Case cases[] = {
      {"Soldier", "Soldier"},
      {"  Ace  ", "Ace"},
      {"Commander Nightingale of the Eastern Rid", "Commander Nighti"},
      {"Fifteen letters x", "Fifteen letters"},  // the cut leaves a space: trimmed too
      {"Tab\there\nand\x7f bell\a", "Tabhereand bell"},
      {"Łukasz Żółć", "Łukasz Żółć"},                // letters of any script count once each
      {"ÄÄÄÄÄÄÄÄÄÄÄÄÄÄÄÄÄÄÄÄ", "ÄÄÄÄÄÄÄÄÄÄÄÄÄÄÄÄ"},  // 16 characters, 32 bytes
      {"bad\xff\xfe byte", "bad byte"},
      {"   ", ""},
      {"", ""},
  };
  for (const Case& c : cases)
    EXPECT_EQ(player_name::Clean(c.typed), c.stored) << c.typed;
}

class ProfileScreenTest : public frontendtest::MenuFixture {
 protected:
  void SetUp() override {
    EnterMenu();
    Click("MenuCanvas/TopBar/Avatar");
  }
};

TEST_F(ProfileScreenTest, AvatarStepperStopsAtBothEnds) {
  const int last = static_cast<int>(menu->playerIcons.size()) - 1;
  // From any starting avatar, last clicks are enough to reach the end. The three extra ones press
  // against it, so a stepper that ran past the end would be noticed here. The way back does the
  // same at 0.
  for (int i = 0; i < last + 3; ++i)
    Click("Profile/AvatarRow/NextAvatar");
  EXPECT_EQ(PlayerPrefs::GetInt("playerIconID"), last);
  for (int i = 0; i < last + 3; ++i)
    Click("Profile/AvatarRow/PreviousAvatar");
  EXPECT_EQ(PlayerPrefs::GetInt("playerIconID"), 0);
  // The stepper stores its choice at once, but the top bar keeps the old picture until Back closes
  // the screen.
  EXPECT_EQ(menu->playerMIcon->sprite.name, "avatar_3");  // refreshed when the screen closes
  Click("MenuCanvas/Profile/Back");
  EXPECT_EQ(menu->playerMIcon->sprite.name, "avatar_0");
}

TEST_F(ProfileScreenTest, DoneWithoutAFlagDoesNothingAndACountryClickSetsIt) {
  // -1 stands for no country chosen. It is written after the screen has opened, so Done has to
  // look at the stored value when it is clicked.
  PlayerPrefs::SetInt("SelectedFlagID", -1);
  ASSERT_TRUE(UIAutomation::SetInputText("Profile/NameField", "Nova"));
  Click("Profile/Done");
  EXPECT_TRUE(menu->IsShown(MainMenuHandler::kProfile));
  EXPECT_NE(PlayerPrefs::GetString("PlayerName"), "Nova");
  Click("Profile/Countries/Country_3");
  EXPECT_EQ(PlayerPrefs::GetInt("SelectedFlagID"), 3);
  EXPECT_TRUE(UIAutomation::FindAny("Profile/Countries/Country_3/Selected")->activeSelf());
  EXPECT_EQ(UIAutomation::ReadText("Profile/Countries/Country_3/Name"), "Greenvale");
  // The name is not typed again: the refused Done left "Nova" in the field, and this one stores
  // it.
  Click("Profile/Done");
  EXPECT_FALSE(menu->IsShown(MainMenuHandler::kProfile));
  EXPECT_EQ(PlayerPrefs::GetString("PlayerName"), "Nova");
  EXPECT_EQ(UIAutomation::ReadText("MenuCanvas/TopBar/PlayerName"), "Nova");
}

}  // namespace
