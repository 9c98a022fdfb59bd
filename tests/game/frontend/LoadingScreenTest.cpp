// The loading overlay: silence, a progress run of random length in real time, then the action.
#include "engine/audio/AudioListener.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/frontend/LoadingScreen.h"
#include "game/mediation/CustomAdsScript.h"
#include "tests/support/GameTest.h"

using namespace engine;

namespace {

class LoadingScreenTest : public gametest::GameTest {};

TEST_F(LoadingScreenTest, SilentProgressRunThenTheActionThenTheOverlayHides) {
  LoadScene(content::kMainMenuScene);
  LoadingScreen* loading = LoadingScreen::instance.get();
  ASSERT_NE(loading, nullptr);
  frameSeconds = 0.005f;     // fine frames, so the real-time steps are measured closely
  Time::SetTimeScale(0.0f);  // the menus' loads do not depend on game time
  auto* ads = GameObject::Create("Ads")->AddComponent<CustomAdsScript>();
  double ranAt = -1;
  std::size_t bannersAtAction = 0;
  const double start = rt().time().realtimeSinceStartup;
  loading->ShowLoading([&] {
    ranAt = rt().time().realtimeSinceStartup;
    bannersAtAction = ads->bannerRequests.size();
  });
  EXPECT_TRUE(loading->Loading_BG->activeSelf());
  // Both banners while it loads (the simple one on top), none by the time the action runs.
  ASSERT_EQ(ads->bannerRequests.size(), 1u);
  EXPECT_EQ(ads->bannerRequests[0].type, BannerType::Both);
  EXPECT_EQ(ads->bannerRequests[0].position, BannerPosition::TopCenter);
  EXPECT_FALSE(ads->bannerRequests[0].BannerOnBottomAndSqaureBannerOnTop);
  int steps = 0;
  float longBarFirstMoved = -1.0f;
  while (ranAt < 0 && rt().time().realtimeSinceStartup - start < 5.0) {
    StepFrames(1);
    if (ranAt >= 0) break;
    EXPECT_FLOAT_EQ(AudioListener::volume, 0.0f);
    steps = std::max(steps, ParseIntOrZero(loading->txt_percent->text.substr(
                                0, loading->txt_percent->text.size() - 1)));
    if (longBarFirstMoved < 0 && loading->LongFillbar->fillAmount > 0.0f)
      longBarFirstMoved = static_cast<float>(steps);
  }
  ASSERT_GE(ranAt, 0.0);
  const int length = steps + 1;  // percent runs 0 .. S-1
  EXPECT_GE(length, 60);
  EXPECT_LE(length, 99);
  EXPECT_NEAR(ranAt - start, length * 0.02 + 1.0, 0.05 + length * 0.005);
  EXPECT_FLOAT_EQ(longBarFirstMoved, 16.0f);  // the long bar starts past 15 %
  EXPECT_NEAR(loading->LongFillbar->fillAmount, (length - 1 - 5) / 100.0f, 1e-5f);
  EXPECT_FLOAT_EQ(AudioListener::volume, 1.0f);  // sound is back before the action
  ASSERT_EQ(bannersAtAction, 2u);
  EXPECT_EQ(ads->bannerRequests[1].type, BannerType::NONE);
  EXPECT_TRUE(ads->bannerRequests[1].BannerOnBottomAndSqaureBannerOnTop);
  EXPECT_TRUE(loading->Loading_BG->activeSelf());
  AdvanceRealSeconds(0.55f);
  EXPECT_FALSE(loading->Loading_BG->activeSelf());
  EXPECT_EQ(PlayerPrefs::GetInt("firstTimeEventCall"), 10);
}

}  // namespace
