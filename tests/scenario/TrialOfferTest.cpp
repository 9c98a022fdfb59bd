// The trial-weapon offer on the victory screen: without a video nothing changes; the first
// video watched lends the weapon, and the offer counts every later one until the number its
// texts state, when the weapon is the player's.
#include <string>

#include "engine/ui/UIAutomation.h"
#include "game/frontend/WeaponTrailHandlerScript.h"
#include "game/mediation/CustomAdsScript.h"
#include "game/profile/MMDataPersistenceHolderScript.h"
#include "game/session/GP_UIManagerScript.h"
#include "tests/support/GameTest.h"

using namespace engine;

namespace {

class TrialOfferTest : public gametest::GameTest {
 protected:
  WeaponTrailHandlerScript* OpenOffer() {
    EnterFirstMission();
    GP_UIManagerScript::instance->TriggerScreen(GP_UIManagerScript::kCompleteScreen, 0.0f);
    StepFrames(2);
    Click("InGameUI/MissionComplete/TrialWeapons");
    return GameObject::Find("InGameUI/TrialOffer")->GetComponent<WeaponTrailHandlerScript>();
  }
};

TEST_F(TrialOfferTest, NoVideoNoChange) {
  WeaponTrailHandlerScript* offer = OpenOffer();
  ASSERT_NE(offer, nullptr);
  Click("TrialOffer/Watch");
  EXPECT_FALSE(MMDataPersistenceHolderScript::Instance->isTrailWeapon);
  EXPECT_FALSE(GameObject::Find("TrialOffer/LetsTry"));
}

TEST_F(TrialOfferTest, TheFirstVideoLendsTheWeaponAndElevenMoreMakeItThePlayers) {
  WeaponTrailHandlerScript* offer = OpenOffer();
  ASSERT_NE(offer, nullptr);
  auto* ads = GameObject::Create("CustomAds")->AddComponent<CustomAdsScript>();
  auto* holder = MMDataPersistenceHolderScript::Instance.get();
  const std::string key = offer->weaponTags[static_cast<std::size_t>(offer->r)];
  EXPECT_EQ(holder->reEquipedAdsCount, WeaponTrailHandlerScript::kVideosToOwn);

  // A video closed early grants nothing.
  Click("TrialOffer/Watch");
  ASSERT_TRUE(ads->FinishRewardedVideo(false));
  EXPECT_FALSE(GameObject::Find("TrialOffer/LetsTry"));

  Click("TrialOffer/Watch");
  ASSERT_TRUE(ads->FinishRewardedVideo(true));
  EXPECT_TRUE(GameObject::Find("TrialOffer/LetsTry"));
  EXPECT_EQ(UIAutomation::ReadText("TrialOffer/Header"), "Congratulation!");
  EXPECT_EQ(PlayerPrefs::GetInt(key + "_trial"), 1);
  EXPECT_EQ(PlayerPrefs::GetInt(key), 0);

  // Each further video counts; the eleventh makes the weapon the player's and equips it.
  for (int watched = 1; watched <= WeaponTrailHandlerScript::kVideosToOwn; ++watched) {
    offer->WatchVideo();
    ASSERT_TRUE(ads->FinishRewardedVideo(true));
    EXPECT_EQ(holder->reEquipedAdsCount, WeaponTrailHandlerScript::kVideosToOwn - watched);
    EXPECT_EQ(PlayerPrefs::GetInt(key), watched == WeaponTrailHandlerScript::kVideosToOwn ? 1 : 0);
  }
  EXPECT_EQ(UIAutomation::ReadText("TrialOffer/VideoCount"), "Watch 0 Video");
  EXPECT_TRUE(GameObject::Find("TrialOffer/Unlocked"));
  EXPECT_EQ(PlayerPrefs::GetInt("PrimaryWeaponID"), offer->trailWeaponID);

  // Let's try: the borrowed weapon goes into the next mission.
  Click("TrialOffer/LetsTry");
  EXPECT_TRUE(holder->isTrailWeapon);
  EXPECT_EQ(holder->trailWeaponID, offer->trailWeaponID);
  EXPECT_EQ(holder->trailMissionCount, 1);
}

}  // namespace
