// The end of a solo mission: the tag, the results screens, their count-ups, the coins and the
// campaign progress, in the real gameplay scene.
#include "engine/ui/Text.h"
#include "engine/ui/UIAutomation.h"
#include "game/mediation/CustomAdsScript.h"
#include "game/profile/MMDataPersistenceHolderScript.h"
#include "game/session/GP_UIManagerScript.h"
#include "game/session/GameManagerScript.h"
#include "game/session/MissionCompleteHandlerScript.h"
#include "game/session/MissionFailedHandlerScript.h"
#include "game/session/VictorySoloTagHandlerScript.h"
#include "game/weapons/weaponselector.h"
#include "tests/support/GameTest.h"

using namespace engine;

namespace {

// Follows a solo mission from its kills to the results screens, the coins paid and the stored
// progress. Kill fills the session's tallies, which the victory and defeat screens turn into money
// at 400 a kill and 600 a headshot. Some tests play through the tags in time, others activate a
// screen directly, because the screens do their work on being enabled. Tests with videos create a
// CustomAdsScript and finish the request by hand. The pointers taken in SetUp hold only while that
// scene is loaded.
class MissionResultsTest : public gametest::GameTest {
 protected:
  void SetUp() override {
    EnterFirstMission();
    AdvanceRealSeconds(0.6f);
    session = GameManagerScript::Instance.get();
    ui = GP_UIManagerScript::instance.get();
    holder = MMDataPersistenceHolderScript::Instance.get();
    ASSERT_TRUE(session && ui && holder);
    complete = ui->Screens[GP_UIManagerScript::kCompleteScreen].get();
    failed = ui->Screens[GP_UIManagerScript::kFailedScreen].get();
  }
  // A headshot has its own tally and does not count as a kill, so a headshot kill is reported in
  // two calls.
  void Kill(bool headshot = false) {
    if (headshot) {
      session->TriggerHeadshot();
      session->headshot->SetActive(false);  // the banner has gone by the next one
    }
    EnemyDeath d;
    d.killedByPlayer = true;
    session->ReportEnemyDeath(d);
  }
  // The name must be that of a child of the given screen which carries a Text. Passing the screen
  // lets the same names serve both victory variants and the defeat screen.
  std::string TextOf(GameObject* screen, const char* name) {
    return screen->transform()->Find(name)->GetComponent<Text>()->text;
  }
  GameManagerScript* session = nullptr;
  GP_UIManagerScript* ui = nullptr;
  MMDataPersistenceHolderScript* holder = nullptr;
  GameObject* complete = nullptr;
  GameObject* failed = nullptr;
};

TEST_F(MissionResultsTest, WinningPaysKillsAndHeadshotsAndAdvancesTheEpisode) {
  // Set before the kills, so that the third one is the last and wins the mission.
  session->totalInLevelEnemy = 3;
  PlayerPrefs::SetInt("haveCoins", 100);
  Kill(true);
  Kill();
  Kill();  // the last one: slow motion, then the victory tag
  GameObject* tag = ui->soloVictoryTag.get();
  for (int i = 0; i < 2000 && !tag->activeSelf(); ++i)
    StepFrames(1);
  ASSERT_TRUE(tag->activeSelf());
  EXPECT_FLOAT_EQ(Time::timeScale(), 0.0f);  // the tag freezes the game
  EXPECT_TRUE(ui->isGamePause);
  // Mission 0's reward box is still to open: its variant of the results comes up.
  GameObject* box = UIAutomation::FindAny("InGameUI/MissionCompleteBox");
  ASSERT_NE(box, nullptr);
  // The tag has stopped the game clock, so frames are stepped here; waiting for game seconds would
  // get nowhere.
  for (int i = 0; i < 2000 && !box->activeSelf(); ++i)
    StepFrames(1);
  ASSERT_TRUE(box->activeSelf());
  EXPECT_FALSE(complete->activeSelf());
  // Mission 0 was the next one to play, so winning it moves the stored progress from 0 to 1.
  EXPECT_EQ(PlayerPrefs::GetInt("Episode_0"), 1);
  AdvanceRealSeconds(3.0f);  // the three count-ups, in real time
  EXPECT_EQ(TextOf(box, "Kills"), "3");
  EXPECT_EQ(TextOf(box, "Headshots"), "1");
  EXPECT_EQ(TextOf(box, "Coins"), "1800");  // 3 × 400 + 1 × 600
  // The 100 coins owned before plus the 1800 earned.
  EXPECT_EQ(PlayerPrefs::GetInt("haveCoins"), 1900);
  EXPECT_FALSE(failed->activeSelf());
}

TEST_F(MissionResultsTest, ProgressMovesOnlyOnTheNextMission) {
  struct Case {
    int mission, stored, expected;
    bool extraButton;
  };
  // Progress moves only when the stored number equals the mission: 2 with 2 stored gives 3, while
  // replaying 2 with 3 stored leaves 3. Mission 49 follows the same rule up to 50, and it also
  // turns on btnNext.
  for (Case c : {Case{2, 2, 3, false}, Case{2, 3, 3, false}, Case{49, 49, 50, true},
                 Case{49, 50, 50, true}}) {
    SCOPED_TRACE(c.mission * 100 + c.stored);
    holder->selectedMission = c.mission;
    PlayerPrefs::SetInt("Episode_0", c.stored);
    auto* victory = complete->GetComponent<MissionCompleteHandlerScript>();
    // Hidden again for each case, or the button shown by one case would still be up in the next.
    victory->btnNext->SetActive(false);
    // The handler acts when its screen is enabled, so the screen has to go off before it can count
    // as newly opened.
    complete->SetActive(false);
    complete->SetActive(true);
    EXPECT_EQ(PlayerPrefs::GetInt("Episode_0"), c.expected);
    EXPECT_EQ(victory->btnNext->activeSelf(), c.extraButton);
  }
}

TEST_F(MissionResultsTest, DefeatStillPaysForItsKillsButKeepsProgress) {
  // Nine enemies keep three kills well short of the last one, so no slow motion or victory tag
  // gets in the way.
  session->totalInLevelEnemy = 9;
  Kill(true);
  Kill();
  Kill();
  // Cleared after the kills, so that the 1800 at the end can only have come from the defeat
  // screen.
  PlayerPrefs::SetInt("haveCoins", 0);
  ui->TriggerScreen(GP_UIManagerScript::kFailedScreen, 0.0f);
  StepFrames(1);
  ASSERT_TRUE(failed->activeSelf());
  EXPECT_EQ(TextOf(failed, "Kills"), "3");  // shown at once
  EXPECT_EQ(TextOf(failed, "Headshots"), "1");
  // The full sum is fixed as soon as the screen opens, before the coins have counted up.
  EXPECT_EQ(failed->GetComponent<MissionFailedHandlerScript>()->RewardedAmount, 1800);
  AdvanceRealSeconds(3.0f);
  EXPECT_EQ(TextOf(failed, "Kills"), "3");  // not counted twice
  EXPECT_EQ(TextOf(failed, "Coins"), "1800");
  EXPECT_EQ(PlayerPrefs::GetInt("haveCoins"), 1800);
  EXPECT_EQ(PlayerPrefs::GetInt("Episode_0"), 0);
}

TEST_F(MissionResultsTest, FifthMissionOffersTheReviewUnlessRated) {
  holder->selectedMission = 4;
  // Progress is already past this mission, so opening the screen leaves it alone and only the
  // popup matters.
  PlayerPrefs::SetInt("Episode_0", 9);
  GameObject* popup = holder->rateUsPopUP.get();
  complete->SetActive(true);
  EXPECT_TRUE(popup->activeSelf());
  popup->SetActive(false);
  // Closed and opened again because the rating flag is consulted when the screen is enabled.
  complete->SetActive(false);
  PlayerPrefs::SetInt("GameIsRated", 1);
  complete->SetActive(true);
  EXPECT_FALSE(popup->activeSelf());
}

TEST_F(MissionResultsTest, TheTagRoutesToTheRightScreen) {
  auto* tag = ui->soloVictoryTag->GetComponent<VictorySoloTagHandlerScript>();
  GameObject* boxVariant = UIAutomation::FindAny("InGameUI/MissionCompleteBox");
  ASSERT_EQ(tag->missionCompleteScreen.get(), boxVariant);
  holder->selectedMission = 6;
  // Called directly to skip the tag's own wait and test only the choice of screen.
  tag->TriggerMCScreen();
  EXPECT_TRUE(boxVariant->activeSelf());
  EXPECT_FALSE(complete->activeSelf());
  // The key ends in the mission number, 6 here. Once it is set the plain screen takes over, and
  // the box variant must also be switched off.
  PlayerPrefs::SetInt("CReward6", 1);  // the box has been taken
  tag->TriggerMCScreen();
  EXPECT_FALSE(boxVariant->activeSelf());
  EXPECT_TRUE(complete->activeSelf());

  GameObject* tdm = GameObject::Create("TDMResults");
  tdm->SetActive(false);
  GameObject* panel = GameObject::Create("ResultPanel");
  panel->SetActive(false);
  tag->tdmScreen = tdm;
  tag->resultPanel = panel;
  holder->selectedMode = game::kModeTeamDeathmatch;
  // Enabling the tag starts the team-deathmatch route by itself: the result panel comes at once,
  // and the results screen after tagSeconds of real time.
  ui->soloVictoryTag->SetActive(true);
  EXPECT_TRUE(panel->activeSelf());
  AdvanceRealSeconds(tag->tagSeconds + 0.1f);
  EXPECT_TRUE(tdm->activeSelf());
}

}  // namespace

