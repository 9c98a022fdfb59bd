// The grenade and first-aid buttons in the real controls beside the first mission: the stock they
// charge, their cool-down and blocker, the heal and its invincibility, the refill offer, and the
// throw's own rules (no grenades, no throw; no damage until the release).
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/mediation/CustomAdsScript.h"
#include "game/player/GrenadeThrowHandlerScript.h"
#include "game/player/HealthKitHandlerScript.h"
#include "game/player/playercontroller.h"
#include "game/profile/MMDataPersistenceHolderScript.h"
#include "game/profile/PrefsKeys.h"
#include "game/session/GameManagerScript.h"
#include "game/weapons/throwgrenade.h"
#include "game/weapons/weaponselector.h"
#include "tests/support/GameTest.h"

using namespace engine;
namespace k = prefs_keys;

namespace {

class ConsumablesTest : public gametest::GameTest {
 protected:
  void SetUp() override {
    EnterFirstMission();
    ASSERT_TRUE(WaitForControls());
    grenades = GrenadeThrowHandlerScript::Instance.get();
    kits = HealthKitHandlerScript::Instance.get();
    ASSERT_NE(grenades, nullptr);
    ASSERT_NE(kits, nullptr);
    session = GameManagerScript::Instance.get();
    pc = session->player->GetComponent<playercontroller>();
    inventory = session->player->GetComponent<weaponselector>();
    AdvanceGameSeconds(1.5f);  // the primary weapon drawn
  }
  void Stock(const char* key, int n) {
    PlayerPrefs::SetInt(key, n);
    grenades->RefreshGrenadeStatus();
    kits->RefreshInsulinStatus();
  }
  void Release(const char* button) {
    HoldButton(button, true);
    StepFrames(1);
    HoldButton(button, false);
    StepFrames(2);
  }
  GrenadeThrowHandlerScript* grenades = nullptr;
  HealthKitHandlerScript* kits = nullptr;
  GameManagerScript* session = nullptr;
  playercontroller* pc = nullptr;
  weaponselector* inventory = nullptr;
};

TEST_F(ConsumablesTest, TheLastGrenadeBlocksWithTheRefillAndNoCoolDown) {
  struct Case {
    int stock;
    bool coolDown;
  };
  for (const Case& c : {Case{2, true}, Case{1, false}}) {
    SCOPED_TRACE(c.stock);
    Stock(k::haveGrenades, c.stock);
    ASSERT_TRUE(grenades->btnGrenade->interactable);
    inventory->lastGrenade = -10.0f;
    Release(InputNames::ThrowGrenade);
    EXPECT_EQ(PlayerPrefs::GetInt(k::haveGrenades), c.stock - 1);
    EXPECT_EQ(grenades->grenadeCounterTM->text, std::to_string(c.stock - 1));
    EXPECT_FALSE(grenades->btnGrenade->interactable);
    EXPECT_TRUE(grenades->grenadeBlocker->activeSelf());
    EXPECT_FLOAT_EQ(grenades->filler->GetFillAmount(), 0.0f);
    EXPECT_EQ(grenades->coolingDown(), c.coolDown);
    EXPECT_EQ(grenades->BtnAdsAdd->gameObject()->activeSelf(), !c.coolDown);
    // Ten seconds of real time bring the button back only with grenades left.
    AdvanceRealSeconds(10.2f);
    EXPECT_EQ(grenades->btnGrenade->interactable, c.coolDown);
    AdvanceGameSeconds(2.0f);
  }
}

TEST_F(ConsumablesTest, AKitAtFullHealthOnlyShowsTheMessage) {
  Stock(k::haveHealthKit, 2);
  pc->hitpoints = pc->maxhitpoints;
  kits->OnHealthKitClick();
  EXPECT_TRUE(kits->healthFullMessage->activeSelf());
  EXPECT_EQ(PlayerPrefs::GetInt(k::haveHealthKit), 2);
  EXPECT_TRUE(kits->btnHealthKit->interactable);
  EXPECT_FALSE(session->isInvincible);
}

TEST_F(ConsumablesTest, AHealEndsAtExactlyTheMaximumAndClearsInvincibility) {
  // Mission pace 100 a second (on top of the player's own 100), the team match 1000 a second to
  // a quarter, and any other mode at the mission's pace.
  struct Case {
    int mode;
    float from, atLeast, atMost;
  };
  for (const Case& c :
       {Case{0, 400, 2.8f, 3.2f}, Case{1, 100, 0.1f, 0.3f}, Case{2, 400, 2.8f, 3.2f}}) {
    SCOPED_TRACE(c.mode);
    MMDataPersistenceHolderScript::Instance->selectedMode = c.mode;
    kits->statsHolder = MMDataPersistenceHolderScript::Instance;
    Stock(k::haveHealthKit, 3);
    pc->hitpoints = c.from;
    kits->OnHealthKitClick();
    EXPECT_TRUE(session->isInvincible);
    EXPECT_EQ(PlayerPrefs::GetInt(k::haveHealthKit), 2);
    float t = 0.0f;
    while (kits->healing() && t < 10.0f) {
      StepFrames(1);
      t += frameSeconds;
    }
    EXPECT_GE(t, c.atLeast);
    EXPECT_LE(t, c.atMost);
    EXPECT_FLOAT_EQ(pc->hitpoints, pc->maxhitpoints);
    EXPECT_FALSE(session->isInvincible);
    EXPECT_EQ(kits->playerHealthBar[0]->color, Color(1, 1, 1, 1));
    AdvanceRealSeconds(10.2f);  // cooled down
  }
}

TEST_F(ConsumablesTest, ARefillWithoutAConnectionShowsThePopUpAndStillAsks) {
  auto* ads = GameObject::Create("Ads")->AddComponent<CustomAdsScript>();
  Stock(k::haveGrenades, 0);
  ASSERT_TRUE(grenades->BtnAdsAdd->gameObject()->activeInHierarchy());
  Application::SetInternetReachability(NetworkReachability::NotReachable);
  Click("TouchControls/ShootingControls/BtnGrenade/Refill");
  EXPECT_TRUE(grenades->NetErrorUiPopUp->activeSelf());
  ASSERT_EQ(ads->rewardedRequests.size(), 1u);
  EXPECT_EQ(ads->rewardedRequests[0].placement, "Grenades Reward");
  // Nothing until the video is watched to the end.
  EXPECT_EQ(PlayerPrefs::GetInt(k::haveGrenades), 0);
  ads->FinishRewardedVideo(true);
  EXPECT_EQ(PlayerPrefs::GetInt(k::haveGrenades), 3);
  EXPECT_TRUE(grenades->btnGrenade->interactable);
  EXPECT_FALSE(grenades->BtnAdsAdd->gameObject()->activeSelf());
}

TEST_F(ConsumablesTest, NoThrowWithoutGrenadesAndNoDamageUntilTheRelease) {
  auto* thrower = session->player->GetComponentInChildren<throwgrenade>(true);
  ASSERT_NE(thrower, nullptr);
  inventory->grenade = 0;
  thrower->gameObject()->SetActive(true);
  thrower->throwstuff();
  EXPECT_EQ(inventory->grenade, 0);
  EXPECT_FALSE(session->isInvincible);
  thrower->gameObject()->SetActive(false);

  // A throw from the weapon: hits taken between the wind-up and the release are dropped.
  Stock(k::haveGrenades, 3);
  inventory->grenade = 2;
  inventory->lastGrenade = -10.0f;
  Release(InputNames::ThrowGrenade);
  EXPECT_EQ(inventory->grenade, 1);
  ASSERT_TRUE(session->isInvincible);
  const float hp = pc->hitpoints;
  pc->Damage(300.0f);
  EXPECT_FLOAT_EQ(pc->hitpoints, hp);
  AdvanceGameSeconds(1.0f);
  EXPECT_FALSE(session->isInvincible);
  pc->Damage(300.0f);
  EXPECT_LT(pc->hitpoints, hp);
}

}  // namespace
