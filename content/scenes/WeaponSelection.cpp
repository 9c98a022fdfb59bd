// Stand-in for the armory scene until it is built: a title, the tutorial's armory step and a
// way back to the menu.
#include "content/Builders.h"
#include "content/Content.h"
#include "game/frontend/MMWeaponSelectionTutorialHandler.h"

using namespace engine;

namespace content {

void BuildWeaponSelection(Scene&) {
  Canvas* canvas = MakeCanvas("WeaponSelectionCanvas");
  Transform* root = canvas->transform();
  MakeText("Title", root, "WEAPON SELECTION", 56);
  Button* back = MakeButton("Back", root, "BACK", [] { SceneManager::LoadScene(kMainMenuScene); });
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