namespace {

// Adds nothing to the fixture; it only gives the video payout test a suite name of its own.
class DoubleCashTest : public MissionResultsTest {};

TEST_F(DoubleCashTest, AWatchedVideoPaysThreeTimesTheMissionAndDisablesTheButton) {
  auto* ads = GameObject::Create("Ads")->AddComponent<CustomAdsScript>();
  session->totalInLevelEnemy = 9;
  Kill(true);
  Kill();
  ui->TriggerScreen(GP_UIManagerScript::kFailedScreen, 0.0f);
  StepFrames(1);
  AdvanceRealSeconds(2.0f);  // the results pay 1400 first
  // Read after the results have paid 2 × 400 + 600 = 1400, so that the later differences are the
  // video's alone.
  const int before = PlayerPrefs::GetInt("haveCoins");
  Click("InGameUI/MissionFailed/DoubleCash");
  EXPECT_FLOAT_EQ(Time::timeScale(), 0.1f);
  ASSERT_EQ(ads->rewardedRequests.size(), 1u);
  EXPECT_EQ(ads->rewardedRequests[0].placement, "Double Cash Reward");
  ads->FinishRewardedVideo(false);  // closed early: nothing
  EXPECT_EQ(PlayerPrefs::GetInt("haveCoins"), before);
  // An unfinished video leaves the button usable, so the offer can be taken up again.
  Click("InGameUI/MissionFailed/DoubleCash");
  ads->FinishRewardedVideo(true);
  // The video adds 3 × 1400 = 4200 on top of the 1400 already paid, so the mission brings in 5600
  // altogether.
  EXPECT_EQ(PlayerPrefs::GetInt("haveCoins"), before + 3 * 1400);
  EXPECT_FALSE(UIAutomation::CanClick("InGameUI/MissionFailed/DoubleCash"));
  EXPECT_FLOAT_EQ(Time::timeScale(), 0.05f);
  Application::SetInternetReachability(NetworkReachability::NotReachable);
  // Emptied so that the check below sees only requests made while offline. The method is then
  // called directly, as the button can no longer be clicked.
  ads->rewardedRequests.clear();
  ui->WatchVideo_2xReward();
  EXPECT_TRUE(ads->rewardedRequests.empty());  // offline: no offer at all
}

}  // namespace

