// Every screen a script can show is also drawn: in every scene, each panel with a canvas group
// (what the game shows and hides as a screen) lies under a canvas, and once shown it is laid out
// on the screen with its buttons where a finger can reach them. A screen whose parent has no
// Canvas, or a button pushed off the edge, fails here rather than in front of a player.
#include <string>
#include <vector>

#include "content/Content.h"
#include "content/scenes/StoryLevels.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/UiLayout.h"
#include "game/frontend/MainMenuHandler.h"
#include "tests/support/GameTest.h"

using namespace engine;

namespace {

const Vector2 kScreen{1280.0f, 720.0f};

bool HasCanvas(const GameObject* go) {
  for (const Transform* t = go->transform(); t; t = t->parent())
    if (t->gameObject()->GetComponent<Canvas>()) return true;
  return false;
}

bool Inside(const Rect& r) {
  constexpr float kSlack = 2.0f;
  return r.xMin() >= -kSlack && r.yMin() >= -kSlack && r.xMax() <= kScreen.x + kSlack &&
         r.yMax() <= kScreen.y + kSlack;
}

// Overlapping by more than a sliver (rows may touch).
bool Overlap(const Rect& a, const Rect& b) {
  constexpr float kSliver = 2.0f;
  return a.xMin() + kSliver < b.xMax() && b.xMin() + kSliver < a.xMax() &&
         a.yMin() + kSliver < b.yMax() && b.yMin() + kSliver < a.yMax();
}

bool Nested(const GameObject* a, const GameObject* b) {
  for (const Transform* t = a->transform(); t; t = t->parent())
    if (t->gameObject() == b) return true;
  for (const Transform* t = b->transform(); t; t = t->parent())
    if (t->gameObject() == a) return true;
  return false;
}

class EveryScreenIsDrawnTest : public gametest::GameTest {};

TEST_F(EveryScreenIsDrawnTest, EachSceneScreenLiesUnderACanvasAndIsLaidOutOnScreenWhenShown) {
  std::vector<std::string> scenes = {content::kBootScene,
                                     content::kMainMenuScene,
                                     content::kControllerScene,
                                     content::kGameplayScenes[0],
                                     content::kGameplayScenes[1],
                                     MainMenuHandler::kWeaponSelectionScene,
                                     MainMenuHandler::kWarhouseEnvironmentScene,
                                     content::kArenaScene,
                                     content::kGameIntroScene};
  for (const char* b : content::kBattlegroundScenes)
    scenes.emplace_back(b);
  int screens = 0;
  for (const std::string& scene : scenes) {
    SCOPED_TRACE(scene);
    LoadScene(scene);
    StepFrames(1);
    std::vector<Ref<GameObject>> panels;
    for (GameObject* go : rt().objects()) {
      if (go->destroyPending()) continue;
      if (go->GetComponent<Graphic>() || go->GetComponent<Selectable>()) {
        EXPECT_TRUE(HasCanvas(go)) << go->path() << " is a widget under no canvas";
      }
      if (go->GetComponent<CanvasGroup>() && HasCanvas(go)) panels.emplace_back(go);
    }
    for (const Ref<GameObject>& ref : panels) {
      GameObject* panel = ref.get();
      if (!panel) continue;
      // Shown as a script shows it: itself and whatever above it is hidden.
      std::vector<GameObject*> shown;
      for (Transform* t = panel->transform(); t; t = t->parent())
        if (!t->gameObject()->activeSelf()) shown.push_back(t->gameObject());
      for (GameObject* go : shown)
        go->SetActive(true);
      UiLayout layout;
      layout.Build(rt(), kScreen);
      const UiLayout::Node* node = layout.Find(panel);
      bool canvasOn = true;
      for (const Transform* t = panel->transform(); t; t = t->parent())
        if (const Canvas* c = t->gameObject()->GetComponent<Canvas>(); c && !c->enabled)
          canvasOn = false;
      // A screen faded out or on a canvas the game switched off is hidden on purpose.
      if (canvasOn && ui::EffectiveAlpha(panel) > 0.0f) {
        ++screens;
        ASSERT_NE(node, nullptr) << panel->path() << " is shown but not drawn";
        EXPECT_GT(node->rect.width * node->rect.height, 0.0f) << panel->path();
        std::vector<const UiLayout::Node*> widgets;
        for (const Selectable* s : panel->GetComponentsInChildren<Selectable>()) {
          const UiLayout::Node* n = layout.Find(s->gameObject());
          // Faded out within the screen, or in a scroll view that shows it when scrolled to.
          if (!n || n->clip.width < kScreen.x || n->clip.height < kScreen.y) continue;
          EXPECT_TRUE(Inside(n->rect))
              << s->gameObject()->path() << " lies off the screen at " << n->rect.x << ","
              << n->rect.y << " " << n->rect.width << "x" << n->rect.height;
          widgets.push_back(n);
        }
        // Two buttons on top of each other: a tap meant for one presses the other.
        for (std::size_t i = 0; i < widgets.size(); ++i)
          for (std::size_t j = i + 1; j < widgets.size(); ++j)
            if (!Nested(widgets[i]->go, widgets[j]->go)) {
              EXPECT_FALSE(Overlap(widgets[i]->rect, widgets[j]->rect))
                  << widgets[i]->go->path() << " overlaps " << widgets[j]->go->path();
            }
      }
      for (auto it = shown.rbegin(); it != shown.rend(); ++it)
        if (*it) (*it)->SetActive(false);
    }
  }
  EXPECT_GT(screens, 40) << "too few screens found: the walk is not looking";
}

}  // namespace
