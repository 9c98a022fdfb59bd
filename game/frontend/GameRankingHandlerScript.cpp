/*
 * Clones the row template under the content once at start, named Rank_0 to Rank_99 for a count of
 * 100, then sets the scroll position.
 */
#include "game/frontend/GameRankingHandlerScript.h"

#include "engine/ui/ScrollRect.h"

using namespace engine;

void GameRankingHandlerScript::Start() {
  Transform* parent = content.get();
  if (!rowTemplate || !parent) {
    Log::Warning("ranking list '", gameObject()->name, "': no row template or content");
    return;
  }
  for (int i = 0; i < count; ++i)
    if (GameObject* row = Instantiate(rowTemplate, parent)) row->name = "Rank_" + std::to_string(i);
  if (ScrollRect* scroll = scrollRect.get()) scroll->SetVertical(1.0f);
}
