/*
 * Rebuilds the level row each time the screen is enabled: OnEnable locks and wires the buttons,
 * then ResetLevel opens those up to the stored progress. Clicking a level records it in
 * currentMission and in the data holder and reveals the play button. SelectButton settles which
 * level to play, then either opens the lobby or writes the solo story settings to the holder and
 * launches, through the loading screen if there is one.
 */
#include "game/story/MM_LS.h"

#include <cstdio>

#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "game/frontend/LoadingScreen.h"
#include "game/frontend/MainMenuHandler.h"
#include "game/frontend/SoundManagerScript.h"
#include "game/profile/MMDataPersistenceHolderScript.h"
#include "game/profile/PrefsKeys.h"

using namespace engine;
namespace k = prefs_keys;

namespace {

GameObject* Child(Button* button, int index) {
  // Gives null for a missing button or too few children; Icon and SetShown accept that, so callers
  // need no test of their own.
  if (!button || button->transform()->childCount() <= index) return nullptr;
  return button->transform()->GetChild(index)->gameObject();
}

Image* Icon(Button* button) {
  GameObject* icon = Child(button, 2);
  return icon ? icon->GetComponent<Image>() : nullptr;
}

void Face(Button* button, const Sprite& sprite) {
  if (auto* image = button ? button->GetComponent<Image>() : nullptr) image->sprite = sprite;
}

void SetShown(GameObject* go, bool on) {
  if (go) go->SetActive(on);
}

}  // namespace

void MM_LS::DeclareOperations(OperationBuilder<MM_LS>& ops) {
  ops.Add("OnMissionClick", &MM_LS::OnMissionClick);
  ops.Add("SelectButton", &MM_LS::SelectButton);
  ops.Add("ResetLevel", &MM_LS::ResetLevel);
  ops.Add("SetLevelsForothers", &MM_LS::SetLevelsForothers);
}

void MM_LS::OnEnable() {
  // The listeners hold this reference and test it before use, since a button may outlive the
  // screen.
  Ref<MM_LS> self(this);
  for (std::size_t i = 0; i < LevelContainer.size(); ++i) {
    Button* button = LevelContainer[i].get();
    if (!button) continue;
    if (GameObject* label = Child(button, 0))
      if (auto* text = label->GetComponent<Text>()) {
        char number[16];
        // Slots count from 0 and labels from 1, padded to two digits: slot 0 reads 01, slot 9
        // reads 10.
        std::snprintf(number, sizeof number, "%02d", static_cast<int>(i) + 1);
        text->text = std::string("LV. \n") + number;
      }
    if (Image* icon = Icon(button)) {
      icon->sprite = locked;
      icon->gameObject()->SetActive(true);
    }
    SetShown(Child(button, 1), false);
    button->interactable = false;
    // OnEnable runs at each opening, so without this the listeners would pile up and one click
    // would be handled several times.
    button->onClick.RemoveAllListeners();
    const int index = static_cast<int>(i);
    button->onClick.AddListener([self, index] {
      if (self) self->OnMissionClick(index);
    });
  }
  // Has to follow the loop: the loop locks the whole row, and ResetLevel only unlocks.
  ResetLevel();
  SetLevelsForothers();
}

void MM_LS::ResetLevel() {
  SetShown(SelectBTN.get(), false);
  const int progress = PlayerPrefs::GetInt(k::storymode);
  // Clamped to the last button. With 10 buttons and a progress of 12, last is 9: all ten show as
  // cleared and none as current, since i never reaches 12. An empty row gives -1 and the loop does
  // not run.
  const int last = std::min(progress, static_cast<int>(LevelContainer.size()) - 1);
  for (int i = 0; i <= last; ++i) {
    Button* button = LevelContainer[static_cast<std::size_t>(i)].get();
    if (!button) continue;
    SetShown(Child(button, 1), false);
    button->interactable = true;
    Face(button, lvl_locked);
    Image* icon = Icon(button);
    if (i == progress) {
      SnapTo(button->transform());
      SetShown(Child(button, 1), true);
      if (icon) icon->gameObject()->SetActive(false);
      Face(button, lvl_new);
    } else {
      if (icon) {
        icon->gameObject()->SetActive(true);
        icon->sprite = cleared;
      }
      Face(button, lvl_cleared);
    }
  }
}

