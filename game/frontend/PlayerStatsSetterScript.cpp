/*
 * Writes one entry's values into the widgets of its row, skipping any widget that is not set;
 * medals and highlights stay untouched here and are switched by the caller.
 */
#include "game/frontend/PlayerStatsSetterScript.h"

#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

void PlayerStatsSetterScript::SetPlayerData(int rank, const std::string& name,
                                            const engine::Sprite& flag, int count) {
  if (engine::Text* t = playerIDText.get()) t->text = std::to_string(rank);
  if (engine::Text* t = playerNameText.get()) t->text = name;
  if (engine::Image* i = playerFlagImage.get()) i->sprite = flag;
  if (engine::Text* t = playerKillText.get()) t->text = std::to_string(count);
}
