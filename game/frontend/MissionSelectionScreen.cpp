/*
 * Paints the mission buttons from the episode's stored progress and turns a click into a gameplay
 * launch. Whenever the screen is enabled, the buttons are first reset to locked, then those up to
 * the progress index are opened and the one at that index is marked new. The chosen index travels
 * through the holder: OnEnable puts a default there, OnMissionClick replaces it, and SelectButton
 * adds the mode before handing over to the menu.
 */
#include "game/frontend/MissionSelectionScreen.h"

#include <cstdio>

#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "game/frontend/MainMenuHandler.h"
#include "game/frontend/SoundManagerScript.h"
#include "game/profile/MMDataPersistenceHolderScript.h"
#include "game/profile/PrefsKeys.h"

#include "game/frontend/ChildAt.h"

using namespace engine;

namespace {
using frontend::ChildAt;
void SetSprite(GameObject* go, const Sprite& sprite) {
  if (auto* image = go ? go->GetComponent<Image>() : nullptr) image->sprite = sprite;
}
void SetClickable(GameObject* go, bool on) {
  if (auto* button = go ? go->GetComponent<Button>() : nullptr) button->interactable = on;
}
}  // namespace

void MissionSelectionScreen::DeclareOperations(OperationBuilder<MissionSelectionScreen>& ops) {
  ops.Add("OnMissionClick", &MissionSelectionScreen::OnMissionClick);
  ops.Add("SelectButton", &MissionSelectionScreen::SelectButton);
}

// Without a holder this reads the progress of episode 0. The result is both a count and an index:
// 2 means missions 0 and 1 are cleared and mission 2 is next.
int MissionSelectionScreen::Progress() {
  // The episode chosen on the episode screen: each episode keeps its own progress.
  const auto* holder = MMDataPersistenceHolderScript::Instance.get();
  return PlayerPrefs::GetInt(prefs_keys::Episode(holder ? holder->selectedEpisode : 0));
}

void MissionSelectionScreen::OnEnable() {
  Ref<MissionSelectionScreen> self(this);
  for (int k = 0; k < Count(); ++k) {
    GameObject* b = LevelContainer[static_cast<std::size_t>(k)].get();
    if (!b) continue;
    char caption[16];
    std::snprintf(caption, sizeof caption, "LV. \n%02d", k + 1);
    if (GameObject* c = ChildAt(b, 0))
      if (auto* text = c->GetComponent<Text>()) text->text = caption;
    if (GameObject* status = ChildAt(b, 2)) {
      SetSprite(status, locked);
      status->SetActive(true);
    }
    if (GameObject* marker = ChildAt(b, 1)) marker->SetActive(false);
    SetClickable(b, false);
    if (auto* button = b->GetComponent<Button>()) {
      // OnEnable runs at every showing; without this removal the listeners would pile up and one
      // click would launch the mission several times.
      button->onClick.RemoveAllListeners();
      button->onClick.AddListener([self, k] {
        if (self) self->OnMissionClick(k);
      });
    }
  }
  if (GameObject* select = SelectBTN.get()) select->SetActive(false);
  const int p = Progress();
  // With five buttons and progress 2, buttons 0 and 1 turn cleared, 2 turns new, and 3 and 4 keep
  // the locked look. Progress of 5 or more clears them all, and SelectBTN stays hidden.
  for (int k = 0; k <= p && k < Count(); ++k) {
    GameObject* b = LevelContainer[static_cast<std::size_t>(k)].get();
    if (!b) continue;
    if (GameObject* marker = ChildAt(b, 1)) marker->SetActive(false);
    SetClickable(b, true);
    SetSprite(b, lvl_locked);
    if (k == p) {
      if (auto* rect = b->GetComponent<RectTransform>()) SnapTo(rect);
      MarkNew(k);
    } else if (GameObject* status = ChildAt(b, 2)) {
      SetSprite(status, cleared);
      SetSprite(b, lvl_cleared);
    }
  }
  // The mission marked new is the one Play starts until another is chosen; with every mission
  // cleared that is the last one.
  currentMission = p < Count() ? p : Count() - 1;
  // An empty list gives -1 here, which must not reach the holder.
  if (auto* holder = MMDataPersistenceHolderScript::Instance.get(); holder && currentMission >= 0)
    holder->selectedMission = currentMission;
}

void MissionSelectionScreen::MarkNew(int k) {
  GameObject* b = LevelContainer[static_cast<std::size_t>(k)].get();
  if (GameObject* marker = ChildAt(b, 1)) marker->SetActive(true);
  if (GameObject* status = ChildAt(b, 2)) status->SetActive(false);
  SetSprite(b, lvl_new);
  if (GameObject* select = SelectBTN.get()) select->SetActive(true);
}

// Wipes the previous new mark by painting the open missions as cleared, so it has to run before
// MarkNew. The status image is switched on again because MarkNew hides it.
void MissionSelectionScreen::MarkOpenAsCleared() {
  const int p = Progress();
  for (int k = 0; k <= p && k < Count(); ++k) {
    GameObject* b = LevelContainer[static_cast<std::size_t>(k)].get();
    if (GameObject* marker = ChildAt(b, 1)) marker->SetActive(false);
    SetClickable(b, true);
    if (GameObject* status = ChildAt(b, 2)) {
      status->SetActive(true);
      SetSprite(status, cleared);
    }
    SetSprite(b, lvl_cleared);
  }
}

void MissionSelectionScreen::OnMissionClick(int missionCount) {
  MarkOpenAsCleared();
  if (auto* sound = SoundManagerScript::Instance.get()) sound->TriggerBtnSFX(0);
  if (missionCount < 0 || missionCount >= Count() ||
      !LevelContainer[static_cast<std::size_t>(missionCount)])
    missionCount = kFallbackMission;
  if (auto* holder = MMDataPersistenceHolderScript::Instance.get())
    holder->selectedMission = missionCount;
  // The fallback index 5 has a button only in a list of six or more, hence this second range test.
  if (missionCount < Count()) MarkNew(missionCount);
  currentMission = missionCount;
  SelectButton();
}

// Starts whatever mission the holder already carries, so selectedMission has to be set first; the
// mode must be in place before the menu launches.
void MissionSelectionScreen::SelectButton() {
  if (auto* holder = MMDataPersistenceHolderScript::Instance.get())
    holder->selectedMode = game::kModeSolo;
  if (MainMenuHandler* menu = MainMenuHandler::instance.get())
    menu->LaunchThroughLoading();
  else
    Log::Error("missions: no menu to start the mission from");
}

// A target at x 800 with snap_X 515 puts the content at -285, and 800 - 285 is 515 again.
void MissionSelectionScreen::SnapTo(RectTransform* target) {
  ScrollRect* scroll = levelscrollRect.get();
  RectTransform* content = scroll ? scroll->content.get() : nullptr;
  if (!content || !target) return;
  // Both positions in the list's own frame: the content moves so the target sits at snap_X.
  content->anchoredPosition.x = -target->anchoredPosition.x + snap_X;
}
