// The knife's stab and its hand-back of the shared shot's reach, and the land mine: 80 to the
// player who steps on it, two shots to blow it up, nothing after.
#include "engine/physics/BoxCollider.h"
#include "game/weapons/LandMineHandler.h"
#include "game/weapons/knife.h"
#include "tests/game/weapons/WeaponsFixture.h"

using namespace engine;
using namespace weapontest;

namespace {

class ExplosivesAndKnifeTest : public WeaponsFixture {};

TEST_F(ExplosivesAndKnifeTest, AStabDealsAThousandWhateverTheKnifeAndGivesTheReachBack) {
  Spawn();
  AddSession();
  WaitUntilDrawn(0);
  inventory->SwitchWeaponWithIndex(content::kKnifeIndex);
  AdvanceGameSeconds(1.5f);
  auto* blade = inventory->WeaponAt(content::kKnifeIndex)->GetComponent<knife>();
  ASSERT_TRUE(blade->isActiveAndEnabled());
  EXPECT_FLOAT_EQ(shot->range, 2.0f);
  blade->damage = 5.0f;
  PracticeTarget* dummy = TargetAhead(1.5f);
  StepFrames(2);
  HoldButton(InputNames::Fire1, true);
  shot->startFire = true;  // auto-fire wanting to fire too: still one stab a clip
  AdvanceGameSeconds(0.9f);
  HoldButton(InputNames::Fire1, false);
  shot->startFire = false;
  ASSERT_GE(dummy->hits, 1);
  EXPECT_FLOAT_EQ(dummy->lastDamage, 1000.0f);
  EXPECT_LE(dummy->hits, 2);

  // Back to a gun: the shared reach is 100 again, then the gun hands over its own.
  inventory->SwitchWeaponWithIndex(0);
  AdvanceGameSeconds(0.3f);
  EXPECT_FALSE(blade->isActiveAndEnabled());
  EXPECT_FLOAT_EQ(shot->range, 100.0f);
  WaitUntilDrawn(0);
  EXPECT_FLOAT_EQ(shot->range, Gun(0)->range);
}

TEST_F(ExplosivesAndKnifeTest, AMineDealsEightyToThePlayerAndTwoShotsBlowItUp) {
  Spawn();
  AddSession();
  StepFrames(2);
  auto mine = [](const char* name, Vector3 at) {
    GameObject* go = GameObject::Create(name);
    go->transform()->SetPosition(at);
    go->tag = "LandMine";
    auto* plate = go->AddComponent<BoxCollider>();
    plate->isTrigger = true;
    plate->size = {1, 0.3f, 1};
    return go->AddComponent<LandMineHandler>();
  };
  LandMineHandler* underfoot = mine("Mine", {0, 0.1f, 0});
  const Ref<GameObject> stepped(underfoot->gameObject());
  pc->regen = 0.0f;  // what the mine took, without the regeneration on top
  const float hp = pc->hitpoints;
  StepFrames(3);
  EXPECT_FALSE(stepped);
  EXPECT_FLOAT_EQ(pc->hitpoints, hp - LandMineHandler::kPlayerDamage);

  LandMineHandler* shotAt = mine("ShotMine", {20, 0.1f, 20});
  const Ref<GameObject> target(shotAt->gameObject());
  shotAt->DoDamage(25.0f);
  StepFrames(1);
  EXPECT_TRUE(target);
  shotAt->DoDamage(25.0f);
  EXPECT_FLOAT_EQ(shotAt->damage, 0.0f);
  // Gone with that shot: a third one finds nothing to wear down.
  shotAt->DoDamage(25.0f);
  EXPECT_FLOAT_EQ(shotAt->damage, 0.0f);
  StepFrames(1);
  EXPECT_FALSE(target);
}

}  // namespace
