// The HUD's minimap and hit-direction mark in the first mission: the soldiers near the player
// show as dots on the side they stand, and a shot from the player's left puts the mark left of
// the crosshair for as long as the hit shows.
#include <algorithm>

#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UIAutomation.h"
#include "game/player/HudHitDirection.h"
#include "game/player/HudMinimap.h"
#include "platform/tactical_ai/HitDirectionIndicator.h"
#include "platform/tactical_ai/Soldier.h"
#include "tests/support/GameTest.h"

using namespace engine;

namespace {

class HudReadoutsTest : public gametest::GameTest {
 protected:
  void SetUp() override {
    EnterFirstMission();
    StepFrames(3);
    GameObject* hud = GameObject::Find("Player/PlayerHUD");
    ASSERT_NE(hud, nullptr);
    radar = hud->GetComponent<HudMinimap>();
    hits = hud->GetComponent<HudHitDirection>();
    ASSERT_TRUE(radar && hits);
    player = radar->player.get();
    ASSERT_NE(player, nullptr);
  }
  int ShownDots() const {
    int n = 0;
    for (const auto& d : radar->dots)
      n += d && d->gameObject()->activeSelf();
    return n;
  }
  HudMinimap* radar = nullptr;
  HudHitDirection* hits = nullptr;
  Transform* player = nullptr;
};

TEST_F(HudReadoutsTest, TheSoldiersInRangeShowOnTheMinimapOnTheirSide) {
  // Where a point shows, the heading up: the player's right is right, ahead is up.
  const Vector2 half{130, 130};
  const struct {
    Vector3 local;
    bool shown;
    Vector2 at;
  } cases[] = {{{10, 0, 0}, true, {32.5f, 0}},
               {{0, 0, 20}, true, {0, 65}},
               {{-40, 3, -40}, true, {-130, -130}},
               {{0, 0, 41}, false, {}},
               {{-60, 0, 0}, false, {}}};
  for (const auto& c : cases) {
    Vector2 at;
    const bool shown =
        HudMinimap::PanelPoint(*player, player->TransformPoint(c.local), 40.0f, half, &at);
    EXPECT_EQ(shown, c.shown) << c.local.x << "," << c.local.z;
    if (shown && c.shown) {
      EXPECT_NEAR(at.x, c.at.x, 0.01f);
      EXPECT_NEAR(at.y, c.at.y, 0.01f);
    }
  }

  // In the fight: one dot for each soldier within the range, none for the waiting templates.
  const auto inRange = [&] {
    int n = 0;
    for (const tactical_ai::Soldier* s : tactical_ai::Soldier::Live()) {
      if (!s->isActiveAndEnabled() || s->state() == tactical_ai::SoldierState::Dead) continue;
      Vector2 at;
      n += HudMinimap::PanelPoint(*player, s->transform()->position(), radar->range, half, &at);
    }
    return n;
  };
  for (int i = 0; i < 1200 && inRange() == 0; ++i)
    StepFrames(1);  // the first wave comes in
  ASSERT_GT(inRange(), 0) << "no soldier came near";
  StepFrames(1);
  EXPECT_EQ(ShownDots(), std::min(inRange(), static_cast<int>(radar->dots.size())));
  EXPECT_LT(ShownDots(), static_cast<int>(tactical_ai::Soldier::Live().size()) + 1);
}

TEST_F(HudReadoutsTest, AShotFromTheLeftPutsTheMarkLeftOfTheCrosshairWhileTheHitShows) {
  GameObject* mark = hits->mark->gameObject();
  EXPECT_FALSE(mark->activeSelf());
  tactical_ai::HitDirectionIndicator::RegisterShot(player->gameObject(),
                                                   player->TransformPoint({-20, 0, 0}));
  StepFrames(1);
  ASSERT_TRUE(mark->activeSelf());
  const Vector2 at = hits->mark->anchoredPosition;
  EXPECT_NEAR(at.x, -hits->radius, 1.0f);
  EXPECT_NEAR(at.y, 0.0f, 1.0f);
  AdvanceGameSeconds(2.0f);
  EXPECT_FALSE(mark->activeSelf()) << "the mark goes once the hit no longer shows";
}

// The campaign's HUD shows its own health bar, not the team match's.
TEST_F(HudReadoutsTest, TheCampaignShowsItsHealthBarAndNotTheTeamMatchs) {
  EXPECT_TRUE(GameObject::Find("Player/PlayerHUD/HealthBar") != nullptr);
  EXPECT_EQ(GameObject::Find("Player/PlayerHUD/TDMHealthBar"), nullptr);
  EXPECT_NE(UIAutomation::FindAny("Player/PlayerHUD/TDMHealthBar"), nullptr);
}

}  // namespace
