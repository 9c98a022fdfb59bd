// The layout pass the window draws from and hit-tests against: placement scaled from the
// reference resolution, unplaced siblings stacked, rows, hidden parents, and which widget a
// touch reaches when things overlap.
#include <string>

#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiLayout.h"
#include "tests/support/EngineTest.h"

using namespace engine;

namespace {

// The window's size in these tests: two thirds of the reference 1920x1080.
const Vector2 kScreen{1280.0f, 720.0f};

class UiLayoutTest : public enginetest::EngineTest {
 protected:
  Canvas* MakeCanvas(const std::string& name, int order = 0) {
    GameObject* go = GameObject::Create(name);
    go->AddComponent<RectTransform>();
    auto* c = go->AddComponent<Canvas>();
    c->sortingOrder = order;
    return c;
  }
  GameObject* Widget(const std::string& name, Transform* parent) {
    GameObject* go = GameObject::Create(name);
    go->transform()->SetParent(parent, false);
    go->AddComponent<RectTransform>();
    return go;
  }
  GameObject* Screen(const std::string& name, Transform* parent, bool backdrop = true) {
    GameObject* go = Widget(name, parent);
    go->GetComponent<RectTransform>()->StretchToParent();
    go->AddComponent<CanvasGroup>();
    if (backdrop) go->AddComponent<Image>();
    return go;
  }
  Button* MakeButton(const std::string& name, Transform* parent, const Vector2& anchor,
                     const Vector2& size, const Vector2& offset = {0, 0}) {
    GameObject* go = Widget(name, parent);
    go->GetComponent<RectTransform>()->PlaceAt(anchor, size, offset);
    go->AddComponent<Image>();
    return go->AddComponent<Button>();
  }
  Rect RectOf(const GameObject* go) {
    const UiLayout::Node* n = layout.Find(go);
    EXPECT_NE(n, nullptr) << go->path() << " was not laid out:\n" << layout.Describe();
    return n ? n->rect : Rect{};
  }
  static bool Overlap(const Rect& a, const Rect& b) {
    return a.xMin() < b.xMax() && b.xMin() < a.xMax() && a.yMin() < b.yMax() && b.yMin() < a.yMax();
  }

