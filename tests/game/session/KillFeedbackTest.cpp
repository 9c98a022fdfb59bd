// The mission clock's display and the kill feed's choice of slide.
#include "engine/ui/Text.h"
#include "game/session/KillGuiHandler.h"
#include "game/session/TimeCalculatorScript.h"
#include "tests/support/EngineTest.h"

using namespace engine;

namespace {

// Runs two small display components on objects built by hand, without a gameplay scene. The clock
// is driven by frames of a chosen length, and the feed by slides whose active state tells whether
// they are taken.
class KillFeedbackTest : public enginetest::EngineTest {};

TEST_F(KillFeedbackTest, TheClockShowsWholeSecondsAndRollsOverAfterShowingSixty) {
  auto* clock = GameObject::Create("Clock")->AddComponent<TimeCalculatorScript>();
  clock->timerText = GameObject::Create("Text")->AddComponent<Text>();
  struct Case {
    float seconds;
    const char* shown;
  };
  // Frames of a quarter second land exactly on the half and whole seconds.
  frameSeconds = 0.25f;
  float played = 0.0f;
  // The cases must rise, because time adds up across them. At exactly 60 the minute has not turned
  // yet; the next frame, at 60.25, shows "1 : 0".
  for (const Case& c : {Case{59.5f, "0 : 59"}, Case{60.0f, "0 : 60"}, Case{60.25f, "1 : 0"},
                        Case{61.5f, "1 : 1"}}) {
    SCOPED_TRACE(c.seconds);
    while (played < c.seconds) {
      StepFrames(1);
      played += frameSeconds;
    }
    EXPECT_EQ(clock->timerText->text, c.shown);
  }
}

TEST_F(KillFeedbackTest, WithEverySlideShowingTheNextKillTakesSlideZeroAgain) {
  auto* feed = GameObject::Create("KillFeed")->AddComponent<KillGuiHandler>();
  for (std::size_t i = 0; i < 3; ++i) {
    GameObject* slide = GameObject::Create("Slide" + std::to_string(i));
    // An inactive slide counts as free, so all three have to start hidden.
    slide->SetActive(false);
    feed->killHolder[i] = slide;
    feed->killBy[i] = GameObject::Create("By")->AddComponent<Text>();
    feed->killPerson[i] = GameObject::Create("Person")->AddComponent<Text>();
  }
  const char* names[] = {"A", "B", "C", "D"};
  const int slots[] = {0, 1, 2, 0};
  for (int kill = 0; kill < 4; ++kill) {
    SCOPED_TRACE(kill);
    // Asked before the slide is shown: asking takes nothing, whereas showing activates the slide
    // and moves the answer on.
    EXPECT_EQ(feed->NextSlot(), slots[kill]);
    feed->ShowKIllSlide(names[kill], "victim", 7);
    const auto s = static_cast<std::size_t>(slots[kill]);
    EXPECT_TRUE(feed->killHolder[s]->activeSelf());
    EXPECT_EQ(feed->killBy[s]->text, names[kill]);
  }
  // A slide that has hidden itself is the first taken again.
  feed->killHolder[1]->SetActive(false);
  EXPECT_EQ(feed->NextSlot(), 1);
}

}  // namespace
