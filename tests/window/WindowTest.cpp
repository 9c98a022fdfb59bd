// The game in a real window (under xvfb in CI): the boot scene is drawn, a mouse click in the
// window accepts the privacy notice as a person's would, the first mission's level shows in
// the middle of the screen, and the keyboard and mouse reach the game's virtual input.
#include <SDL.h>
#include <gtest/gtest.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <set>
#include <vector>

#include "engine/physics/Collider.h"
#include "engine/render/window/DesktopInputDriver.h"
#include "engine/render/window/WindowPresenter.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIAutomation.h"
#include "game/profile/MMDataPersistenceHolderScript.h"
#include "game/session/EpisodeDataSpawner.h"
#include "game/session/GameManagerScript.h"
#include "game/setpieces/ControlSwitcher.h"
#include "game/setpieces/PlaneMove.h"
#include "game/setpieces/SkyDiveController.h"
#include "platform/hud_markers/HudNavigation.h"
#include "platform/vehicle/CarController.h"
#include "tests/support/GameTest.h"
#include "tests/window/FrameTiming.h"

using namespace engine;

namespace {

class WindowTest : public gametest::GameTest {
 protected:
  void SetUp() override {
    if (!WindowPresenter::DisplayAvailable()) GTEST_SKIP() << "no display to open a window on";
    WindowOptions options;
    options.vsync = false;
    options.escapeButtons = {"InGameUI/HUD/Pause", "InGameUI/PauseScreen/Resume"};
    options.hiddenUi = {"ControllerCanvas"};
    options.screenMarkers = hud_markers::HudNavigationSystem::OnScreenMarkers;
    window_ = std::make_unique<WindowPresenter>(options);
    std::string why;
    ASSERT_TRUE(window_->Open(&why)) << why;
    window_->SetCaptureFrames(true);
    rt().input().AddDriver(window_->inputDriver());
  }
  void TearDown() override { window_.reset(); }

  // Frames as window mode runs them: the window's events, the game's frame, the picture.
  void Frames(int n) {
    for (int i = 0; i < n; ++i) {
      ASSERT_TRUE(window_->PumpEvents());
      rt().Step();
      window_->Present(rt());
    }
  }
  bool FramesUntil(const std::function<bool()>& done, int limit) {
    for (int i = 0; i < limit && !done(); ++i)
      Frames(1);
    return done();
  }
  static bool SceneIs(const char* name) {
    Scene* s = SceneManager::GetActiveScene();
    return s && s->name == name;
  }

  void Push(SDL_Event e) { ASSERT_EQ(SDL_PushEvent(&e), 1) << SDL_GetError(); }
  // A person's click: the pointer moves there, the button goes down, and a frame later up.
  void ClickAt(float x, float y) {
    SDL_Event e{};
    e.type = SDL_MOUSEMOTION;
    e.motion.windowID = window_->windowId();
    e.motion.x = static_cast<Sint32>(x);
    e.motion.y = static_cast<Sint32>(y);
    Push(e);
    e = {};
    e.type = SDL_MOUSEBUTTONDOWN;
    e.button.windowID = window_->windowId();
    e.button.button = SDL_BUTTON_LEFT;
    e.button.state = SDL_PRESSED;
    e.button.clicks = 1;
    e.button.x = static_cast<Sint32>(x);
    e.button.y = static_cast<Sint32>(y);
    Push(e);
    Frames(1);
    e.type = SDL_MOUSEBUTTONUP;
    e.button.state = SDL_RELEASED;
    Push(e);
    Frames(1);
  }
  bool ClickWidget(const std::string& path) {
    GameObject* go = GameObject::Find(path);
    Rect r;
    if (!go || !window_->DrawnRect(go, &r)) return false;
    ClickAt(r.center().x, r.center().y);
    return true;
  }
  void SetKey(SDL_Scancode key, bool down) {
    SDL_Event e{};
    e.type = down ? SDL_KEYDOWN : SDL_KEYUP;
    e.key.windowID = window_->windowId();
    e.key.state = down ? SDL_PRESSED : SDL_RELEASED;
    e.key.keysym.scancode = key;
    e.key.keysym.sym = SDL_GetKeyFromScancode(key);
    Push(e);
  }
  // Shares of the frame's pixels (every 7th) near a colour.
  double ShareNear(int r, int g, int b, int tolerance) const {
    const auto& f = window_->lastFrame();
    long near = 0, all = 0;
    for (std::size_t i = 0; i + 3 < f.size(); i += 4 * 7, ++all)
      near += std::abs(f[i] - r) <= tolerance && std::abs(f[i + 1] - g) <= tolerance &&
              std::abs(f[i + 2] - b) <= tolerance;
    return all ? static_cast<double>(near) / static_cast<double>(all) : 0.0;
  }
  void PressKey(SDL_Scancode key) {
    SDL_Event e{};
    e.type = SDL_KEYDOWN;
    e.key.windowID = window_->windowId();
    e.key.state = SDL_PRESSED;
    e.key.keysym.scancode = key;
    e.key.keysym.sym = SDL_GetKeyFromScancode(key);
    Push(e);
    Frames(1);
    e.type = SDL_KEYUP;
    e.key.state = SDL_RELEASED;
    Push(e);
    Frames(1);
  }

