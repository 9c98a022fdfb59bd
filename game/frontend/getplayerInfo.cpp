/*
 * Reads the stored player name once, in Start, so a later change is not picked up.
 */
#include "game/frontend/getplayerInfo.h"

#include "engine/ui/Text.h"
#include "game/profile/PrefsKeys.h"

void getplayerInfo::Start() {
  const std::string name = engine::PlayerPrefs::GetString(prefs_keys::PlayerName);
  for (auto& t : Name)
    if (engine::Text* text = t.get()) text->text = name;
}
