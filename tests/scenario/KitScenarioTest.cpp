// The player's kit in the first mission: a grenade thrown over a crate kills the two soldiers
// behind it, a first-aid kit heals the player under fire, the pickup dropped at a kill is walked
// over and taken, and the last soldier dies by the knife.
#include <cmath>

#include "content/Content.h"
#include "content/prefabs/Enemies.h"
#include "content/prefabs/Weapons.h"
#include "engine/nav/NavMeshAgent.h"
#include "engine/physics/Physics.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIAutomation.h"
#include "game/ai/SoldierHealth.h"
#include "game/player/GrenadeThrowHandlerScript.h"
#include "game/player/HealthKitHandlerScript.h"
#include "game/player/InGameWeaponPickupScript.h"
#include "game/player/PlayerPickUpItemScript.h"
#include "game/player/camerarotate.h"
#include "game/player/playercontroller.h"
#include "game/player/playerrotate.h"
#include "game/profile/MMDataPersistenceHolderScript.h"
#include "game/profile/PrefsKeys.h"
#include "game/session/EpisodeModeHandler.h"
#include "game/session/GameManagerScript.h"
#include "game/weapons/knife.h"
#include "game/weapons/weaponselector.h"
#include "platform/tactical_ai/Soldier.h"
#include "tests/support/GameTest.h"

using namespace engine;
namespace k = prefs_keys;

namespace {

class KitScenarioTest : public gametest::GameTest {
 protected:
  void SetUp() override {
    EnterFirstMission();
    session = GameManagerScript::Instance.get();
    ASSERT_NE(session, nullptr);
    ASSERT_TRUE(WaitForControls());
    grenades = GrenadeThrowHandlerScript::Instance.get();
    kits = HealthKitHandlerScript::Instance.get();
    ASSERT_NE(grenades, nullptr);
    ASSERT_NE(kits, nullptr);
    GameObject* p = session->player.get();
    pc = p->GetComponent<playercontroller>();
    turn = p->GetComponent<playerrotate>();
    look = p->GetComponentInChildren<camerarotate>(true);
    inventory = p->GetComponent<weaponselector>();
    // The mission's own waves stay away: this test brings its soldiers.
    session->emHandler->allEnemiesSpawned = true;
    content::RegisterEnemyTemplates(session);
    AdvanceGameSeconds(1.0f);
  }
  GameObject* Soldier(Vector3 at, float yaw) {
    GameObject* s =
        Instantiate(session->Enemies[content::kEnemyPistol], at, Quat::Euler(0, yaw, 0));
    s->GetComponent<SoldierHealth>()->health = 300.0f;
    return s;
  }
  void Place(Vector3 at, float yaw, float pitch) {
    Transform t;
    GameObject* marker = GameObject::Create("Mark");
    marker->transform()->SetPosition(at);
    session->ResetPlayerModelPosition(session->player.get(), marker->transform());
    Object::Destroy(marker);
    turn->rotationX = yaw;
    look->rotationY = pitch;
  }
  static bool Dead(GameObject* s) {
    return s->GetComponent<tactical_ai::Soldier>()->state() == tactical_ai::SoldierState::Dead;
  }

