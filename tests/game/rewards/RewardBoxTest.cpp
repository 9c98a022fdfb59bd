// The reward box on the results of missions 0, 2, 6 and 8 in the real gameplay scene, and the
// reward-case manager's routes from a completed video back to the feature that asked.
#include "engine/ui/UIAutomation.h"
#include "game/mediation/CustomAdsScript.h"
#include "game/profile/MMDataPersistenceHolderScript.h"
#include "game/rewards/Add_Reward.h"
#include "game/rewards/RewardCaseManager.h"
#include "game/session/GP_UIManagerScript.h"
#include "game/session/VictorySoloTagHandlerScript.h"
#include "tests/support/GameTest.h"

using namespace engine;

namespace {

// Plays through the reward box that follows some won missions, then through the manager that sends
// a finished video back to the feature that asked for it. Win sets the mission on the holder,
// switches the victory tag on and waits while the tag routes to the box or to the plain results.
// The tests then read which objects are active, click the box's buttons and compare stored counts.
// Videos go through a CustomAdsScript that a test makes itself: a request is listed there, and
// FinishRewardedVideo ends it as watched or as closed early.
constexpr const char* kBoxScreen = "InGameUI/MissionCompleteBox";
constexpr const char* kRewardScreen = "InGameUI/MissionCompleteBox/RewardBox/RewardScreen";

class RewardBoxTest : public gametest::GameTest {
 protected:
  void SetUp() override {
    EnterFirstMission();
    AdvanceRealSeconds(0.6f);
    ui = GP_UIManagerScript::instance.get();
    holder = MMDataPersistenceHolderScript::Instance.get();
    // GoogleTest skips the test body after a fatal failure in SetUp, so the tests use both
    // pointers unchecked.
    ASSERT_TRUE(ui && holder);
    tag = ui->soloVictoryTag->GetComponent<VictorySoloTagHandlerScript>();
  }
  // Mission `m` won: the tag, then the results it routes to; the box (if any) has time to open.
  void Win(int m) {
    // Set before the tag wakes, because the mission number decides between the box and the plain
    // results.
    holder->selectedMission = m;
    ui->soloVictoryTag->SetActive(true);
    // Real time, because the game clock may not be running before the box opens. The five seconds
    // after the tag cover the box's drop.
    AdvanceRealSeconds(tag->tagSeconds + 5.0f);
  }
  // A path that finds no object counts as not shown, and so does an object whose parent is off.
  bool Shown(const std::string& path) {
    GameObject* go = UIAutomation::FindAny(path);
    return go && go->activeInHierarchy();
  }
  // One flag for each model, in list order. activeSelf ignores the parents, so the result does not
  // depend on the screen being open.
  std::vector<bool> Models() {
    std::vector<bool> out;
    for (auto& m : reward()->Models)
      out.push_back(m->activeSelf());
    return out;
  }
  Add_Reward* reward() { return UIAutomation::FindAny(kRewardScreen)->GetComponent<Add_Reward>(); }
  CustomAdsScript* MakeAds() { return GameObject::Create("Ads")->AddComponent<CustomAdsScript>(); }
  std::string Path(const char* child) {
    std::string path = kRewardScreen;
    return path.append("/").append(child);
  }