namespace {

TEST_F(MissionResultsTest, TheDefeatTagFreezesTheGameAndLeadsToTheFailedScreen) {
  // Has to exist before the tag is enabled, because the tag sends its event and its banner request
  // at that moment.
  auto* ads = GameObject::Create("Ads")->AddComponent<CustomAdsScript>();
  GameObject* defeat = GameObject::Find("InGameUI/DefeatTag");
  ASSERT_EQ(defeat, nullptr);  // hidden until an objective fails the mission
  // Find passes over inactive objects, which is why it gave null above; FindAny reaches the hidden
  // tag.
  defeat = UIAutomation::FindAny("InGameUI/DefeatTag");
  ASSERT_NE(defeat, nullptr);
  defeat->SetActive(true);
  EXPECT_FLOAT_EQ(Time::timeScale(), 0.0f);
  EXPECT_EQ(ads->sentLevelEvents.back(), "lose normal");
  ASSERT_FALSE(ads->bannerRequests.empty());  // the tag hides the banners
  EXPECT_EQ(ads->bannerRequests.back().type, BannerType::NONE);
  EXPECT_EQ(ads->bannerRequests.back().position, BannerPosition::BottomCenter);
  // Counted in real time, since the tag has set the time scale to 0.
  AdvanceRealSeconds(2.2f);
  EXPECT_TRUE(failed->activeSelf());
  EXPECT_EQ(PlayerPrefs::GetInt("Episode_0"), 0);
}

}  // namespace

