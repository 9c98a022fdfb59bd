// Launches of the game one after another on the same device: the first asks for consent and
// shows the privacy notice, later ones go straight to the menu; the consent is reported once.
#include "platform/analytics/EventLog.h"
#include "platform/consent/Consent.h"
#include "tests/support/GameTest.h"

using namespace engine;

namespace {

class LaunchTest : public gametest::GameTest {
 protected:
  int LoggedConsents() const {
    int n = 0;
    for (const auto& e : analytics::EventLog::ReadFile((dataFolder() / "events.jsonl").string()))
      n += e.value("type", "") == "consent";
    return n;
  }
};

TEST_F(LaunchTest, FirstLaunchAsksAndLaterLaunchesGoStraightToTheMenuCountingEachOne) {
  LoadScene(content::kBootScene);
  AdvanceGameSeconds(4.0f);
  ASSERT_TRUE(consent::ConsentInformation::Get().formOpen());
  Click("DrovaneMediation/ConsentCanvas/ConsentForm/Accept");
  AdvanceGameSeconds(5.5f);
  EXPECT_EQ(SceneManager::GetActiveScene()->name, content::kBootScene);
  Click("SplashCanvas/PrivacyPanel/Accept");
  StepFrames(2);
  ASSERT_EQ(SceneManager::GetActiveScene()->name, content::kMainMenuScene);
  EXPECT_EQ(PlayerPrefs::GetInt("ConsentWasGatheredAndSent"), 1);
  EXPECT_EQ(LoggedConsents(), 1);

  for (int launch = 2; launch <= 3; ++launch) {
    SCOPED_TRACE(launch);
    Restart();
    LoadScene(content::kBootScene);
    StepFrames(2);
    EXPECT_EQ(PlayerPrefs::GetInt("SessionCount"), launch);
    // No form and no notice: the menu as soon as the package is ready (7 s, 8 with the bar).
    ASSERT_TRUE(WaitForScene(content::kMainMenuScene, 10.0f));
    EXPECT_FALSE(consent::ConsentInformation::Get().formOpen());
    EXPECT_EQ(LoggedConsents(), 1);
  }
}

}  // namespace