  GameManagerScript* session = nullptr;
  GrenadeThrowHandlerScript* grenades = nullptr;
  HealthKitHandlerScript* kits = nullptr;
  playercontroller* pc = nullptr;
  playerrotate* turn = nullptr;
  camerarotate* look = nullptr;
  weaponselector* inventory = nullptr;
};

TEST_F(KitScenarioTest, GrenadeOverCoverHealUnderFirePickupAndKnife) {
  PlayerPrefs::SetInt(k::haveGrenades, 2);
  PlayerPrefs::SetInt(k::haveHealthKit, 1);
  grenades->RefreshGrenadeStatus();
  kits->RefreshInsulinStatus();
  session->totalInLevelEnemy = 3;
  session->emHandler->enemiesInSelectedLevel = 3;
  const int lifetime = PlayerPrefs::GetInt(k::PlayerKills);

  // Two soldiers crouch behind the crate at (8, 10); a third watches from the far side.
  GameObject* a = Soldier({7.4f, 0, 12.2f}, 180);
  GameObject* b = Soldier({8.8f, 0, 12.4f}, 180);
  GameObject* c = Soldier({-20, 0, 26}, 135);
  Place({8, 0.1f, 2}, 0, 12);
  StepFrames(30);

  // The grenade button, as a thumb presses it.
  Click("TouchControls/ShootingControls/BtnGrenade");
  StepFrames(3);
  EXPECT_EQ(PlayerPrefs::GetInt(k::haveGrenades), 1);
  EXPECT_EQ(grenades->grenadeCounterTM->text, "1");
  EXPECT_FALSE(grenades->btnGrenade->interactable);  // cooling down
  AdvanceGameSeconds(4.0f);
  EXPECT_TRUE(Dead(a));
  EXPECT_TRUE(Dead(b));
  EXPECT_FALSE(Dead(c));
  StepFrames(10);
  // Each death reported once; the counter and the streak follow, and they are the player's.
  EXPECT_EQ(session->totalKilledEnemies, 2);
  EXPECT_EQ(session->enemiesCounter->text, "2/3");
  EXPECT_EQ(PlayerPrefs::GetInt(k::PlayerKills), lifetime + 2);
  EXPECT_EQ(session->doubleKillTM->text, "Double Kill");
  GameObject* drop = session->weaponPickUp.get();
  ASSERT_TRUE(drop->activeInHierarchy());

  // Under fire from the third soldier, hurt down to 400: the kit brings the player back.
  pc->hitpoints = 400.0f;
  Click("TouchControls/ShootingControls/BtnHealthKit");
  StepFrames(2);
  EXPECT_TRUE(session->isInvincible);
  // The injection is put away before the heal is over; the heal still keeps the player safe.
  AdvanceRealSeconds(1.5f);
  EXPECT_FALSE(GameObject::Find("Injection"));
  EXPECT_TRUE(kits->healing());
  EXPECT_TRUE(session->isInvincible);
  AdvanceRealSeconds(1.8f);
  EXPECT_FLOAT_EQ(pc->hitpoints, pc->maxhitpoints);
  EXPECT_FALSE(session->isInvincible);
  EXPECT_EQ(PlayerPrefs::GetInt(k::haveHealthKit), 0);

  // The drop where a soldier fell: walking over it takes what it holds.
  auto* pickup = drop->GetComponent<InGameWeaponPickupScript>();
  const int content = pickup->weaponID;
  ASSERT_GE(content, 0);
  const int grenadesBefore = PlayerPrefs::GetInt(k::haveGrenades);
  const int kitsBefore = PlayerPrefs::GetInt(k::haveHealthKit);
  // The soldier's body may lie across the drop: the player comes at it from a clear side, as
  // a player would walk round a body, not into it.
  const Vector3 at = drop->transform()->position();
  float approach = 0.0f;
  for (float yaw : {0.0f, 90.0f, 180.0f, 270.0f}) {
    const Vector3 toward(std::sin(yaw * Mathf::Deg2Rad), 0, std::cos(yaw * Mathf::Deg2Rad));
    RaycastHit blocked;
    if (!Physics::Raycast(at - toward * 2.5f + Vector3(0, 0.3f, 0), toward, blocked, 2.5f,
                          Physics::DefaultRaycastLayers, QueryTriggerInteraction::Ignore)) {
      approach = yaw;
      break;
    }
  }
  const Vector3 toward(std::sin(approach * Mathf::Deg2Rad), 0, std::cos(approach * Mathf::Deg2Rad));
  Place(at - toward * 2.5f + Vector3(0, 0.1f, 0), approach, 0);
  StepFrames(2);
  // A special weapon (the drop's roll decides) is offered for a video instead: walking over
  // it opens the offer, and turning the offer down leaves the drop where it lies.
  const bool offered = pickup->HasVideoRewardWeapons && pickup->IsSpecial(content);
  GameObject* offer = pickup->RewardUiPopUp.get();
  ASSERT_TRUE(!offered || offer);
  SetAxis(InputNames::Vertical, 1.0f);
  for (int i = 0; i < 120 && drop->activeSelf() && !(offered && offer->activeSelf()); ++i)
    StepFrames(1);
  SetAxis(InputNames::Vertical, 0.0f);
  if (offered) {
    EXPECT_TRUE(offer->activeSelf());
    pickup->OnBtnCancel();
    EXPECT_FALSE(offer->activeSelf());
    EXPECT_FLOAT_EQ(Time::timeScale(), 1.0f);
    EXPECT_TRUE(drop->activeSelf());
  } else {
    EXPECT_FALSE(drop->activeSelf());
    if (content == InGameWeaponPickupScript::kGrenade) {
      EXPECT_EQ(PlayerPrefs::GetInt(k::haveGrenades), grenadesBefore + 1);
    } else if (content == InGameWeaponPickupScript::kHealthKit) {
      EXPECT_EQ(PlayerPrefs::GetInt(k::haveHealthKit), kitsBefore + 1);
    } else {
      EXPECT_EQ(
          inventory->equipWeapon,
          pickup->weaponOrgGameID[static_cast<std::size_t>(pickup->equipedWeaponID[content])]);
    }
  }

  // The last one, by the knife, close up.
  inventory->SwitchWeaponWithIndex(content::kKnifeIndex);
  AdvanceGameSeconds(1.5f);
  auto* blade = inventory->WeaponAt(content::kKnifeIndex)->GetComponent<knife>();
  ASSERT_TRUE(blade->isActiveAndEnabled());
  // Stands still to be reached.
  c->GetComponent<tactical_ai::Soldier>()->enabled = false;
  c->GetComponent<NavMeshAgent>()->enabled = false;
  const Vector3 target = c->transform()->position();
  Place(target + Vector3(0, 0.1f, -1.3f), 0, -15);
  StepFrames(20);
  HoldButton(InputNames::Fire1, true);
  for (int i = 0; i < 60 * 5 && !Dead(c); ++i)
    StepFrames(1);
  HoldButton(InputNames::Fire1, false);
  EXPECT_TRUE(Dead(c));
  StepFrames(5);
  EXPECT_EQ(session->totalKilledEnemies, 3);
  EXPECT_EQ(session->enemiesCounter->text, "3/3");
}

}  // namespace

