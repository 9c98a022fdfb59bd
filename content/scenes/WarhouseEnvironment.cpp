// The training warehouse: the equipped weapon on its stand in a bare hall, and a way back to
// the menu.
#include "content/Builders.h"
#include "content/Content.h"
#include "content/scenes/Armory.h"
#include "game/profile/PrefsKeys.h"

using namespace engine;

namespace content {

void BuildWarhouseEnvironment(Scene&) {
  MakeFloor("Floor", {0, 0, 0}, 20, 20);
  MakeWall("WallNorth", {-10, 0, 10}, {10, 0, 10}, 4, 0.4f);
  MakeWall("WallWest", {-10, 0, -10}, {-10, 0, 10}, 4, 0.4f);
  MakeWall("WallEast", {10, 0, -10}, {10, 0, 10}, 4, 0.4f);
  const Vector3 standAt{0, 1, 0};
  BuildWeaponStand("WeaponStand", PlayerPrefs::GetInt(prefs_keys::PrimaryWeaponID), standAt);
  BuildStandCamera(standAt);
  Canvas* canvas = MakeCanvas("WarhouseCanvas");
  Transform* root = canvas->transform();
  MakeText("Title", root, "WAREHOUSE TRAINING", 56);
  MakeButton("Back", root, "BACK TO MENU", [] { SceneManager::LoadScene(kMainMenuScene); });
}

}  // namespace content