void MM_LS::SnapTo(Transform* button) {
  ScrollRect* scroll = levelscrollRect.get();
  RectTransform* content = scroll ? scroll->content.get() : nullptr;
  auto* rect = button ? button->GetComponent<RectTransform>() : nullptr;
  if (!content || !rect) return;
  // Both in the scroll view's space: the content at its anchored position, the button at its
  // own within the content.
  const float contentX = content->anchoredPosition.x;
  const float buttonX = contentX + rect->anchoredPosition.x;
  // contentX cancels out, leaving snap_X minus the button's own position: with 515 and a button at
  // 800 the content goes to -285, however far it was scrolled before.
  content->anchoredPosition = Vector2(contentX - buttonX + snap_X, content->anchoredPosition.y);
}

void MM_LS::OnMissionClick(int index) {
  // Comes first because it hides the play button, which is shown again below. It also scrolls back
  // to the current level if that has a button.
  ResetLevel();
  if (auto* sound = SoundManagerScript::Instance.get()) sound->TriggerBtnSFX(0);
  if (auto* holder = MMDataPersistenceHolderScript::Instance.get()) holder->selectedMission = index;
  SetShown(SelectBTN.get(), true);
  currentMission = index;
  // An index without an entry in Levels leaves the description as it was.
  if (Text* text = LevelDescription.get();
      text && index >= 0 && index < static_cast<int>(Levels.size()))
    text->text = Levels[static_cast<std::size_t>(index)].LevelDiscription;
}

void MM_LS::SelectButton() {
  Log::Info("Current level:", PlayerPrefs::GetInt(k::storymode));
  int level = currentMission;
  // While firstTime is 0 the clicked level is set aside and the stored progress decides what is
  // played.
  if (PlayerPrefs::GetInt(k::firstTime) == 0) {
    if (PlayerPrefs::GetInt(k::firstTimeEvent) == 0) PlayerPrefs::SetInt(k::firstTimeEvent, 10);
    level = PlayerPrefs::GetInt(k::storymode);
    currentMission = level;
  }
  // Levels count from 0, so this value is one past the last of them; it leads to the lobby and
  // leaves the holder's settings untouched.
  if (level == story::kStoryLevelCount) {
    Log::Info("Call deathmatch Function");
    if (auto* menu = MainMenuHandler::instance.get())
      menu->TriggerScreenByID(MainMenuHandler::kLobby);
    return;
  }
  auto* holder = MMDataPersistenceHolderScript::Instance.get();
  if (holder) {
    holder->selectedEpisode = 0;
    holder->selectedMode = game::kModeSolo;
    // The gameplay scene plays the holder's mission: the level decided here, so the level
    // played is the one the screen announced.
    holder->selectedMission = level;
    holder->isStoryMode = true;
  }
  Log::Info("Episode", 0);
  // Captures nothing and looks the menu up when it runs, so it can be handed to the loading screen
  // without depending on this object.
  auto launch = [] {
    if (auto* menu = MainMenuHandler::instance.get()) menu->TriggerSoloGP(true);
  };
  if (auto* loading = LoadingScreen::instance.get()) {
    loading->ShowLoading(launch);
  } else {
    launch();
  }
}

void MM_LS::SetLevelsForothers() {
  if (auto* holder = MMDataPersistenceHolderScript::Instance.get()) holder->Levels = Levels;
}

void MM_LS::ShowTextbyTyping(const std::string& text) {
  StartCoroutine(Typing(text));
}

// Works on its own copy of the text, and tests the label again before each letter because it may
// have gone during a wait.
Routine MM_LS::Typing(std::string text) {
  if (!LevelDescription) co_return;
  LevelDescription->text.clear();
  for (char c : text) {
    if (!LevelDescription) co_return;
    LevelDescription->text += c;
    co_await NextFrame{};
    co_await WaitForSeconds{0.01f};
  }
}
