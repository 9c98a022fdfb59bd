// Widget data: clamping, change listeners, counters kept in texts, layout rectangles.
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/UIEvent.h"
#include "tests/support/EngineTest.h"

using namespace engine;

namespace {

// Writes widget values by plain assignment and reads back what was kept: a write is clamped or
// filtered first, then stored, and listeners are called only if the stored value changed. Each
// test builds its own objects and records the calls in local variables, so the tests share no
// data. Values, checkmarks and rectangles can be read right after a write, while a button's tint
// needs a frame first. A LogCapture has to exist before the bad input whose message it is asked
// for.
class WidgetTest : public enginetest::EngineTest {
 protected:
  // Puts the widget on an object of its own without a parent, so no canvas or group above it can
  // affect the result.
  template <class W>
  W* Make(const std::string& name) {
    return GameObject::Create(name)->AddComponent<W>();
  }
};

TEST_F(WidgetTest, SliderClampsStepsAtItsMaximumAndNotifiesOnlyOnChange) {
  auto* s = Make<Slider>("Volume");
  std::vector<float> seen;
  s->onValueChanged.AddListener([&](float v) { seen.push_back(v); });
  s->value = 0.9f;
  // With the default range of 0 to 1, 0.9 + 0.3 is cut to 1.0, and later 1.0 - 1.5 is cut to 0.0;
  // the listener sees the clamped values.
  s->value += 0.3f;
  EXPECT_FLOAT_EQ(s->value, 1.0f);
  s->value += 0.3f;  // already at the top: no change, no call
  s->value -= 1.5f;
  EXPECT_FLOAT_EQ(s->value, 0.0f);
  EXPECT_EQ(seen, (std::vector<float>{0.9f, 1.0f, 0.0f}));

  // The value is 0 at this point and lies inside the new range, so changing the limits calls no
  // listener.
  s->minValue = 0;
  s->maxValue = 10;
  s->wholeNumbers = true;
  s->value = 2.5f;  // rounds half to even
  EXPECT_FLOAT_EQ(s->value, 2.0f);
  s->value = 7.6f;
  EXPECT_FLOAT_EQ(s->value, 8.0f);
  EXPECT_FLOAT_EQ(s->normalizedValue(), 0.8f);
  LogCapture log;
  // Not a number cannot be clamped to a range, so the write is logged and dropped and 8 stays.
  s->value = std::nanf("");
  EXPECT_FLOAT_EQ(s->value, 8.0f);
  EXPECT_TRUE(log.Contains("not a number"));
  s->SetValueWithoutNotify(3.0f);
  // Three calls from the first part plus those for 2 and 8; the rejected write and the silent one
  // add none.
  EXPECT_EQ(seen.size(), 5u);
}

TEST_F(WidgetTest, CountUpReadsTheNumberInATextAndWritesItBack) {
  auto* coins = Make<Text>("Coins");
  coins->text = "1200";
  // Fixed before the loop, because the text it is read from changes on each pass.
  const int target = ParseIntOrZero(coins->text) + 300;
  for (int shown = ParseIntOrZero(coins->text); shown < target;) {
    // Runs 1270, 1340, 1410, 1480 and then 1500 instead of 1550; the minimum makes the count end
    // exactly on the target.
    shown = std::min(target, ParseIntOrZero(coins->text) + 70);
    coins->text = std::to_string(shown);
  }
  EXPECT_EQ(coins->text, "1500");

  struct Case {
    const char* text;
    int value;
  };
  LogCapture log;
  // Outer spaces and a sign are accepted, but the whole text must be a number: "12abc" gives 0,
  // not 12, and a value too large for an int gives 0 instead of wrapping.
  for (Case c : {Case{"42", 42}, Case{" 42 ", 42}, Case{"-7", -7}, Case{"+5", 5}, Case{"", 0},
                 Case{"abc", 0}, Case{"12abc", 0}, Case{"1,200", 0}, Case{"99999999999999", 0},
                 Case{"-", 0}}) {
    EXPECT_EQ(ParseIntOrZero(c.text), c.value) << "'" << c.text << "'";
  }
  EXPECT_TRUE(log.Contains("'12abc' is not a whole number"));
}

TEST_F(WidgetTest, ImageFillAndGroupAlphaAreClamped) {
  auto* bar = Make<Image>("HealthBar");
  bar->type = ImageType::Filled;
  bar->fillMethod = FillMethod::Horizontal;
  bar->fillAmount = 1.4f;
  EXPECT_FLOAT_EQ(bar->fillAmount, 1.0f);
  // Subtracts from the stored 1.0, not from the 1.4 written, so the result is -0.3 and is cut to
  // 0; an unclamped 1.4 would have left 0.1.
  bar->fillAmount -= 1.3f;
  EXPECT_FLOAT_EQ(bar->fillAmount, 0.0f);
  bar->fillAmount = 0.35f;
  EXPECT_FLOAT_EQ(bar->fillAmount, 0.35f);
  // A group on the image's own object counts for it too, not just one on a parent.
  auto* group = bar->gameObject()->AddComponent<CanvasGroup>();
  group->alpha = -1.0f;
  EXPECT_FLOAT_EQ(group->alpha, 0.0f);
  EXPECT_FALSE(bar->isVisible());
  group->alpha = 1.0f;
  bar->color = Color::red.WithAlpha(0.5f);
  EXPECT_EQ(bar->effectiveColor(), Color(1, 0, 0, 0.5f));
  EXPECT_TRUE(bar->isVisible());
}

// A widget keeps the canvas groups above it between frames: each way they can change under it
// (one added, switched off, destroyed, the widget moved in or out from under it, a nearer group
// that ignores the ones above) shows in its next press and tint.
TEST_F(WidgetTest, AWidgetFollowsTheGroupsAboveItAsTheyChange) {
  GameObject* hud = GameObject::Create("HUD");
  hud->AddComponent<Canvas>();
  GameObject* panel = GameObject::Create("Panel");
  panel->transform()->SetParent(hud->transform());
  GameObject* fire = GameObject::Create("Fire");
  fire->transform()->SetParent(panel->transform());
  auto* button = fire->AddComponent<Button>();
  int clicks = 0;
  button->onClick.AddListener([&] { ++clicks; });
  auto* image = fire->AddComponent<Image>();
  // Steps a frame so the tint is current, then presses, and requires tint, return value and
  // listener to agree. Only alpha is compared, so the normal and disabled colours must differ in
  // it. The image is captured by reference, so one assigned later is the one read.
  auto usable = [&] {
    StepFrames(1);
    const bool tintedUsable = image->tint.a == button->colors.normalColor.a;
    const int before = clicks;
    const bool pressed = button->Press();
    EXPECT_EQ(pressed, clicks == before + 1);
    EXPECT_EQ(tintedUsable, pressed);
    return pressed;
  };
  EXPECT_TRUE(usable());

  auto* locked = panel->AddComponent<CanvasGroup>();
  locked->interactable = false;
  EXPECT_FALSE(usable());
  locked->enabled = false;
  EXPECT_TRUE(usable());
  locked->enabled = true;
  EXPECT_FALSE(usable());

  // HUD has a canvas but no group yet, so nothing locks the button there.
  fire->transform()->SetParent(hud->transform());
  EXPECT_TRUE(usable());
  fire->transform()->SetParent(panel->transform());
  EXPECT_FALSE(usable());

  // A nearer group that ignores its parents lifts the lock; without the flag it does not.
  auto* own = fire->AddComponent<CanvasGroup>();
  own->ignoreParentGroups = true;
  EXPECT_TRUE(usable());
  own->ignoreParentGroups = false;
  EXPECT_FALSE(usable());
  Object::Destroy(own);
  // This group is still not interactable, so only its removal can free the button.
  Object::Destroy(locked);
  EXPECT_TRUE(usable());

  // The tint follows a replaced image.
  hud->AddComponent<CanvasGroup>()->interactable = false;
  Object::Destroy(image);
  // Lets the button go through a frame with no image before the new one arrives.
  StepFrames(1);
  image = fire->AddComponent<Image>();
  EXPECT_FALSE(usable());
}

TEST_F(WidgetTest, ToggleShowsItsCheckmarkAndGroupsActAsRadioButtons) {
  auto* groupGo = GameObject::Create("Quality");
  auto* radio = groupGo->AddComponent<ToggleGroup>();
  std::vector<Toggle*> toggles;
  for (const char* n : {"Low", "Medium", "High"}) {
    auto* t = Make<Toggle>(n);
    t->group = radio;
    t->graphic = t->gameObject()->AddComponent<Image>();
    toggles.push_back(t);
  }
  toggles[0]->isOn = true;
  EXPECT_TRUE(toggles[0]->graphic->enabled);
  // Switching High on makes the group switch Low off, and Low's checkmark goes with it.
  toggles[2]->isOn = true;
  EXPECT_FALSE(toggles[0]->isOn);
  EXPECT_FALSE(toggles[0]->graphic->enabled);
  EXPECT_EQ(radio->ActiveToggles(), std::vector<Toggle*>{toggles[2]});
  toggles[2]->isOn = false;  // the only choice cannot be switched off
  EXPECT_TRUE(toggles[2]->isOn);
  radio->allowSwitchOff = true;
  // The same write was refused above; with the permission set it may leave nothing chosen.
  toggles[2]->isOn = false;
  EXPECT_FALSE(radio->AnyTogglesOn());
}

TEST_F(WidgetTest, InputFieldEnforcesLimitAndContentOnEveryWrite) {
  auto* field = Make<InputField>("Promo");
  auto* shown = field->gameObject()->AddComponent<Text>();
  field->textComponent = shown;
  int changes = 0;
  field->onValueChanged.AddListener([&](const std::string&) { ++changes; });
  // The limit counts characters: cutting at four bytes would keep only the first two of these
  // letters.
  field->characterLimit = 4;
  field->text = "ÄÖÜßxyz";  // four characters, eight bytes
  EXPECT_EQ(field->GetText(), "ÄÖÜß");
  EXPECT_EQ(shown->text, "ÄÖÜß");
  field->text = "ÄÖÜß!!";  // cut to the same text: no change
  EXPECT_EQ(changes, 1);
  // Zero lifts the limit; at four, the password below would be cut to "hunt".
  field->characterLimit = 0;
  field->contentType = InputContentType::IntegerNumber;
  // A minus is kept only in front, so the letter and the last minus drop out.
  field->text = "-12a3-";
  EXPECT_EQ(field->GetText(), "-123");
  field->contentType = InputContentType::Password;
  field->text = "hunter2";
  // The mask goes to the shown text alone; the field keeps the real one.
  EXPECT_EQ(shown->text, "*******");
  EXPECT_TRUE(field->text == "hunter2");
}

TEST_F(WidgetTest, ScrollRectKeepsPositionsInRangeAndMovesItsContent) {
  auto* scroll = Make<ScrollRect>("Levels");
  auto* view = GameObject::Create("Viewport");
  view->transform()->SetParent(scroll->transform());
  auto* viewRect = view->AddComponent<RectTransform>();
  viewRect->sizeDelta = {400, 300};
  auto* content = GameObject::Create("Content");
  content->transform()->SetParent(view->transform());
  auto* contentRect = content->AddComponent<RectTransform>();
  contentRect->sizeDelta = {400, 1300};
  scroll->viewport = viewRect;
  scroll->content = contentRect;
  std::vector<Vector2> seen;
  scroll->onValueChanged.AddListener([&](Vector2 p) { seen.push_back(p); });
  // Zero is the bottom: content of 1300 in a view of 300 leaves 1000 to travel, so it moves up by
  // all of it.
  scroll->verticalNormalizedPosition = 0.0f;
  EXPECT_FLOAT_EQ(contentRect->anchoredPosition.y, 1000.0f);
  scroll->verticalNormalizedPosition = 1.7f;
  EXPECT_FLOAT_EQ(scroll->verticalNormalizedPosition, 1.0f);
  EXPECT_FLOAT_EQ(contentRect->anchoredPosition.y, 0.0f);
  scroll->horizontal = false;
  // With horizontal scrolling off, the x of 0.5 is ignored and only y changes.
  scroll->normalizedPosition = Vector2{0.5f, 0.5f};
  EXPECT_EQ(scroll->GetNormalizedPosition(), Vector2(0.0f, 0.5f));
  EXPECT_EQ(seen.size(), 3u);
}

TEST_F(WidgetTest, RectTransformSizesFollowAnchorsAndTheCanvas) {
  auto* root = GameObject::Create("HUD");
  auto* canvas = root->AddComponent<Canvas>();
  canvas->pixelSize = {1280, 720};
  canvas->referenceResolution = {1280, 720};  // laid out in the screen's own pixels
  auto* rootRect = root->AddComponent<RectTransform>();
  EXPECT_EQ(rootRect->rect().size(), Vector2(1280, 720));
  auto* panel = GameObject::Create("Panel");
  panel->transform()->SetParent(root->transform());
  auto* panelRect = panel->AddComponent<RectTransform>();
  panelRect->StretchToParent(10.0f);
  // Measured from the panel's own central pivot: 1280 - 20 by 720 - 20 gives 1260 by 700, starting
  // at minus half of each.
  EXPECT_EQ(panelRect->rect(), (Rect{-630, -350, 1260, 700}));
  auto* icon = GameObject::Create("Icon");
  icon->transform()->SetParent(panel->transform());
  auto* iconRect = icon->AddComponent<RectTransform>();
  iconRect->PlaceAt({1, 1}, {64, 32}, {-40, -20});
  iconRect->pivot = {1, 1};
  EXPECT_EQ(iconRect->rect(), (Rect{-64, -32, 64, 32}));
  // Measured from the panel's lower left corner: the anchor at (1260, 700) plus the offset (-40,
  // -20).
  EXPECT_EQ(iconRect->pivotInParent(), Vector2(1220, 680));
}

TEST_F(WidgetTest, ListenersMayChangeTheListAndAThrowingOneDoesNotStopTheRest) {
  UIEvent<int> ev;
  std::vector<int> calls;
  int selfId = 0;
  // The id is known only after AddListener returns, so the handler captures the variable by
  // reference and reads it when called.
  selfId = ev.AddListener([&](int v) {
    calls.push_back(v);
    ev.RemoveListener(selfId);
  });
  ev.AddListener([](int) { throw std::runtime_error("broken handler"); });
  ev.AddListener([&](int v) { calls.push_back(v * 10); });
  LogCapture log;
  ev.Invoke(1);
  ev.Invoke(2);
  // The first call gives 1 and 10 around the throwing handler; by the second the first handler has
  // removed itself, which leaves 20.
  EXPECT_EQ(calls, (std::vector<int>{1, 10, 20}));
  EXPECT_TRUE(log.Contains("broken handler"));
  ev.RemoveAllListeners();
  EXPECT_EQ(ev.listenerCount(), 0);
}

}  // namespace