  const std::uint8_t* Pixel(int x, int yFromTop) const {
    const auto& f = window_->lastFrame();
    const int y = window_->height() - 1 - yFromTop;
    return &f[(static_cast<std::size_t>(y) * static_cast<std::size_t>(window_->width()) +
               static_cast<std::size_t>(x)) *
              4];
  }
  int DistinctColours() const {
    std::set<std::uint32_t> seen;
    const auto& f = window_->lastFrame();
    for (std::size_t i = 0; i + 3 < f.size() && seen.size() < 1000; i += 4 * 7)
      seen.insert(std::uint32_t(f[i]) << 16 | std::uint32_t(f[i + 1]) << 8 | f[i + 2]);
    return static_cast<int>(seen.size());
  }
  // Saves the checked frame when DROVANE_WINDOW_SHOTS names a folder (to look at by eye).
  void Shot(const std::string& name) const {
    const char* folder = std::getenv("DROVANE_WINDOW_SHOTS");
    if (!folder || !*folder) return;
    std::filesystem::create_directories(folder);
    std::ofstream(std::filesystem::path(folder) / (name + ".txt"))
        << window_->uiLayout().Describe();
    std::ofstream out(std::filesystem::path(folder) / (name + ".ppm"), std::ios::binary);
    out << "P6\n" << window_->width() << " " << window_->height() << "\n255\n";
    for (int y = 0; y < window_->height(); ++y)
      for (int x = 0; x < window_->width(); ++x)
        out.write(reinterpret_cast<const char*>(Pixel(x, y)), 3);
  }