namespace {

// The victory screen lends a weapon for the next mission, for a video watched to the end.
TEST_F(MissionResultsTest, TheWeaponOfferLendsItsWeaponForTheNextMission) {
  auto* ads = GameObject::Create("Ads")->AddComponent<CustomAdsScript>();
  holder->selectedMission = 3;
  ui->TriggerScreen(GP_UIManagerScript::kCompleteScreen, 0.0f);
  StepFrames(1);
  GameObject* popup = UIAutomation::FindAny("InGameUI/WeaponOffer");
  ASSERT_NE(popup, nullptr);

  Application::SetInternetReachability(NetworkReachability::NotReachable);
  Click("InGameUI/MissionComplete/TryWeapon");
  EXPECT_FALSE(popup->activeSelf());  // offline: no offer
  Application::SetInternetReachability(NetworkReachability::ReachableViaLocalAreaNetwork);

  Click("InGameUI/MissionComplete/TryWeapon");
  ASSERT_TRUE(popup->activeSelf());
  auto* victory = complete->GetComponent<MissionCompleteHandlerScript>();
  // A copy, so that the weapon offered can still be compared after the video and after the victory
  // screen's scene has gone.
  const RewardCaseDataSet offered =
      victory->RewardWeapons[static_cast<std::size_t>(victory->RewardToShowIndex)];
  EXPECT_TRUE(offered.ObjectToShow->activeSelf());
  EXPECT_TRUE(victory->RewardsWeaponBase->activeSelf());
  Click("InGameUI/WeaponOffer/Watch");
  ASSERT_EQ(ads->rewardedRequests.size(), 1u);
  EXPECT_EQ(ads->rewardedRequests[0].placement, "Win Mission");
  ads->FinishRewardedVideo(false);  // closed early: the offer stays, nothing is lent
  EXPECT_TRUE(popup->activeSelf());
  EXPECT_FALSE(holder->isTrailWeapon);
  Click("InGameUI/WeaponOffer/Watch");
  ads->FinishRewardedVideo(true);
  EXPECT_FALSE(popup->activeSelf());
  EXPECT_FALSE(offered.ObjectToShow->activeSelf());
  EXPECT_TRUE(holder->isTrailWeapon);
  EXPECT_EQ(holder->trailWeaponID, offered.Id);

  // The next mission starts with it, and only that one.
  Click("InGameUI/MissionComplete/Next");
  // Past this point only the holder and the copied offer are used, because the screens and the
  // handler belong to the scene being left.
  ASSERT_TRUE(WaitForNewSession(session));
  AdvanceGameSeconds(2.0f);  // the layout places the player and draws the weapon
  auto* inventory = Object::FindObjectOfType<weaponselector>();
  ASSERT_NE(inventory, nullptr);
  const auto id = static_cast<std::size_t>(offered.Id);
  // The weapon's id doubles as its index in the inventory, so the range is asserted before it is
  // used.
  ASSERT_LT(id, inventory->Weapons.size());
  EXPECT_TRUE(inventory->Weapons[id]->activeSelf()) << "the lent weapon is not in hand";
  // Starting the mission uses up the loan, which is why the flag is already cleared while the
  // weapon is still in hand.
  EXPECT_FALSE(holder->isTrailWeapon);
}

}  // namespace