  UiLayout layout;
};

TEST_F(UiLayoutTest, AnchorsPivotsAndOffsetsScaleFromTheReferenceResolution) {
  Canvas* canvas = MakeCanvas("Canvas");
  Transform* root = canvas->transform();
  struct Case {
    const char* name;
    Vector2 anchor, size, offset, pivot;
    Rect expected;  // window pixels, origin top left
  } cases[] = {
      // A 300x90 button 150 units in from the lower left corner.
      {"LowerLeft", {0, 0}, {300, 90}, {150, 60}, {0.5f, 0.5f}, {0, 650, 200, 60}},
      // The top right corner with the pivot there: flush with both edges.
      {"TopRight", {1, 1}, {240, 120}, {0, 0}, {1, 1}, {1120, 0, 160, 80}},
      // The centre of the screen.
      {"Centre", {0.5f, 0.5f}, {60, 60}, {0, 0}, {0.5f, 0.5f}, {620, 340, 40, 40}},
  };
  for (const Case& c : cases) {
    GameObject* go = Widget(c.name, root);
    auto* rt = go->GetComponent<RectTransform>();
    rt->PlaceAt(c.anchor, c.size, c.offset);
    rt->pivot = c.pivot;
  }
  // A stretched panel inset by 100 units on every side, and a child at its upper edge.
  GameObject* panel = Widget("Panel", root);
  panel->GetComponent<RectTransform>()->StretchToParent(100.0f);
  GameObject* tab = Widget("Tab", panel->transform());
  tab->GetComponent<RectTransform>()->PlaceAt({0.5f, 1.0f}, {300, 60});

  layout.Build(rt(), kScreen);
  for (const Case& c : cases) {
    const Rect r = RectOf(GameObject::Find(std::string("Canvas/") + c.name));
    EXPECT_NEAR(r.x, c.expected.x, 0.5f) << c.name;
    EXPECT_NEAR(r.y, c.expected.y, 0.5f) << c.name;
    EXPECT_NEAR(r.width, c.expected.width, 0.5f) << c.name;
    EXPECT_NEAR(r.height, c.expected.height, 0.5f) << c.name;
  }
  const Rect p = RectOf(panel);
  EXPECT_NEAR(p.x, 66.7f, 0.5f);
  EXPECT_NEAR(p.width, 1280.0f - 133.3f, 0.5f);
  const Rect t = RectOf(tab);
  EXPECT_NEAR(t.center().y, p.yMin(), 0.5f) << "the tab is centred on the panel's top edge";
  // The canvas's own size in units follows the same scale.
  RectTransform::defaultScreenSize = kScreen;
  EXPECT_NEAR(canvas->screenPixels().x, 1920.0f, 0.5f);
  RectTransform::defaultScreenSize = {1920.0f, 1080.0f};
}

TEST_F(UiLayoutTest, UnplacedSiblingsStackInAColumnAndRowsSitSideBySide) {
  Transform* root = MakeCanvas("Canvas")->transform();
  GameObject* screen = Screen("Screen", root, false);
  // Three widgets nobody placed, and one placed at the bottom that stays out of the column.
  GameObject* title = Widget("Title", screen->transform());
  title->AddComponent<Text>()->text = "RESULTS";
  title->GetComponent<Text>()->fontSize = 56;
  title->GetComponent<RectTransform>()->sizeDelta = {400, 80};
  GameObject* a = Widget("A", screen->transform());
  GameObject* row = Widget("Row", screen->transform());
  row->AddComponent<HorizontalLayoutGroup>()->spacing = 20.0f;
  for (const char* name : {"R1", "R2", "R3"})
    Widget(name, row->transform())->GetComponent<RectTransform>()->sizeDelta = {200, 50};
  GameObject* pinned = Widget("Pinned", screen->transform());
  pinned->GetComponent<RectTransform>()->PlaceAt({0.5f, 0.0f}, {100, 40}, {0, 40});
  // An inactive sibling takes no room.
  Widget("Hidden", screen->transform())->SetActive(false);

  layout.Build(rt(), kScreen);
  const Rect t = RectOf(title), ra = RectOf(a), rr = RectOf(row);
  EXPECT_LT(t.yMax(), ra.yMin() + 0.5f) << "the title sits above A";
  EXPECT_LT(ra.yMax(), rr.yMin() + 0.5f) << "A sits above the row";
  EXPECT_NEAR(t.center().x, 640.0f, 0.5f);
  EXPECT_NEAR(ra.center().x, 640.0f, 0.5f);
  EXPECT_NEAR((t.yMin() + rr.yMax()) * 0.5f, 360.0f, 1.0f) << "the column is centred";
  const Rect r1 = RectOf(GameObject::Find("Canvas/Screen/Row/R1"));
  const Rect r2 = RectOf(GameObject::Find("Canvas/Screen/Row/R2"));
  const Rect r3 = RectOf(GameObject::Find("Canvas/Screen/Row/R3"));
  EXPECT_NEAR(r2.xMin() - r1.xMax(), 20.0f * 2.0f / 3.0f, 0.5f);
  EXPECT_NEAR(r1.y, r3.y, 0.01f);
  EXPECT_NEAR((r1.xMin() + r3.xMax()) * 0.5f, 640.0f, 0.5f) << "the row is centred";
  const Rect p = RectOf(pinned);
  EXPECT_NEAR(p.center().y, 720.0f - 40.0f * 2.0f / 3.0f, 0.5f)
      << "a placed widget keeps its place";
  EXPECT_FALSE(Overlap(p, rr));
}

TEST_F(UiLayoutTest, HiddenParentsAndDisabledCanvasesHideWhatIsUnderThem) {
  Canvas* canvas = MakeCanvas("Canvas");
  GameObject* screen = Screen("Screen", canvas->transform());
  GameObject* inner =
      MakeButton("Inner", screen->transform(), {0.5f, 0.5f}, {100, 100})->gameObject();
  GameObject* faded = Screen("Faded", canvas->transform());
  MakeButton("Under", faded->transform(), {0.5f, 0.5f}, {100, 100});
  faded->GetComponent<CanvasGroup>()->alpha = 0.0f;
  Canvas* off = MakeCanvas("Off", 5);
  GameObject* offButton =
      MakeButton("Button", off->transform(), {0.5f, 0.5f}, {100, 100})->gameObject();
  off->enabled = false;
  layout.hidden = {"Canvas/Screen"};

  layout.Build(rt(), kScreen);
  EXPECT_EQ(layout.Find(inner), nullptr) << "under a hidden path";
  EXPECT_EQ(layout.Find(GameObject::Find("Canvas/Faded/Under")), nullptr) << "faded to nothing";
  EXPECT_EQ(layout.Find(offButton), nullptr) << "on a disabled canvas";
  EXPECT_EQ(layout.HitTest({640, 360}).node, nullptr);

  layout.hidden.clear();
  screen->SetActive(false);
  layout.Build(rt(), kScreen);
  EXPECT_EQ(layout.Find(inner), nullptr) << "its screen is hidden";
  screen->SetActive(true);
  layout.Build(rt(), kScreen);
  EXPECT_NE(layout.Find(inner), nullptr);
}

// Where two screens overlap, a touch goes to the one on top: later in the hierarchy, or on a
// canvas of higher sorting order whatever the creation order; a screen's own panel stops a
// touch from reaching the button behind it, and a group that lets touches through does not.
TEST_F(UiLayoutTest, ATouchReachesTheTopmostWidgetUnderIt) {
  Canvas* top = MakeCanvas("Popups", 10);
  Canvas* base = MakeCanvas("Menu", 0);
  GameObject* settings = Screen("Settings", base->transform());
  Button* back = MakeButton("Back", settings->transform(), {0.5f, 0.5f}, {300, 100});
  GameObject* quit = Screen("Quit", base->transform());
  Button* yes = MakeButton("Yes", quit->transform(), {0.5f, 0.5f}, {300, 100});
  GameObject* popup = Screen("Popup", top->transform());
  popup->GetComponent<RectTransform>()->PlaceAt({0.5f, 0.5f}, {400, 200}, {0, -300});
  Button* later = MakeButton("Later", popup->transform(), {0.5f, 0.5f}, {200, 80});
  // A label on the button is part of the button.
  GameObject* label = Widget("Text", yes->transform());
  label->AddComponent<Text>()->text = "YES";

  layout.Build(rt(), kScreen);
  EXPECT_EQ(layout.HitTest({640, 360}).widget, yes) << "the later screen lies on top";
  EXPECT_EQ(layout.HitTest({640, 560}).widget, later) << "the higher canvas lies on top";
  const UiLayout::Hit panel = layout.HitTest({100, 100});
  EXPECT_EQ(panel.widget, nullptr);
  ASSERT_NE(panel.node, nullptr);
  EXPECT_EQ(panel.node->go, quit) << "the top screen's panel takes the touch";
  // The draw order agrees: the popup's canvas comes last although it was made first.
  EXPECT_EQ(layout.nodes().back().go, later->gameObject());

  quit->GetComponent<CanvasGroup>()->blocksRaycasts = false;
  layout.Build(rt(), kScreen);
  EXPECT_EQ(layout.HitTest({640, 360}).widget, back) << "a screen letting touches through";
  quit->SetActive(false);
  layout.Build(rt(), kScreen);
  EXPECT_EQ(layout.HitTest({640, 360}).widget, back);
  EXPECT_EQ(layout.HitTest({5, 5}).node->go, settings);
}

}  // namespace