  std::unique_ptr<WindowPresenter> window_;
};

TEST_F(WindowTest, BootSceneIsDrawnAndAClickInTheWindowAcceptsThePrivacyNotice) {
  LoadScene(content::kBootScene);
  const std::string accept = "SplashCanvas/PrivacyPanel/Accept";
  // The consent form comes first, over everything, and is answered in the window.
  const std::string consentAccept = "DrovaneMediation/ConsentCanvas/ConsentForm/Accept";
  ASSERT_TRUE(FramesUntil([&] { return GameObject::Find(consentAccept) != nullptr; }, 600))
      << "the consent form never showed on a first launch";
  Frames(2);
  ASSERT_TRUE(ClickWidget(consentAccept)) << "the consent form's accept button was not drawn";
  // The ad package's services start first (about 7 s).
  ASSERT_TRUE(FramesUntil([&] { return GameObject::Find(accept) != nullptr; }, 900))
      << "the privacy notice never showed on a first launch";
  Frames(2);
  ASSERT_EQ(window_->width(), 1280);
  ASSERT_EQ(window_->height(), 720);
  EXPECT_GT(DistinctColours(), 8) << "the frame is a flat colour";
  EXPECT_TRUE(window_->menuShown());
  EXPECT_FALSE(window_->mouseCaptured()) << "a screen with buttons leaves the pointer free";
  Shot("splash");

  // A click on empty sky, and one on the button while its screen's group refuses clicks:
  // neither reaches the game.
  ClickAt(8, 700);
  auto* group = GameObject::Find("SplashCanvas/PrivacyPanel")->GetComponent<CanvasGroup>();
  ASSERT_NE(group, nullptr);
  group->interactable = false;
  Frames(1);
  ASSERT_TRUE(ClickWidget(accept));
  Frames(3);
  EXPECT_TRUE(SceneIs(content::kBootScene));
  EXPECT_NE(GameObject::Find(accept), nullptr);

  group->interactable = true;
  Frames(1);
  ASSERT_TRUE(ClickWidget(accept)) << "the accept button was not drawn";
  // Drawing only reads the game: the press waits in the input driver for the next frame.
  EXPECT_EQ(window_->inputDriver()->queuedUiActions(), 1u);
  EXPECT_TRUE(GameObject::Find("SplashCanvas/PrivacyPanel")->activeInHierarchy());
  EXPECT_TRUE(FramesUntil([] { return SceneIs(content::kMainMenuScene); }, 120))
      << "the click did not take the game to the main menu";
  Frames(2);
  Shot("menu");
  EXPECT_GT(DistinctColours(), 8);
}

TEST_F(WindowTest, FirstMissionShowsTheLevelAndEscapePressesTheHudPauseButton) {
  EnterFirstMission();
  Frames(3);
  EXPECT_GE(window_->drawnObjects(), 10) << "the level's shapes were not drawn";
  // The middle of the screen shows the level, not the sky the frame was cleared to.
  int level = 0, total = 0;
  for (int y = 260; y < 460; y += 5) {
    for (int x = 540; x < 740; x += 5) {
      const std::uint8_t* p = Pixel(x, y);
      const bool sky =
          std::abs(p[0] - 140) < 6 && std::abs(p[1] - 179) < 6 && std::abs(p[2] - 224) < 6;
      level += !sky;
      ++total;
    }
  }
  EXPECT_GT(level, total / 4) << level << " of " << total << " middle pixels are not sky";
  Shot("mission");
  Rect pause;
  EXPECT_TRUE(window_->DrawnRect(GameObject::Find("InGameUI/HUD/Pause"), &pause))
      << "the HUD's pause button is not on screen";

  // How fast the level draws here (for the record; no timing is asserted).
  window_->SetCaptureFrames(false);
  const windowtest::FrameTimes times = windowtest::TimedFrames(*window_, rt(), 60);
  window_->SetCaptureFrames(true);
  std::printf("[ window   ] Env_1: %.0f frames per second with the game, %.0f drawing alone\n",
              1000.0 / times.totalMs(), 1000.0 / times.drawMs);

  PressKey(SDL_SCANCODE_ESCAPE);
  EXPECT_TRUE(FramesUntil([] { return GameObject::Find("InGameUI/PauseScreen") != nullptr; }, 60))
      << "Escape did not open the pause screen";
  Frames(2);
  EXPECT_TRUE(window_->menuShown());
  EXPECT_FALSE(window_->mouseCaptured());
  Shot("pause");
  // The sensitivity slider follows a click along its track.
  GameObject* sensitivity = GameObject::Find("InGameUI/PauseScreen/Sensitivity");
  ASSERT_NE(sensitivity, nullptr);
  Rect track;
  ASSERT_TRUE(window_->DrawnRect(sensitivity, &track));
  ClickAt(track.xMin() + 0.8f * track.width, track.center().y);
  Frames(1);
  EXPECT_NEAR(sensitivity->GetComponent<Slider>()->normalizedValue(), 0.8f, 0.02f);

  // On the pause screen the HUD's button is out of reach, so Escape takes Resume.
  PressKey(SDL_SCANCODE_ESCAPE);
  EXPECT_TRUE(FramesUntil([] { return GameObject::Find("InGameUI/PauseScreen") == nullptr; }, 60))
      << "Escape did not resume the game";
}

// What the window asks of the game while it draws (a press, its size) waits in the driver and
// happens at the start of the next frame, where scripted input happens.
TEST(DesktopInputDriver, PressesAndTheScreenSizeWaitForTheNextFrame) {
  InputState input;
  auto driver = std::make_shared<DesktopInputDriver>();
  input.AddDriver(driver);
  const Vector2 before = RectTransform::defaultScreenSize;
  int presses = 0;
  driver->QueueUiAction([&] {
    ++presses;
    driver->QueueUiAction([&] { presses += 10; });
  });
  driver->SetScreenSize({800.0f, 600.0f});
  EXPECT_EQ(presses, 0);
  EXPECT_EQ(RectTransform::defaultScreenSize, before);
  input.BeginFrame(1.0f / 60.0f);
  EXPECT_EQ(presses, 1) << "a press queued by a press waits for the frame after";
  EXPECT_EQ(RectTransform::defaultScreenSize, Vector2(800.0f, 600.0f));
  input.BeginFrame(1.0f / 60.0f);
  EXPECT_EQ(presses, 11);
  EXPECT_EQ(driver->queuedUiActions(), 0u);
  RectTransform::defaultScreenSize = before;
}

// The pixels of a drawn widget's rectangle in the last frame.
std::vector<std::uint8_t> RegionPixels(const WindowPresenter& w, const Rect& r) {
  std::vector<std::uint8_t> out;
  const auto& f = w.lastFrame();
  for (int y = static_cast<int>(r.yMin()); y < static_cast<int>(r.yMax()); ++y)
    for (int x = static_cast<int>(r.xMin()); x < static_cast<int>(r.xMax()); ++x) {
      if (x < 0 || y < 0 || x >= w.width() || y >= w.height()) continue;
      const std::size_t i =
          (static_cast<std::size_t>(w.height() - 1 - y) * static_cast<std::size_t>(w.width()) +
           static_cast<std::size_t>(x)) *
          4;
      out.insert(out.end(), f.begin() + static_cast<std::ptrdiff_t>(i),
                 f.begin() + static_cast<std::ptrdiff_t>(i) + 3);
    }
  return out;
}

TEST_F(WindowTest, TheHudsAmmunitionCountIsDrawnAndChangesWithAShot) {
  EnterFirstMission();
  Frames(3);
  GameObject* ammo = GameObject::Find("PlayerHUD/AmmoText");
  ASSERT_NE(ammo, nullptr);
  Rect r;
  ASSERT_TRUE(window_->DrawnRect(ammo, &r)) << "the ammunition count is not on screen";
  ASSERT_GT(r.width, 10.0f);
  Frames(1);
  const std::vector<std::uint8_t> before = RegionPixels(*window_, r);
  std::set<std::uint32_t> colours;
  for (std::size_t i = 0; i + 2 < before.size(); i += 3)
    colours.insert(std::uint32_t(before[i]) << 16 | std::uint32_t(before[i + 1]) << 8 |
                   before[i + 2]);
  EXPECT_GT(colours.size(), 2u) << "the count's region is one flat colour: no text drawn";

  // A shot, with the player's own trigger finger: the left button, the pointer captured.
  auto mouse = window_->inputDriver();
  mouse->SetCaptured(true);
  mouse->SetMouseButton(0, true);
  const auto* text = ammo->GetComponent<Text>();
  const std::string full = text->text;
  ASSERT_TRUE(FramesUntil([&] { return text->text != full; }, 120)) << "no round left the gun";
  mouse->SetMouseButton(0, false);
  mouse->SetCaptured(false);
  Frames(2);
  ASSERT_TRUE(window_->DrawnRect(ammo, &r));
  EXPECT_NE(RegionPixels(*window_, r), before)
      << "the count went from " << full << " to " << text->text << " but the pixels did not";
  Shot("ammo");
}

// Pixels in the rectangle bright enough to be the light text on the dark panel.
int BrightPixels(const WindowPresenter& w, const Rect& r) {
  const std::vector<std::uint8_t> px = RegionPixels(w, r);
  int bright = 0;
  for (std::size_t i = 0; i + 2 < px.size(); i += 3)
    bright += px[i] + px[i + 1] + px[i + 2] > 3 * 170;
  return bright;
}

TEST_F(WindowTest, TheResultsScreenShowsEachCountBesideItsLabel) {
  EnterFirstMission();
  Frames(30);
  auto* session = GameManagerScript::Instance.get();
  ASSERT_NE(session, nullptr);
  session->totalInLevelEnemy = 2;
  for (int i = 0; i < 2; ++i) {
    EnemyDeath d;
    d.killedByPlayer = true;
    session->ReportEnemyDeath(d);
  }
  GameObject* box = UIAutomation::FindAny("InGameUI/MissionCompleteBox");
  ASSERT_NE(box, nullptr);
  // The slow motion, the victory tag and the count-ups need no picture: only their end is looked
  // at.
  for (int i = 0; i < 2000 && !box->activeInHierarchy(); ++i)
    StepFrames(1);
  ASSERT_TRUE(box->activeInHierarchy()) << "the results never came up";
  AdvanceRealSeconds(3.0f);
  Frames(2);
  Shot("results");
  for (const char* name : {"Kills", "Headshots", "Coins"}) {
    SCOPED_TRACE(name);
    GameObject* label = box->transform()->Find(std::string(name) + "Label")->gameObject();
    GameObject* count = box->transform()->Find(name)->gameObject();
    EXPECT_EQ(label->GetComponent<Text>()->text, name);
    Rect l, c;
    ASSERT_TRUE(window_->DrawnRect(label, &l) && window_->DrawnRect(count, &c))
        << window_->uiLayout().Describe();
    EXPECT_GT(BrightPixels(*window_, l), 30) << "no label drawn in its place";
    const UiLayout::Hit over = window_->uiLayout().HitTest(l.center());
    EXPECT_TRUE(over.node && over.node->go == label) << "something is drawn over the label";
    EXPECT_LT(l.xMax(), c.xMin() + 1.0f) << "the label is left of its count";
    EXPECT_NEAR(l.center().y, c.center().y, 1.0f) << "on the same line";
    EXPECT_GT(RegionPixels(*window_, c).size(), 0u);
  }
  EXPECT_EQ(box->transform()->Find("Kills")->GetComponent<Text>()->text, "2");
}

// Where two screens overlap, the click goes to the one on top: the first visit's country
// choice lies over the main screen, so a click where the main screen's OPTIONS button lies
// does nothing until a country is chosen.
TEST_F(WindowTest, TheTopmostScreenTakesTheClickWhereTwoOverlap) {
  LoadScene(content::kMainMenuScene);
  Frames(2);
  GameObject* options = GameObject::Find("MenuCanvas/MainScreen/Options");
  GameObject* choice = GameObject::Find("MenuCanvas/CountrySelection");
  ASSERT_TRUE(options && choice);
  Rect r;
  ASSERT_TRUE(window_->DrawnRect(options, &r)) << "the main screen is not laid out";
  const UiLayout::Hit hit = window_->uiLayout().HitTest(r.center());
  ASSERT_NE(hit.node, nullptr);
  EXPECT_EQ(hit.node->go, choice) << "the country choice's panel lies over OPTIONS";
  const auto settingsShown = [] {
    GameObject* s = UIAutomation::FindAny("MenuCanvas/Settings");
    return s && s->activeInHierarchy();
  };
  ClickAt(r.center().x, r.center().y);
  Frames(3);
  EXPECT_FALSE(settingsShown()) << "the click went through the screen on top";
  EXPECT_TRUE(choice->activeInHierarchy());

  ASSERT_TRUE(ClickWidget("MenuCanvas/CountrySelection/Flags/Flag_2"));
  Frames(2);
  ASSERT_FALSE(choice->activeInHierarchy());
  ClickAt(r.center().x, r.center().y);
  EXPECT_TRUE(FramesUntil(settingsShown, 30)) << "with the choice gone, OPTIONS takes the click";
}

// The drop and the jeep in the window: the plane seen from its camera, Space to jump and again
// for the canopy, the landing, then the drive with the keyboard, and the rally point's marker
// drawn where the level shows it.
TEST_F(WindowTest, TheDropAndTheJeepAreDrawnAndTheJeepDrivesOnTheKeys) {
  LoadScene(content::kMainMenuScene);
  Frames(1);
  MMDataPersistenceHolderScript::Instance->selectedMode = 0;
  LoadScene(content::kGameplayScenes[1]);
  Frames(3);
  auto* plane = GameObject::Find("Drop/TransportPlane")->GetComponent<PlaneMove>();
  GameObject* diver = UIAutomation::FindAny("Drop/Skydiver");
  ASSERT_TRUE(plane && diver);
  auto* dive = diver->GetComponent<SkyDiveController>();
  const int drawnInPlane = window_->drawnObjects();
  // The plane from behind and above fills the lower middle of the picture.
  const std::uint8_t* mid = Pixel(window_->width() / 2, window_->height() * 3 / 4);
  EXPECT_FALSE(std::abs(mid[0] - 140) < 6 && std::abs(mid[1] - 179) < 6 &&
               std::abs(mid[2] - 224) < 6)
      << "sky where the plane should be";
  Shot("plane");

  PressKey(SDL_SCANCODE_SPACE);
  ASSERT_TRUE(plane->Jumped) << "Space did not put the player out";
  Frames(30);
  PressKey(SDL_SCANCODE_SPACE);
  ASSERT_TRUE(dive->ParachuteOpened) << "Space did not open the canopy";
  Frames(3);
  // The canopy's orange over the skydiver, seen from the follow camera.
  EXPECT_GT(ShareNear(204, 128, 26, 60), 0.0005) << "no canopy in the picture";
  EXPECT_GE(window_->drawnObjects(), drawnInPlane);
  Shot("canopy");

  // Down on the landing zone (the fall itself is the scenario tests'), and the hand-over.
  dive->OnTriggerEnter(GameObject::Find("Drop/LandingZone")->GetComponent<Collider>());
  GameManagerScript* session = GameManagerScript::Instance.get();
  ASSERT_TRUE(FramesUntil([&] { return session->player->activeSelf(); }, 240));
  Frames(2);

  // Facing the rally point from behind: its marker is drawn on it.
  GameObject* rally = GameObject::Find("Props/RallyPoint");
  ASSERT_NE(rally, nullptr);
  GameObject* spot = GameObject::Create("FacingRally");
  const Vector3 ahead = session->player->transform()->forward() * Vector3(1, 0, 1);
  spot->transform()->SetPosition(rally->transform()->position() * Vector3(1, 0, 1) -
                                 Vec3::Normalize(ahead) * 15.0f + Vector3(0, 0.1f, 0));
  session->ResetPlayerFPSPosition(spot->transform());
  Frames(5);
  ASSERT_EQ(window_->drawnMarkers().size(), 1u) << "the rally point's marker is not drawn";
  const Vector2 v = window_->drawnMarkers()[0].viewport;
  EXPECT_NEAR(v.x, 0.5f, 0.15f);
  EXPECT_GT(window_->drawnMarkers()[0].distance, 10.0f);
  EXPECT_GT(ShareNear(255, 214, 40, 30), 0.0) << "no marker ring in the picture";
  Shot("marker");

  // Up to the parked jeep, the pointer freed with Tab to press DRIVE, then W and A.
  GameObject* dummy = UIAutomation::FindAny("Vehicles/DummyJeep_1");
  GameObject* walkUp = GameObject::Create("WalkUp");
  walkUp->transform()->SetPosition(dummy->transform()->position() +
                                   dummy->transform()->rotation() * Vector3(2.4f, 0.1f, 0));
  session->ResetPlayerFPSPosition(walkUp->transform());
  Frames(5);
  PressKey(SDL_SCANCODE_TAB);
  Frames(1);
  ASSERT_TRUE(ClickWidget("GameplayCanvas/CarSit")) << "the DRIVE button is not drawn";
  Frames(2);
  ASSERT_TRUE(ControlSwitcher::instance->isCarControllerOn);
  PressKey(SDL_SCANCODE_TAB);
  GameObject* jeep = EpisodeDataSpawner::Instance->JeepCarController.get();
  auto* car = jeep->GetComponent<vehicle::CarController>();
  const Vector3 from = jeep->transform()->position();
  const float yawFrom = jeep->transform()->eulerAngles().y;
  SetKey(SDL_SCANCODE_W, true);
  Frames(90);
  EXPECT_GT(car->speed, 10.0f) << "W did not drive the jeep";
  SetKey(SDL_SCANCODE_A, true);
  Frames(45);
  SetKey(SDL_SCANCODE_A, false);
  SetKey(SDL_SCANCODE_W, false);
  Frames(2);
  EXPECT_GT(Vec3::Distance(jeep->transform()->position(), from), 8.0f) << "the jeep stayed put";
  EXPECT_GT(std::abs(Mathf::DeltaAngle(yawFrom, jeep->transform()->eulerAngles().y)), 10.0f)
      << "A did not steer";
  // The follow camera shows the jeep, not the sky, in the lower middle of the picture.
  int jeepPixels = 0;
  for (int y = 380; y < 560; y += 6)
    for (int x = 540; x < 740; x += 6) {
      const std::uint8_t* p = Pixel(x, y);
      jeepPixels += p[1] > p[2] && p[0] < 150;  // olive, not sky-blue
    }
  EXPECT_GT(jeepPixels, 20) << "the jeep is not in the follow camera's picture";
  Shot("jeep");
}

// The hands, without a window: what each key and the mouse write into the virtual input.
TEST_F(WindowTest, TheArmoryOpensAndBuysAWeaponByClicks) {
  LoadScene(content::kMainMenuScene);
  Frames(2);
  // A first visit: the country choice comes first.
  ASSERT_TRUE(ClickWidget("MenuCanvas/CountrySelection/Flags/Flag_1"))
      << "the country choice was not drawn";
  Frames(1);
  ASSERT_EQ(PlayerPrefs::GetInt("SelectedFlagID"), 1);
  PlayerPrefs::SetInt("haveCoins", 9000);
  ASSERT_TRUE(ClickWidget("MenuCanvas/MainScreen/Play"));
  ASSERT_TRUE(FramesUntil([] { return GameObject::Find("MenuCanvas/Hub/Armory") != nullptr; }, 30))
      << "Play did not open the hub's armory";
  Frames(2);
  Shot("armory");
  const std::string weapon = "MenuCanvas/Hub/Armory/PrimaryWeapons/Weapon_8";
  ASSERT_TRUE(ClickWidget(weapon)) << "the CQ-16's button is not on screen";
  Frames(2);
  ASSERT_TRUE(ClickWidget("MenuCanvas/Hub/Armory/Actions/Buy"))
      << "the buy button is not on screen";
  Frames(2);
  EXPECT_EQ(PlayerPrefs::GetInt("CQ-16"), 1);
  EXPECT_EQ(PlayerPrefs::GetInt("haveCoins"), 1000);
  EXPECT_EQ(PlayerPrefs::GetInt("PrimaryWeaponID"), 8);
  Rect equipped;
  EXPECT_TRUE(
      window_->DrawnRect(GameObject::Find("MenuCanvas/Hub/Armory/Actions/Equipped"), &equipped))
      << "the equipped mark is not drawn";
  Shot("armory_bought");
}

TEST(DesktopInputDriver, KeysAndMouseWriteTheGamesAxesAndButtons) {
  InputState input;
  auto driver = std::make_shared<DesktopInputDriver>();
  input.AddDriver(driver);
  const auto frame = [&] { input.BeginFrame(1.0f / 60.0f); };

  driver->SetCaptured(true);
  driver->SetKey(KeyCode::W, true);
  driver->SetKey(KeyCode::A, true);
  driver->SetMouseButton(0, true);
  driver->SetMouseButton(1, true);
  driver->AddMouseMotion(10.0f, -5.0f);
  frame();
  EXPECT_FLOAT_EQ(input.GetAxis(InputNames::Vertical), 1.0f);
  EXPECT_FLOAT_EQ(input.GetAxis(InputNames::Horizontal), -1.0f);
  EXPECT_FLOAT_EQ(input.GetAxis(InputNames::MouseX), 10.0f * driver->lookPerPixel);
  EXPECT_FLOAT_EQ(input.GetAxis(InputNames::MouseY), 5.0f * driver->lookPerPixel)
      << "moving the mouse up looks up";
  EXPECT_TRUE(input.GetButton(InputNames::Fire1));
  EXPECT_TRUE(input.GetButton(InputNames::Aim));
  EXPECT_TRUE(input.GetKey(KeyCode::W));
  frame();
  EXPECT_FLOAT_EQ(input.GetAxis(InputNames::MouseX), 0.0f) << "motion is used once";

  // On a menu the pointer is free: clicks and motion are not shots and looks.
  driver->SetCaptured(false);
  driver->AddMouseMotion(30.0f, 0.0f);
  frame();
  EXPECT_FALSE(input.GetButton(InputNames::Fire1));
  EXPECT_FALSE(input.GetButton(InputNames::Aim));
  EXPECT_FLOAT_EQ(input.GetAxis(InputNames::MouseX), 0.0f);
  EXPECT_TRUE(input.GetKey(KeyCode::Mouse0)) << "the button itself is still down";

  // A key pressed and let go between two frames still counts as one press.
  const struct {
    KeyCode key;
    const char* button;
  } taps[] = {{KeyCode::R, InputNames::Reload}, {KeyCode::Space, InputNames::Jump},
              {KeyCode::C, InputNames::Crouch}, {KeyCode::LeftShift, InputNames::Run1},
              {KeyCode::V, InputNames::Melee},  {KeyCode::G, InputNames::ThrowGrenade}};
  for (const auto& tap : taps) {
    driver->SetKey(tap.key, true);
    driver->SetKey(tap.key, false);
    frame();
    EXPECT_TRUE(input.GetButtonDown(tap.button)) << tap.button;
    frame();
    EXPECT_FALSE(input.GetButton(tap.button)) << tap.button;
  }

  // A button moved to another key: the new key presses it, the old one no longer does.
  driver->bindings.reload = KeyCode::F;
  driver->SetKey(KeyCode::F, true);
  frame();
  EXPECT_TRUE(input.GetButton(InputNames::Reload));
  driver->SetKey(KeyCode::F, false);
  driver->SetKey(KeyCode::R, true);
  frame();
  EXPECT_FALSE(input.GetButton(InputNames::Reload));
  driver->SetKey(KeyCode::R, false);

  // Focus lost: nothing stays held.
  driver->ReleaseAll();
  frame();
  EXPECT_FLOAT_EQ(input.GetAxis(InputNames::Vertical), 0.0f);
  EXPECT_FALSE(input.GetKey(KeyCode::Mouse0));
}

}  // namespace
