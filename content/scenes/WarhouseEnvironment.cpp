// Stand-in for the tutorial environment until it is built: a title and a way back to the menu.
#include "content/Builders.h"
#include "content/Content.h"

using namespace engine;

namespace content {

void BuildWarhouseEnvironment(Scene&) {
  Canvas* canvas = MakeCanvas("WarhouseCanvas");
  Transform* root = canvas->transform();
  MakeText("Title", root, "WAREHOUSE TRAINING", 56);
  MakeButton("Back", root, "BACK TO MENU", [] { SceneManager::LoadScene(kMainMenuScene); });
}

}  // namespace content
