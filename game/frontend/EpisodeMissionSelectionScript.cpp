/*
 * Builds a paged grid of mission buttons whenever it is enabled and tears it down when disabled.
 * The progress read from the store decides which buttons are locked, which page shows first and
 * which mission is preselected in the data holder. The lists of buttons, number labels and
 * highlighters share one index, which is one below the number on the button.
 */
#include "game/frontend/EpisodeMissionSelectionScript.h"

#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/profile/MMDataPersistenceHolderScript.h"
#include "game/profile/PrefsKeys.h"

#include "game/frontend/ChildAt.h"

using namespace engine;

namespace {
using frontend::ChildAt;
}  // namespace

void EpisodeMissionSelectionScript::DeclareOperations(
    OperationBuilder<EpisodeMissionSelectionScript>& ops) {
  ops.Add("BtnOnNextScreenClick", &EpisodeMissionSelectionScript::BtnOnNextScreenClick);
  ops.Add("BtnOnPreviousScreenClick", &EpisodeMissionSelectionScript::BtnOnPreviousScreenClick);
  ops.Add("BtnOnLevelClick", &EpisodeMissionSelectionScript::BtnOnLevelClick);
  ops.Add("SetHighLighter", &EpisodeMissionSelectionScript::SetHighLighter);
}

void EpisodeMissionSelectionScript::OnEnable() {
  auto* holder = MMDataPersistenceHolderScript::Instance.get();
  // In other modes prefixTag keeps the value it already has, and progress is read under that key.
  if (holder && holder->selectedMode == game::kModeEnvironmentGrid)
    prefixTag = prefs_keys::LevelCountEnv(holder->selectedEpisode);
  const int p = PlayerPrefs::GetInt(prefixTag);
  if (holder) holder->selectedMission = p;
  const int episode = holder ? holder->selectedEpisode : 0;

  for (int page = 0; page < screenCount; ++page) {
    GameObject* s = screenPrefab ? Instantiate(screenPrefab, screenParentObj.get()) : nullptr;
    if (!s) {
      Log::Error("mission grid: no page template");
      return;
    }
    s->name = "Screen_" + std::to_string(page + 1);
    screen.emplace_back(s);
    for (Transform* child : s->transform()->children()) {
      auto* button = child->gameObject()->GetComponent<Button>();
      if (!button) continue;
      // The count runs on across pages and skips children without a Button, so n stays one above
      // the button's index in the lists.
      const int n = ++totalCount;
      btnLevels.emplace_back(button);
      // Parts are found by their place in the template: 0 is the highlighter, 1 the number, 2 the
      // caption and 5 the lock, so reordering the children breaks the grid. A missing part still
      // adds an empty entry, which keeps the lists aligned.
      GameObject* count = ChildAt(child->gameObject(), 1);
      LevelTextCount.emplace_back(count ? count->GetComponent<Text>() : nullptr);
      levelHighLighter.emplace_back(ChildAt(child->gameObject(), 0));
      // Buttons past the limit are hidden but stay in the lists, so the numbering does not shift.
      if (n > levelLimit) child->gameObject()->SetActive(false);
      // With p at 3, buttons 1 to 4 are open and 5 onwards are locked; with no progress only
      // button 1 is open.
      const bool locked = p + 1 < n;
      button->interactable = !locked;
      if (GameObject* lock = ChildAt(child->gameObject(), 5)) lock->SetActive(locked);
      child->gameObject()->name = std::to_string(n);
      if (Text* t = LevelTextCount.back().get()) t->text = std::to_string(n);
      if (GameObject* caption = ChildAt(child->gameObject(), 2))
        if (auto* text = caption->GetComponent<Text>())
          text->text = "MISSION " + std::to_string(episode + 1) + "-" + std::to_string(n);
    }
    s->SetActive(false);
  }
  // Past the last page there is no page of its own: the last one shows.
  int page = multiplier > 0 ? p / multiplier : 0;
  // With a multiplier of 10, a p of 25 gives page 2; if there are only two pages, that is brought
  // back to 1.
  if (page >= screenCount) page = screenCount - 1;
  ShowPage(page);
  SetHighLighter(p);
  SetPagingButton(0, page > 0);
  SetPagingButton(1, page < screenCount - 1);
}

// OnEnable appends to these lists and counts on from totalCount, so both must be emptied here or
// the next opening would add a second grid with higher numbers.
void EpisodeMissionSelectionScript::OnDisable() {
  for (auto& s : screen)
    if (GameObject* go = s.get()) Destroy(go);
  screen.clear();
  btnLevels.clear();
  LevelTextCount.clear();
  levelHighLighter.clear();
  totalCount = 0;
}

void EpisodeMissionSelectionScript::ShowPage(int page) {
  for (std::size_t i = 0; i < screen.size(); ++i)
    if (GameObject* s = screen[i].get()) s->SetActive(static_cast<int>(i) == page);
  countScreenIndex = page;
}

// Button 0 leads back and button 1 forward; a missing one is skipped.
void EpisodeMissionSelectionScript::SetPagingButton(int which, bool clickable) {
  if (which < static_cast<int>(screenBtns.size()))
    if (Button* b = screenBtns[static_cast<std::size_t>(which)].get()) b->interactable = clickable;
}

void EpisodeMissionSelectionScript::BtnOnNextScreenClick() {
  if (countScreenIndex + 1 >= screenCount) return;
  // After a step forward there is always a page behind, so the back button is switched on whatever
  // its state was.
  SetPagingButton(0, true);
  ShowPage(countScreenIndex + 1);
  if (countScreenIndex == screenCount - 1) SetPagingButton(1, false);
}

void EpisodeMissionSelectionScript::BtnOnPreviousScreenClick() {
  if (countScreenIndex <= 0) return;
  SetPagingButton(1, true);
  ShowPage(countScreenIndex - 1);
  if (countScreenIndex == 0) SetPagingButton(0, false);
}

// levelCount is an index from 0, so 3 lights the button numbered 4; an index outside the list
// leaves every highlighter off.
void EpisodeMissionSelectionScript::SetHighLighter(int levelCount) {
  for (std::size_t i = 0; i < levelHighLighter.size(); ++i)
    if (GameObject* h = levelHighLighter[i].get()) h->SetActive(static_cast<int>(i) == levelCount);
}

// levelID counts from 0, like the progress OnEnable puts in selectedMission, and replaces that
// preselection.
void EpisodeMissionSelectionScript::BtnOnLevelClick(int levelID) {
  if (auto* holder = MMDataPersistenceHolderScript::Instance.get())
    holder->selectedMission = levelID;
  SetHighLighter(levelID);
}
