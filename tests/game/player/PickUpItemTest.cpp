// The hold-to-collect item: the hold button shows when the player walks up, holding fills the bar
// faster the longer it is held, letting go or walking away empties it, and a full bar takes the
// item and marks its layout a kill-the-base mission.
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CharacterController.h"
#include "engine/ui/Image.h"
#include "game/player/PlayerPickUpItemScript.h"
#include "game/session/LevelPlacemenetManager.h"
#include "tests/support/EngineTest.h"

using namespace engine;

namespace {

class PickUpItemTest : public enginetest::EngineTest {
 protected:
  void SetUp() override {
    GameObject* p = GameObject::Create("LevelPlacement");
    placement = p->AddComponent<LevelPlacemenetManager>();
    GameObject* go = GameObject::Create("Bomb");
    go->transform()->SetPosition({0, 1, 0});
    auto* volume = go->AddComponent<BoxCollider>();
    volume->isTrigger = true;
    volume->size = {3, 2, 3};
    item = go->AddComponent<PlayerPickUpItemScript>();
    button = GameObject::Create("HoldButton");
    button->SetActive(false);
    filler = GameObject::Create("Fill")->AddComponent<Image>();
    filler->gameObject()->SetActive(false);
    effect = GameObject::Create("Glow");
    icon = GameObject::Create("BombIcon");
    icon->SetActive(false);
    item->btnPressButton = button;
    item->filler = filler;
    item->effect = effect;
    item->bombIcon = icon;
    item->killBaseLevelID = 2;
    player = GameObject::Create("Player");
    player->tag = "Player";
    player->transform()->SetPosition({10, 1, 0});
    player->AddComponent<CharacterController>();
    StepFrames(2);
  }
  void Walk(Vector3 to) {
    auto* cc = player->GetComponent<CharacterController>();
    cc->enabled = false;
    player->transform()->SetPosition(to);
    cc->enabled = true;
    StepFrames(3);
  }
  LevelPlacemenetManager* placement = nullptr;
  PlayerPickUpItemScript* item = nullptr;
  GameObject *button = nullptr, *effect = nullptr, *icon = nullptr, *player = nullptr;
  Image* filler = nullptr;
};

TEST_F(PickUpItemTest, HoldingFillsFasterAndTakesTheItem) {
  Walk({0, 1, 0});
  EXPECT_TRUE(button->activeSelf());
  EXPECT_FALSE(effect->activeSelf());
  item->OnButtonDown();
  AdvanceGameSeconds(1.0f);
  const float afterOne = filler->fillAmount;
  EXPECT_GT(afterOne, 0.1f);
  AdvanceGameSeconds(0.5f);
  // Each half second adds more than the last: the routines pile up.
  EXPECT_GT(filler->fillAmount - afterOne, afterOne * 0.5f);
  AdvanceGameSeconds(1.2f);
  EXPECT_TRUE(item->isComplete);
  EXPECT_FALSE(item->gameObject()->activeSelf());
  EXPECT_FALSE(button->activeSelf());
  EXPECT_TRUE(icon->activeSelf());
  ASSERT_GT(placement->isKillBAse.size(), 2u);
  EXPECT_TRUE(placement->isKillBAse[2]);
}

TEST_F(PickUpItemTest, LettingGoOrWalkingAwayEmptiesTheBar) {
  Walk({0, 1, 0});
  item->OnButtonDown();
  AdvanceGameSeconds(1.0f);
  ASSERT_GT(filler->fillAmount, 0.0f);
  item->OnButtonUp();
  StepFrames(1);
  EXPECT_FLOAT_EQ(filler->fillAmount, 0.0f);

  item->OnButtonDown();
  AdvanceGameSeconds(1.0f);
  ASSERT_GT(filler->fillAmount, 0.0f);
  Walk({10, 1, 0});
  EXPECT_FLOAT_EQ(filler->fillAmount, 0.0f);
  EXPECT_FALSE(button->activeSelf());
  EXPECT_TRUE(effect->activeSelf());
  // The finger that was on the hidden button fills nothing any more.
  AdvanceGameSeconds(3.0f);
  EXPECT_FLOAT_EQ(filler->fillAmount, 0.0f);
  EXPECT_FALSE(item->isComplete);
}

}  // namespace
