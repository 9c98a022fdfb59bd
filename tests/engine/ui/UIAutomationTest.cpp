// Clicking as a person would: refused while anything stands in the way, with the reason.
#include <string>

#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/UIAutomation.h"
#include "tests/support/EngineTest.h"

using namespace engine;

namespace {

// Canvas / Pause (a canvas group) / Resume (a button with an image and a label).
class UIAutomationTest : public enginetest::EngineTest {
 protected:
  // Builds the tree from the top down, as Child needs a parent that exists already. The listener
  // on Resume counts real deliveries, so a test can tell a click that reached the button from a
  // call that merely returned true.
  UIAutomationTest() {
    canvasGo = GameObject::Create("Canvas");
    canvas = canvasGo->AddComponent<Canvas>();
    pause = Child(canvasGo, "Pause");
    group = pause->AddComponent<CanvasGroup>();
    resumeGo = Child(pause, "Resume");
    image = resumeGo->AddComponent<Image>();
    resume = resumeGo->AddComponent<Button>();
    resume->onClick.AddListener([this] { ++clicks; });
    GameObject* label = Child(resumeGo, "Text");
    label->AddComponent<Text>()->text = "RESUME";
  }
  // Objects below the canvas are made here, so each has a parent and a RectTransform, and the
  // names along the chain give the path a test passes in, such as Canvas/Pause/Resume.
  static GameObject* Child(GameObject* parent, const std::string& name) {
    GameObject* go = GameObject::Create(name);
    go->transform()->SetParent(parent->transform());
    go->AddComponent<RectTransform>();
    return go;
  }
  GameObject *canvasGo, *pause, *resumeGo;
  Canvas* canvas;
  CanvasGroup* group;
  Image* image;
  Button* resume;
  // Resume adds 1 and the second button of the indexed path test adds 10, so the total shows which
  // button was hit.
  int clicks = 0;
};

TEST_F(UIAutomationTest, ClickIsRefusedWhileAParentGroupIsNotInteractable) {
  group->interactable = false;
  std::string why;
  EXPECT_FALSE(UIAutomation::Click("Canvas/Pause/Resume", &why));
  EXPECT_EQ(clicks, 0);
  // The reason names the object that holds the lock, the parent, and not the button that was asked
  // for.
  EXPECT_NE(why.find("canvas group on 'Canvas/Pause' is not interactable"), std::string::npos)
      << why;
  EXPECT_FALSE(resume->IsInteractable());
  // IsInteractable answers at once, but the tint is only brought up to date by a frame, so one
  // must pass before the colour is compared.
  StepFrames(1);
  EXPECT_EQ(image->tint, resume->colors.disabledColor);

  group->interactable = true;
  EXPECT_TRUE(UIAutomation::Click("Canvas/Pause/Resume", &why));
  EXPECT_EQ(clicks, 1);
  // An accepted click sets the pressed tint without waiting for a frame; the frame stepped next
  // takes it back to normal.
  EXPECT_EQ(image->tint, resume->colors.pressedColor);
  StepFrames(1);
  EXPECT_EQ(image->tint, resume->colors.normalColor);
}

TEST_F(UIAutomationTest, EachObstacleIsNamedInTheRefusal) {
  struct Case {
    const char* what;
    // block and unblock must undo each other exactly, because the cases run in turn on one shared
    // scene.
    std::function<void()> block;
    std::function<void()> unblock;
    // A fragment to look for in the message, not its whole wording.
    const char* reason;
  };
  const std::vector<Case> cases = {
      {"inactive parent", [&] { pause->SetActive(false); }, [&] { pause->SetActive(true); },
       "is not active in the hierarchy"},
      {"disabled button", [&] { resume->enabled = false; }, [&] { resume->enabled = true; },
       "Button of 'Canvas/Pause/Resume' is disabled"},
      {"button not interactable", [&] { resume->interactable = false; },
       [&] { resume->interactable = true; }, "is not interactable"},
      {"group lets clicks through", [&] { group->blocksRaycasts = false; },
       [&] { group->blocksRaycasts = true; }, "does not block raycasts"},
      {"canvas disabled", [&] { canvas->enabled = false; }, [&] { canvas->enabled = true; },
       "canvas on 'Canvas' is disabled"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    c.block();
    // Declared inside the loop, so a reason left by an earlier case cannot satisfy the search.
    std::string why;
    EXPECT_FALSE(UIAutomation::Click("Canvas/Pause/Resume", &why));
    EXPECT_NE(why.find(c.reason), std::string::npos) << why;
    c.unblock();
    // Shows that the obstacle alone caused the refusal, and that nothing of it is left for the
    // next case.
    EXPECT_TRUE(UIAutomation::Click("Canvas/Pause/Resume", &why)) << why;
  }
  // One click per case comes from the unblocked half, 5 in all; a refused click that still reached
  // the listener would raise the total.
  EXPECT_EQ(clicks, static_cast<int>(cases.size()));

  std::string why;
  EXPECT_FALSE(UIAutomation::Click("Canvas/Pause/Quit", &why));
  EXPECT_NE(why.find("no object at 'Canvas/Pause/Quit'"), std::string::npos);
  EXPECT_FALSE(UIAutomation::Click("Canvas/Pause", &why));
  EXPECT_NE(why.find("has no Button or Toggle"), std::string::npos);
  // An empty path is refused, and the caller may pass null when it does not want the reason.
  EXPECT_FALSE(UIAutomation::Click("", nullptr));
}

TEST_F(UIAutomationTest, AGroupThatIgnoresItsParentsEscapesTheirLock) {
  group->interactable = false;
  group->alpha = 0.5f;
  GameObject* inner = Child(pause, "Dialog");
  auto* innerGroup = inner->AddComponent<CanvasGroup>();
  innerGroup->alpha = 0.5f;
  GameObject* ok = Child(inner, "OK");
  auto* okImage = ok->AddComponent<Image>();
  ok->AddComponent<Button>();
  EXPECT_FALSE(UIAutomation::CanClick("Canvas/Pause/Dialog/OK"));
  // Alphas multiply up the chain: 0.5 of Dialog times 0.5 of Pause gives 0.25.
  EXPECT_FLOAT_EQ(ui::EffectiveAlpha(ok), 0.25f);

  // The flag cuts off the lock and the alpha of Pause together, which leaves Dialog's own 0.5.
  innerGroup->ignoreParentGroups = true;
  EXPECT_TRUE(UIAutomation::CanClick("Canvas/Pause/Dialog/OK"));
  EXPECT_FLOAT_EQ(ui::EffectiveAlpha(ok), 0.5f);
  StepFrames(1);  // the tint follows on the next frame
  EXPECT_EQ(okImage->tint, Color::white);
  innerGroup->enabled = false;  // a disabled group does not count, in either direction
  // The flag goes out of play with its group, so the lock on Pause reaches OK again.
  EXPECT_FALSE(UIAutomation::CanClick("Canvas/Pause/Dialog/OK"));
}

TEST_F(UIAutomationTest, ToggleSliderInputAndTextThroughPaths) {
  GameObject* sound = Child(pause, "Sound");
  auto* toggle = sound->AddComponent<Toggle>();
  bool last = false;
  toggle->onValueChanged.AddListener([&](bool on) { last = on; });
  EXPECT_TRUE(UIAutomation::Click("Canvas/Pause/Sound"));
  EXPECT_TRUE(toggle->isOn);
  EXPECT_TRUE(last);
  EXPECT_TRUE(UIAutomation::SetToggle("Canvas/Pause/Sound", false));
  EXPECT_FALSE(last);

  auto* slider = Child(pause, "Sensitivity")->AddComponent<Slider>();
  slider->maxValue = 10.0f;
  // Clamping is not a refusal: 42 is above the maximum, so the call succeeds and 10 is stored.
  EXPECT_TRUE(UIAutomation::SetSlider("Canvas/Pause/Sensitivity", 42.0f));
  EXPECT_FLOAT_EQ(slider->value, 10.0f);

  auto* field = Child(pause, "Name")->AddComponent<InputField>();
  field->characterLimit = 5;
  std::string ended;
  field->onEndEdit.AddListener([&](const std::string& s) { ended = s; });
  // The call succeeds although the text is cut to five characters, and the listener gets the cut
  // text.
  EXPECT_TRUE(UIAutomation::SetInputText("Canvas/Pause/Name", "Sergeant"));
  EXPECT_EQ(ended, "Serge");

  EXPECT_EQ(UIAutomation::ReadText("Canvas/Pause/Resume"), "RESUME");  // the button's label
  // No Text was added for Name, so this string comes from the input field itself.
  EXPECT_EQ(UIAutomation::ReadText("Canvas/Pause/Name"), "Serge");
  // Locked only after the values are written, so a refused write that slipped through would show
  // as 1 or "x".
  group->interactable = false;
  std::string why;
  EXPECT_FALSE(UIAutomation::SetSlider("Canvas/Pause/Sensitivity", 1.0f, &why));
  EXPECT_FALSE(UIAutomation::SetInputText("Canvas/Pause/Name", "x", &why));
  EXPECT_FLOAT_EQ(slider->value, 10.0f);
  EXPECT_EQ(field->GetText(), "Serge");
  // Reading needs no interaction.
  EXPECT_EQ(UIAutomation::ReadText("Canvas/Pause/Resume"), "RESUME");
}

}  // namespace

// Objects that share a name are told apart by their place (`#N`, from 1, in creation order),
// and a segment's wildcards match a whole family.
TEST_F(UIAutomationTest, IndexedAndWildcardPathsFindTheRightObjects) {
  GameObject* second = Child(pause, "Resume");
  second->AddComponent<Button>()->onClick.AddListener([this] { clicks += 10; });
  GameObject* other = Child(pause, "ResumeLater");
  other->SetActive(false);

  // Without a leading slash a path may start below the root, so Canvas can be left out.
  EXPECT_EQ(UIAutomation::FindAny("Pause/Resume#1"), resumeGo);
  EXPECT_EQ(UIAutomation::FindAny("Pause/Resume#2"), second);
  EXPECT_EQ(UIAutomation::FindAny("Pause/Resume#3"), nullptr);
  // An index out of range, 0 or 3 here, finds nothing and is not moved to the nearest object.
  EXPECT_EQ(UIAutomation::FindAny("Pause/Resume#0"), nullptr);
  EXPECT_TRUE(UIAutomation::Click("Canvas/Pause/Resume#2"));
  EXPECT_EQ(clicks, 10);

  EXPECT_EQ(UIAutomation::FindAll("Pause/Resume*", false).size(), 2u);
  // The flag lets inactive objects in: the two named Resume plus ResumeLater make 3.
  EXPECT_EQ(UIAutomation::FindAll("Pause/Resume*", true).size(), 3u);
  EXPECT_EQ(UIAutomation::FindAll("Canvas/*/Res?me", false).size(), 2u);
  EXPECT_EQ(UIAutomation::FindAll("/Pause/Resume", false).size(), 0u);  // Pause is not a root
  // The pattern fits the end of Canvas/Pause/Resume/Text, and the second Resume has no label, so
  // one object matches.
  EXPECT_EQ(UIAutomation::FindAll("*/*/Text", false).size(), 1u);
}
