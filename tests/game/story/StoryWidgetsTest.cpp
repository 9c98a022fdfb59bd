// The story widgets on their own: the menu progress bar's numbers and the cutscene caption's
// typing.
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/story/CutsceneManager.h"
#include "game/story/distortion_effect.h"
#include "game/story/mode_CaptureFlag.h"
#include "game/story/progressbarMode.h"
#include "tests/support/EngineTest.h"

using namespace engine;

namespace {

class StoryWidgetsTest : public enginetest::EngineTest {};

TEST_F(StoryWidgetsTest, ProgressBarPercentAndMissions) {
  auto* bar = GameObject::Create("Bar")->AddComponent<progressbarMode>();
  bar->txt_percent = GameObject::Create("Percent")->AddComponent<Text>();
  bar->Upside_Tex = GameObject::Create("Missions")->AddComponent<Text>();
  bar->fillbar = GameObject::Create("Fill")->AddComponent<Image>();
  struct Case {
    int n;
    const char* percent;
    const char* missions;
  };
  // The percentage is the mission count itself, but counts below 3 read as 0 in both texts: 2
  // gives 0% and 0 Missions, while 3 gives 3% and 3 Missions.
  for (Case c : {Case{0, "0%", "0 Missions"}, Case{2, "0%", "0 Missions"},
                 Case{3, "3%", "3 Missions"}, Case{80, "80%", "80 Missions"}}) {
    bar->FillPercent(c.n);
    EXPECT_EQ(bar->txt_percent->text, c.percent) << c.n;
    EXPECT_EQ(bar->Upside_Tex->text, c.missions) << c.n;
  }
  // The fill is set on its own as a fraction and passes through unchanged; it is not worked out
  // from the count given to FillPercent.
  bar->FillImage(0.12f);
  EXPECT_FLOAT_EQ(bar->fillbar->fillAmount, 0.12f);
}

TEST_F(StoryWidgetsTest, CaptionIsTypedOneCharacterAtATime) {
  auto* cutscenes = GameObject::Create("Cutscenes")->AddComponent<CutsceneManager>();
  cutscenes->CutsceneText = GameObject::Create("Caption")->AddComponent<Text>();
  cutscenes->ShowTextbyTyping("GO");
  // The first character appears within the call itself, before a frame has run.
  EXPECT_EQ(cutscenes->CutsceneText->text, "G");
  const double start = rt().time().time;
  // The one-second limit lets a caption that stops typing fail the next check instead of looping
  // for ever.
  while (cutscenes->CutsceneText->text == "G" && rt().time().time - start < 1.0)
    StepFrames(1);
  EXPECT_EQ(cutscenes->CutsceneText->text, "GO");
  EXPECT_NEAR(rt().time().time - start, 0.1 + frameSeconds, 2.5 * frameSeconds);
}

TEST_F(StoryWidgetsTest, ASecondDistortionRemovesItself) {
  auto* first = GameObject::Create("Distortion")->AddComponent<distortion_effect>();
  GameObject* copy = GameObject::Create("Distortion copy");
  copy->AddComponent<distortion_effect>();
  // The reference turns false once its object is destroyed, whereas the plain pointer would be
  // left dangling. It has to be taken before the frame that removes the copy.
  const Ref<GameObject> second(copy);
  StepFrames(1);
  EXPECT_EQ(distortion_effect::Instance.get(), first);
  EXPECT_FALSE(second) << "the copy's object is gone";
}

TEST_F(StoryWidgetsTest, CountdownReadsMinutesAndSeconds) {
  struct Case {
    float seconds;
    const char* shown;
  };
  // Part seconds are dropped, not rounded: 59.5 reads 00:59 and 1.99 reads 00:01. A time below
  // zero reads 00:00.
  for (Case c : {Case{300.0f, "05:00"}, Case{59.5f, "00:59"}, Case{2.0f, "00:02"},
                 Case{1.99f, "00:01"}, Case{-0.5f, "00:00"}})
    EXPECT_EQ(mode_CaptureFlag::FormatCountdown(c.seconds), c.shown) << c.seconds;
}

}  // namespace
