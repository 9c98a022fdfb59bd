// Application, screen, system and network stand-ins.
#include "tests/support/EngineTest.h"

using namespace engine;

namespace {

class ApplicationTest : public enginetest::EngineTest {};

TEST_F(ApplicationTest, DeviceStandIns) {
  Application::SetTargetFrameRate(300);
  Screen::SetSleepTimeout(Screen::NeverSleep);
  EXPECT_EQ(Application::targetFrameRate(), 300);
  EXPECT_EQ(Screen::sleepTimeout(), Screen::NeverSleep);
  Application::OpenURL("market://details?id=game");
  EXPECT_EQ(Application::openedUrls().back(), "market://details?id=game");

  int notices = 0;
  // The returned id is the handle for removal; the second simulated warning must not reach the
  // listener, so the count stays at one.
  int id = Application::AddLowMemoryListener([&] { ++notices; });
  Application::SimulateLowMemory();
  Application::RemoveLowMemoryListener(id);
  Application::SimulateLowMemory();
  EXPECT_EQ(notices, 1);

  SystemInfo::SetSystemMemorySize(1024);
  EXPECT_EQ(SystemInfo::systemMemorySize(), 1024);

  Ping::SetLatencyMs(80);
  Ping online("8.8.8.8");
  EXPECT_FALSE(online.isDone());
  // Pings run on real time: 0.1 s is past the latency of 80 ms set above.
  AdvanceRealSeconds(0.1f);
  EXPECT_TRUE(online.isDone());
  EXPECT_EQ(online.time(), 80);
  Application::SetInternetReachability(NetworkReachability::NotReachable);
  Ping offline("8.8.8.8");
  // Without a network the ping still finishes, within 2.1 s here, and reports -1 as its time.
  AdvanceRealSeconds(2.1f);
  EXPECT_TRUE(offline.isDone());
  EXPECT_EQ(offline.time(), -1);

  // Quitting only leaves a request on the runtime, so the test can go on and read it.
  Application::Quit();
  EXPECT_TRUE(rt().quitRequested());
}

}  // namespace
