#pragma once
// The real menu scene with handles on its handler and screens, for the front-end tests.
#include <initializer_list>
#include <set>

#include "engine/audio/AudioService.h"
#include "game/frontend/MainMenuHandler.h"
#include "game/frontend/SoundManagerScript.h"
#include "game/mediation/CustomAdsScript.h"
#include "game/profile/MMDataPersistenceHolderScript.h"
#include "tests/support/GameTest.h"

namespace frontendtest {

class MenuFixture : public gametest::GameTest {
 protected:
  void EnterMenu() {
    LoadScene(content::kMainMenuScene);
    StepFrames(1);
    menu = MainMenuHandler::instance.get();
    holder = MMDataPersistenceHolderScript::Instance.get();
    sound = SoundManagerScript::Instance.get();
    ASSERT_NE(menu, nullptr);
    ASSERT_NE(holder, nullptr);
    ASSERT_NE(sound, nullptr);
  }
  std::set<int> Shown() const {
    std::set<int> out;
    for (int id = 0; id < static_cast<int>(menu->screen.size()); ++id)
      if (menu->IsShown(id)) out.insert(id);
    return out;
  }
  void ShowOnly(std::initializer_list<int> ids) {
    for (auto& s : menu->screen)
      if (s) s->SetActive(false);
    for (int id : ids)
      menu->screen[static_cast<std::size_t>(id)]->SetActive(true);
  }
  // The ad package is not in the menu yet: a test brings its own façade.
  CustomAdsScript* MakeAds() {
    return engine::GameObject::Create("CustomAds")->AddComponent<CustomAdsScript>();
  }
  std::string ActiveScene() const { return engine::SceneManager::GetActiveScene()->name; }
  engine::AudioService& audio() { return rt().Service<engine::AudioService>(); }

  MainMenuHandler* menu = nullptr;
  MMDataPersistenceHolderScript* holder = nullptr;
  SoundManagerScript* sound = nullptr;
};

}  // namespace frontendtest
