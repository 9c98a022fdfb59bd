/*
 * Stores the picked flag, has the menu update its own, then hides this screen and goes to the
 * menu's home; a mark in the store makes Start hide the screen on later visits.
 */
#include "game/frontend/CountrySelectionScreenHandler.h"

#include "game/frontend/MainMenuHandler.h"
#include "game/profile/PrefsKeys.h"

using namespace engine;
namespace k = prefs_keys;

void CountrySelectionScreenHandler::DeclareOperations(
    OperationBuilder<CountrySelectionScreenHandler>& ops) {
  ops.Add("OnFlagClick", &CountrySelectionScreenHandler::OnFlagClick);
}

void CountrySelectionScreenHandler::Start() {
  // Once chosen, never again ("MMT" is the first choice's mark).
  if (PlayerPrefs::GetInt(k::MMT) != 0) gameObject()->SetActive(false);
}

void CountrySelectionScreenHandler::OnFlagClick(int flagID) {
  PlayerPrefs::SetInt(k::SelectedFlagID, flagID);
  // Without a menu the choice is still stored and the screen still closes.
  MainMenuHandler* menu = MainMenuHandler::instance.get();
  if (menu) menu->UpdatedMMPlayerFlag();
  gameObject()->SetActive(false);
  if (menu) menu->BtnHomeClick();
  // Only a 0 is replaced, so another value already stored under this key is kept.
  if (PlayerPrefs::GetInt(k::MMT) == 0) PlayerPrefs::SetInt(k::MMT, 1);
}