  GP_UIManagerScript* ui = nullptr;
  MMDataPersistenceHolderScript* holder = nullptr;
  VictorySoloTagHandlerScript* tag = nullptr;
};

TEST_F(RewardBoxTest, TheFirstMissionsBoxOpensAndGivesTwoGrenadesAtOnce) {
  const int before = PlayerPrefs::GetInt("haveGrenades");
  holder->selectedMission = 0;
  ui->soloVictoryTag->SetActive(true);
  // Only 0.2 s past the tag: late enough for the box screen, too early for the reward screen.
  AdvanceRealSeconds(tag->tagSeconds + 0.2f);
  ASSERT_TRUE(Shown(kBoxScreen));
  EXPECT_FLOAT_EQ(Time::timeScale(), 1.0f);  // the box's opening runs the game clock again
  EXPECT_FALSE(Shown(kRewardScreen));        // still dropping
  AdvanceRealSeconds(5.0f);
  ASSERT_TRUE(Shown(kRewardScreen));
  EXPECT_TRUE(Shown("InGameUI/MissionCompleteBox/RewardBox/GodRays"));
  EXPECT_FALSE(Shown("InGameUI/MissionCompleteBox/RewardBox/Dust"));
  EXPECT_EQ(PlayerPrefs::GetInt("haveGrenades"), before + 2);
  EXPECT_EQ(Models(), (std::vector<bool>{true, false, false, false}));
  EXPECT_TRUE(Shown(Path("Continue")));
  EXPECT_FALSE(Shown(Path("Claim")));
  EXPECT_EQ(PlayerPrefs::GetInt("CReward0"), 1);
  Click(Path("Continue"));
  EXPECT_FALSE(Shown("InGameUI/MissionCompleteBox/RewardBox"));
  EXPECT_TRUE(Shown(kBoxScreen));  // the results beneath stay
}

TEST_F(RewardBoxTest, TheSecondMissionsGunComesWithAWatchedVideoOnly) {
  auto* ads = MakeAds();
  Win(2);
  ASSERT_TRUE(Shown(kRewardScreen));
  EXPECT_EQ(Models(), (std::vector<bool>{false, true, false, false}));
  EXPECT_TRUE(Shown(Path("Claim")));
  EXPECT_FALSE(Shown(Path("Continue")));
  EXPECT_EQ(PlayerPrefs::GetInt("CReward2"), 1);  // shown: offered once, taken or not

  Click(Path("Claim"));
  ASSERT_EQ(ads->rewardedRequests.size(), 1u);
  EXPECT_EQ(ads->rewardedRequests[0].placement, "Box Reward");
  // An unfinished video leaves Claim in place, so the player can ask again although the box is
  // already marked as shown.
  ads->FinishRewardedVideo(false);  // closed early
  EXPECT_EQ(PlayerPrefs::GetInt("smg3"), 0);
  EXPECT_TRUE(Shown(Path("Claim")));

  Click(Path("Claim"));
  ads->FinishRewardedVideo(true);
  EXPECT_EQ(PlayerPrefs::GetInt("smg3"), 1);
  EXPECT_TRUE(ads->IsRewardedVideoSeen);
  EXPECT_TRUE(Shown(Path("Continue")));
  EXPECT_FALSE(Shown(Path("Claim")));
}

TEST_F(RewardBoxTest, AnOwnedGunShowsNothingAndOffersNoVideo) {
  // The gun is owned before the win. The box still opens, but with each model off and Continue in
  // place of Claim, and the unchanged coins show that nothing is paid instead.
  PlayerPrefs::SetInt("smg3", 1);
  const int coins = PlayerPrefs::GetInt("haveCoins");
  Win(2);
  ASSERT_TRUE(Shown(kRewardScreen));
  EXPECT_EQ(Models(), (std::vector<bool>{false, false, false, false}));
  EXPECT_FALSE(Shown(Path("Claim")));
  EXPECT_TRUE(Shown(Path("Continue")));
  EXPECT_EQ(PlayerPrefs::GetInt("smg3"), 1);
  EXPECT_EQ(PlayerPrefs::GetInt("haveCoins"), coins);
}

TEST_F(RewardBoxTest, MissionSixsBoxIsOfferedOnceAndTheNextWinGoesToTheResults) {
  auto* ads = MakeAds();
  const int grenades = PlayerPrefs::GetInt("haveGrenades");
  const int kits = PlayerPrefs::GetInt("haveHealthKit");
  Win(6);
  ASSERT_TRUE(Shown(kRewardScreen));
  EXPECT_EQ(Models(), (std::vector<bool>{true, false, false, false}));
  EXPECT_EQ(PlayerPrefs::GetInt("haveGrenades"), grenades);  // not before the video
  Click(Path("Claim"));
  ads->FinishRewardedVideo(true);
  ads->FinishRewardedVideo(true);  // a stray second completion grants nothing more
  // A third try, straight at the reward step. Both tallies must end 2 higher, not 4 or 6.
  reward()->AfterReward();
  EXPECT_EQ(PlayerPrefs::GetInt("haveGrenades"), grenades + 2);
  EXPECT_EQ(PlayerPrefs::GetInt("haveHealthKit"), kits + 2);

  // The box screen is hidden so that a second opening would show, and the tag is switched off so
  // that Win can wake it again.
  UIAutomation::FindAny(kBoxScreen)->SetActive(false);
  ui->soloVictoryTag->SetActive(false);
  Win(6);
  EXPECT_FALSE(Shown(kBoxScreen));
  EXPECT_TRUE(Shown("InGameUI/MissionComplete"));
}

TEST_F(RewardBoxTest, WithoutAnAdServiceTheVideoIsNotAvailableAndNothingIsGranted) {
  Win(8);
  // No MakeAds call comes before this, so the click on Claim below finds no service to ask. It
  // must neither grant the gun nor take the button away.
  ASSERT_TRUE(Shown(kRewardScreen));
  EXPECT_EQ(Models(), (std::vector<bool>{false, false, false, true}));
  Click(Path("Claim"));
  AdvanceRealSeconds(1.0f);
  EXPECT_EQ(PlayerPrefs::GetInt("doublepistol"), 0);
  EXPECT_TRUE(Shown(Path("Claim")));
  Click(Path("Close"));  // declined: forfeit
  EXPECT_EQ(PlayerPrefs::GetInt("CReward8"), 1);
}

TEST_F(RewardBoxTest, MissionsWithoutABoxGoStraightToTheResults) {
  for (int m : {1, 3, 7, 9}) {
    SCOPED_TRACE(m);
    Win(m);
    EXPECT_FALSE(Shown(kBoxScreen));
    EXPECT_TRUE(Shown("InGameUI/MissionComplete"));
    // Hides the results again, so that the next mission has to open them itself.
    UIAutomation::FindAny("InGameUI/MissionComplete")->SetActive(false);
    ui->soloVictoryTag->SetActive(false);
  }
}

// A feature that a video rewards: counts its reward calls.
class RewardProbe : public Behaviour {
  ENGINE_COMPONENT(RewardProbe, Behaviour)

