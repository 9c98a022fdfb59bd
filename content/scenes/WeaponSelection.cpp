// The armory scene: the weapon stand in front of its camera, the armory's screen, the
// tutorial's armory step and a way back to the menu.
#include "content/Builders.h"
#include "content/Content.h"
#include "content/scenes/Armory.h"
#include "content/scenes/RewardScreens.h"
#include "game/frontend/MMWeaponSelectionTutorialHandler.h"
#include "game/frontend/WeaponSelectionScript.h"

using namespace engine;

namespace content {

void BuildWeaponSelection(Scene&) {
  const Vector3 standAt{0, 1, 0};
  BuildStandCamera(standAt);
  Canvas* canvas = MakeCanvas("WeaponSelectionCanvas");
  Transform* root = canvas->transform();
  GameObject* screen = MakeScreen("WeaponSelection", root, true);
  MakeText("Title", screen->transform(), "WEAPON SELECTION", 56);
  WeaponSelectionScript* armory = BuildArmory(screen->transform(), standAt);
  armory->mainMenuScene = kMainMenuScene;
  BuildMenuRewardCases(nullptr);  // the armory's try video
  Ref<WeaponSelectionScript> a(armory);
  // Back and the tutorial's Next sit on the canvas itself, beside the armory's screen.
  Button* back = MakeButton("Back", root, "BACK", [a] {
    if (a) a->MMSceneTrigger();
  });
  auto* tutorial = MakeObject("Tutorial", root)->AddComponent<MMWeaponSelectionTutorialHandler>();
  Ref<MMWeaponSelectionTutorialHandler> step(tutorial);
  Button* next = MakeButton("Next", root, "NEXT", [step] {
    if (step) step->ChangeSceneIDFOrTutorial();
    SceneManager::LoadScene(kMainMenuScene);
  });
  next->gameObject()->SetActive(false);
  tutorial->btnNext = next->gameObject();
  tutorial->btnBack = back->gameObject();
}

}  // namespace content
