// Faults found playing the menu: Back with the hub beneath, one sensitivity range for every
// slider, no taps through the loading overlay, and every screen under a canvas the window draws.
#include <set>
#include <string>

#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Slider.h"
#include "engine/ui/UIAutomation.h"
#include "game/frontend/MainMenuHandler.h"
#include "game/profile/MMDataPersistenceHolderScript.h"
#include "game/session/GP_UIManagerScript.h"
#include "tests/support/GameTest.h"

using namespace engine;

namespace {

class MenuFaultsTest : public gametest::GameTest {
 protected:
  void EnterMenu() {
    LoadScene(content::kMainMenuScene);
    StepFrames(1);
  }
  std::set<std::string> Visible() const {
    std::set<std::string> out;
    if (MainMenuHandler* menu = MainMenuHandler::instance.get())
      for (auto& s : menu->screen)
        if (s && s->activeInHierarchy()) out.insert(s->name);
    return out;
  }
};

TEST_F(MenuFaultsTest, BackWithTheHubBeneathReturnsToTheHub) {
  EnterMenu();
  Click("MenuCanvas/MainScreen/Play");
  Click("MenuCanvas/Hub/Play");
  Click("MenuCanvas/Map/Campaign");
  Click("MenuCanvas/Map/Play");
  ASSERT_EQ(Visible(), (std::set<std::string>{"Hub", "MissionSelection"}));
  Click("MenuCanvas/MissionSelection/Back");
  EXPECT_EQ(Visible(), (std::set<std::string>{"Hub"}));

  // The settings over the hub, and over the entry screen: Back closes them and keeps the floor.
  Click("MenuCanvas/Hub/Options");
  ASSERT_EQ(Visible(), (std::set<std::string>{"Hub", "Settings"}));
  Click("MenuCanvas/Settings/Back");
  EXPECT_EQ(Visible(), (std::set<std::string>{"Hub"}));
  Click("MenuCanvas/Hub/Back");
  ASSERT_EQ(Visible(), (std::set<std::string>{"MainScreen"}));
  Click("MenuCanvas/MainScreen/Options");
  Click("MenuCanvas/Settings/Back");
  EXPECT_EQ(Visible(), (std::set<std::string>{"MainScreen"}));
}

TEST_F(MenuFaultsTest, OneSensitivityRangeEverywhere) {
  // 8.0 set during a mission survives the menu: one step down gives 7.7, not a clamp to 5.
  EnterMenu();
  PlayerPrefs::SetFloat("ControllerSensitivity", 8.0f);
  EnterMenu();
  Click("MenuCanvas/TopBar/Settings");
  Click("MenuCanvas/Settings/SensitivityMinus");
  EXPECT_NEAR(PlayerPrefs::GetFloat("ControllerSensitivity"), 7.7f, 1e-5f);
  auto* menuSlider = GameObject::Find("MenuCanvas/Settings/Sensitivity")->GetComponent<Slider>();
  const float menuMin = menuSlider->minValue, menuMax = menuSlider->maxValue;

  EnterFirstMission();
  auto* ui = GP_UIManagerScript::instance.get();
  ASSERT_NE(ui, nullptr);
  ASSERT_NE(ui->controllerSensitivitySlider.get(), nullptr);
  EXPECT_EQ(ui->controllerSensitivitySlider->minValue, menuMin);
  EXPECT_EQ(ui->controllerSensitivitySlider->maxValue, menuMax);
}

TEST_F(MenuFaultsTest, NothingBeneathTheLoadingOverlayTakesATap) {
  EnterMenu();
  PlayerPrefs::SetInt("Episode_0", 4);
  Click("MenuCanvas/TopBar/Map");
  Click("MenuCanvas/Map/Back");
  Click("MenuCanvas/GameModes/QuickPlay");
  StepFrames(1);
  // The quick-play button is still on screen under the overlay, but a person cannot reach it.
  std::string why;
  EXPECT_FALSE(UIAutomation::CanClick("MenuCanvas/GameModes/QuickPlay", &why));
  EXPECT_NE(why.find("Loading_BG"), std::string::npos) << why;
  EXPECT_FALSE(UIAutomation::CanClick("MenuCanvas/TopBar/Map"));
  // A call that gets past the overlay anyway keeps the launch under way.
  MainMenuHandler::instance->TriggerScreenByID(MainMenuHandler::kGameplayLaunch);
  ASSERT_TRUE(WaitForScene(content::kGameplayScenes[0]));
  EXPECT_EQ(MMDataPersistenceHolderScript::Instance->selectedMission, 0);
  StepFrames(60);
  // Once the overlay has gone, the game's own buttons answer again.
  EXPECT_TRUE(UIAutomation::CanClick("InGameUI/HUD/Pause"));
}

TEST_F(MenuFaultsTest, EveryScreenAScriptCanShowIsUnderACanvas) {
  // The window draws only what lies under a canvas: a screen outside one can be shown and
  // clicked by a script while a player never sees it.
  for (const std::string& name : rt().SceneNames()) {
    LoadScene(name);
    StepFrames(1);
    for (GameObject* go : rt().objects()) {
      if (go->destroyPending()) continue;
      if (!go->GetComponent<CanvasGroup>() && !go->GetComponent<Button>()) continue;
      bool underCanvas = false;
      for (Transform* t = go->transform(); t && !underCanvas; t = t->parent())
        underCanvas = t->gameObject()->GetComponent<Canvas>() != nullptr;
      EXPECT_TRUE(underCanvas) << "scene " << name << ": '" << go->path() << "' is under no canvas";
    }
  }
}

}  // namespace