namespace {

// The outpost of the environment grid: the bomb is taken by holding the pick-up button beside
// it, and the detonator crate on the way in hands over the detonator that sets off the charge by
// the sandbags, killing the garrison there; then the gun comes back.
class OutpostKitTest : public gametest::GameTest {
 protected:
  void SetUp() override {
    LoadScene(content::kMainMenuScene);
    StepFrames(1);
    auto* holder = MMDataPersistenceHolderScript::Instance.get();
    holder->selectedMode = 2;
    holder->selectedMission = 2;
    LoadScene(content::kGameplayScenes[0]);
    StepFrames(1);
    session = GameManagerScript::Instance.get();
    ASSERT_NE(session, nullptr);
    inventory = session->player->GetComponent<weaponselector>();
    AdvanceGameSeconds(1.0f);
  }
  static bool Shown(const char* path) {
    GameObject* go = UIAutomation::FindAny(path);
    return go && go->activeInHierarchy();
  }
  void Walk(const char* path) {
    GameObject* to = UIAutomation::FindAny(path);
    ASSERT_NE(to, nullptr) << path;
    session->ResetPlayerModelPosition(session->player.get(), to->transform());
    StepFrames(3);
  }
  GameManagerScript* session = nullptr;
  weaponselector* inventory = nullptr;
};

TEST_F(OutpostKitTest, HoldingTakesTheBombAndTheDetonatorSetsOffTheCharge) {
  Walk("LaidOutMissions/Layout_3_Outpost/Bomb");
  auto* item = UIAutomation::FindAny("LaidOutMissions/Layout_3_Outpost/Bomb")
                   ->GetComponent<PlayerPickUpItemScript>();
  ASSERT_TRUE(Shown("BombHUD/HoldToPick"));
  HoldButton("PickUp", true);
  AdvanceGameSeconds(3.0f);
  HoldButton("PickUp", false);
  StepFrames(1);
  EXPECT_TRUE(item->isComplete);
  EXPECT_TRUE(Shown("BombHUD/BombIcon"));
  EXPECT_FALSE(Shown("BombHUD/HoldToPick"));

  // The garrison comes in; two of them stand by the charge.
  AdvanceGameSeconds(4.0f);
  const int before = session->totalKilledEnemies;
  Walk("LaidOutMissions/Layout_3_Outpost/DetonatorCrate");
  AdvanceGameSeconds(1.0f);
  EXPECT_EQ(inventory->equipWeapon, content::kRemoteDetonatorIndex);
  GameObject* charge = UIAutomation::FindAny("LaidOutMissions/Layout_3_Outpost/RemoteCharge");
  ASSERT_NE(charge, nullptr);
  const Vector3 at = charge->transform()->position();
  const Ref<GameObject> gone(charge);
  for (auto* s : Object::FindObjectsOfType<tactical_ai::Soldier>()) {
    s->enabled = false;
    s->transform()->SetPosition(at + Vector3(1.5f, 0, 0));
    break;
  }
  HoldButton(InputNames::Fire1, true);
  AdvanceGameSeconds(1.5f);
  HoldButton(InputNames::Fire1, false);
  StepFrames(2);
  EXPECT_FALSE(gone);
  EXPECT_GT(session->totalKilledEnemies, before);
  AdvanceGameSeconds(1.0f);
  EXPECT_NE(inventory->equipWeapon, content::kRemoteDetonatorIndex);
}

}  // namespace