 public:
  int rewards = 0;
  // Features name their reward step differently. Binding each of these names to one counter lets a
  // single probe stand in for any partner in the table below.
  static void DeclareOperations(OperationBuilder<RewardProbe>& ops) {
    ops.Add("AfterReward", &RewardProbe::AfterReward);
    ops.Add("CounterAfterDoubleEarn", &RewardProbe::AfterReward);
    ops.Add("AddRewardAmount", &RewardProbe::AfterReward);
    ops.Add("OnVideoWatched", &RewardProbe::AfterReward);
  }
  void AfterReward() { ++rewards; }
};

TEST_F(RewardBoxTest, EveryCaseAsksForItsPlacementAndRewardsOnlyAWatchedVideo) {
  struct Case {
    // Pointers to members: the call that asks for the video, and the field holding the feature to
    // be rewarded. One loop can then run all nine cases.
    void (RewardCaseManager::*show)();
    Ref<Component> RewardCaseManager::*partner;
    const char* placement;
    bool slowsTheGame;
  };
  using M = RewardCaseManager;
  const Case cases[] = {
      {&M::ShowReward_OnWinMission, &M::missionCompleteHandlerScript, "Win Mission", false},
      {&M::ShowRewardVideo_WeaponSelection, &M::weaponSelectionScript, "Weapon Selection", false},
      {&M::ShowRewardVideo_PickupSystem, &M::inGameWeaponPickupScript, "Weapon Pickup", true},
      {&M::ShowReward_Gernades, &M::grenadeThrowHandlerScript, "Grenades Reward", false},
      {&M::ShowReward_Health, &M::healthKitHandlerScript, "Health Reward", false},
      {&M::ShowReward_OnBoxRewards, &M::addRewardScript, "Box Reward", false},
      {&M::ShowReward_DoubleCash, &M::inGameUi, "Double Cash Reward", true},
      {&M::ShowReward_FreeCash, &M::mainMenu, "Free Cash Reward", false},
      {&M::ShowReward_WeaponTrial, &M::weaponTrailHandlerScript, "Weapon Trial", false},
  };
  RewardCaseManager* cases_ = RewardCaseManager::instance.get();
  ASSERT_NE(cases_, nullptr);
  auto* probe = GameObject::Create("Feature")->AddComponent<RewardProbe>();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.placement);
    cases_->*c.partner = probe;
    probe->rewards = 0;
    // A case that slows the game may leave 0.1 behind, which would fail the next case's first
    // check.
    Time::SetTimeScale(1.0f);
    (cases_->*c.show)();  // no ad service: not available
    // A request that cannot be met must leave the clock alone; otherwise the pickup and double
    // cash cases would go on at a tenth of the speed with no video to end it.
    EXPECT_FLOAT_EQ(Time::timeScale(), 1.0f);
    auto* ads = MakeAds();
    // Set by hand, since the end of each round clears the instance by hand.
    CustomAdsScript::Instance = ads;
    (cases_->*c.show)();
    // The service is new in each round, so the one request listed is this case's own.
    ASSERT_EQ(ads->rewardedRequests.size(), 1u);
    EXPECT_EQ(ads->rewardedRequests[0].placement, c.placement);
    EXPECT_FLOAT_EQ(Time::timeScale(), c.slowsTheGame ? 0.1f : 1.0f);
    ads->FinishRewardedVideo(false);
    EXPECT_EQ(probe->rewards, 0);
    (cases_->*c.show)();
    // The same service now finishes a second request as watched; the first, closed early, left the
    // tally at 0.
    ads->FinishRewardedVideo(true);
    EXPECT_EQ(probe->rewards, 1);
    // Removed at once, so the next round's first call again finds no service.
    Object::DestroyImmediate(ads->gameObject());
    CustomAdsScript::Instance = nullptr;
  }
}

}  // namespace
