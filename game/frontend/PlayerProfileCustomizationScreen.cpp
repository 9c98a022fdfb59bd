/*
 * Edits the player's avatar, country and name, with PlayerPrefs as the store. Avatar and country
 * are saved on the click itself, while the name is saved only by BtnOnDoneClick, after cleaning.
 * One index serves as flagHolder slot, menu flag sprite, country name and stored ID, so those
 * lists must keep the same order. Disabling the screen puts the stored name back on the tag and
 * has the menu update its avatar icon.
 */
#include "game/frontend/PlayerProfileCustomizationScreen.h"

#include <algorithm>

#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Text.h"
#include "game/frontend/MainMenuHandler.h"
#include "game/frontend/PlayerName.h"
#include "game/frontend/SoundManagerScript.h"
#include "game/profile/PrefsKeys.h"

#include "game/frontend/ChildAt.h"

using namespace engine;
namespace k = prefs_keys;

namespace {
using frontend::ChildAt;
// Looked up anew on each call because the pointer reaches into the menu's own vector; null when
// there is no menu.
const std::vector<Sprite>* Flags() {
  MainMenuHandler* menu = MainMenuHandler::instance.get();
  return menu ? &menu->flagsSprites : nullptr;
}
}  // namespace

void PlayerProfileCustomizationScreen::DeclareOperations(
    OperationBuilder<PlayerProfileCustomizationScreen>& ops) {
  ops.Add("SetPlayerAvatar", &PlayerProfileCustomizationScreen::SetPlayerAvatar);
  ops.Add("BtnOnSelectCountry", &PlayerProfileCustomizationScreen::BtnOnSelectCountry);
  ops.Add("BtnOnDoneClick", &PlayerProfileCustomizationScreen::BtnOnDoneClick);
  ops.Add("OnBtnPlayerIconSureClick", &PlayerProfileCustomizationScreen::OnBtnPlayerIconSureClick);
  ops.Add("UpdateTextLength", &PlayerProfileCustomizationScreen::UpdateTextLength);
}

// In each holder, child 0 is the selection mark, child 1 the flag image and child 2 the country
// name. A slot without a matching sprite or name keeps what the scene gave it.
void PlayerProfileCustomizationScreen::Awake() {
  const auto* flags = Flags();
  for (std::size_t i = 0; i < flagHolder.size(); ++i) {
    GameObject* holder = flagHolder[i].get();
    if (GameObject* image = ChildAt(holder, 1); image && flags && i < flags->size())
      if (auto* img = image->GetComponent<Image>()) img->sprite = (*flags)[i];
    if (GameObject* name = ChildAt(holder, 2); name && i < countryNames.size())
      if (auto* text = name->GetComponent<Text>()) text->text = countryNames[i];
  }
  if (InputField* field = playerNameIF.get()) field->characterLimit = player_name::kMaxCharacters;
}

void PlayerProfileCustomizationScreen::OnEnable() {
  if (InputField* field = playerNameIF.get(); field && PlayerNameTag)
    field->SetTextWithoutNotify(PlayerNameTag->text);
  selectedAvatarID = PlayerPrefs::GetInt(k::playerIconID);
  if (Image* icon = pPlayerIcon.get();
      icon && selectedAvatarID >= 0 && selectedAvatarID < static_cast<int>(playerIcon.size()))
    icon->sprite = playerIcon[static_cast<std::size_t>(selectedAvatarID)];
  const int flag = PlayerPrefs::GetInt(k::SelectedFlagID);
  for (std::size_t i = 0; i < flagHolder.size(); ++i)
    if (GameObject* mark = ChildAt(flagHolder[i].get(), 0))
      mark->SetActive(static_cast<int>(i) == flag);
  const auto* flags = Flags();
  if (Image* shown = pSelectedFlag.get()) {
    // Without a valid stored flag the image is hidden, so it does not show a sprite that stands
    // for no choice.
    const bool any = flag >= 0 && flags && flag < static_cast<int>(flags->size());
    shown->gameObject()->SetActive(any);
    if (any) shown->sprite = (*flags)[static_cast<std::size_t>(flag)];
  }
}

void PlayerProfileCustomizationScreen::OnDisable() {
  // The menu shows the name as stored: an edit left without Done is not the player's name.
  if (Text* tag = PlayerNameTag.get()) tag->text = PlayerPrefs::GetString(k::PlayerName);
  OnBtnPlayerIconSureClick();
}

void PlayerProfileCustomizationScreen::SetPlayerAvatar(int type) {
  if (auto* sound = SoundManagerScript::Instance.get()) sound->TriggerBtnSFX(0);
  if (playerIcon.empty()) return;
  // The stepper stops at both ends of the avatar list.
  const int last = static_cast<int>(playerIcon.size()) - 1;
  // Type 0 steps back, any other value forward: with four avatars, a step forward from 3 stays at
  // 3. The clamp also pulls a stored ID from outside the list back into range, which keeps the
  // index below valid.
  selectedAvatarID = std::clamp(selectedAvatarID + (type == 0 ? -1 : 1), 0, last);
  if (Image* icon = pPlayerIcon.get())
    icon->sprite = playerIcon[static_cast<std::size_t>(selectedAvatarID)];
  PlayerPrefs::SetInt(k::playerIconID, selectedAvatarID);
}

void PlayerProfileCustomizationScreen::BtnOnSelectCountry(int id) {
  const auto* flags = Flags();
  // Refused before any mark changes, so a bad ID leaves the current country as it was.
  if (id < 0 || id >= static_cast<int>(flagHolder.size())) {
    Log::Warning("profile: no country ", id);
    return;
  }
  for (std::size_t i = 0; i < flagHolder.size(); ++i)
    if (GameObject* mark = ChildAt(flagHolder[i].get(), 0))
      mark->SetActive(static_cast<int>(i) == id);
  PlayerPrefs::SetInt(k::SelectedFlagID, id);
  if (Image* shown = pSelectedFlag.get()) {
    shown->gameObject()->SetActive(true);
    if (flags && id < static_cast<int>(flags->size()))
      shown->sprite = (*flags)[static_cast<std::size_t>(id)];
  }
  ShowWarning(false);
}

void PlayerProfileCustomizationScreen::BtnOnDoneClick() {
  // Without a chosen country nothing is saved and the screen stays open.
  if (PlayerPrefs::GetInt(k::SelectedFlagID) < 0) return;
  InputField* field = playerNameIF.get();
  const std::string name = player_name::Clean(field ? field->GetText() : "");
  if (name.empty()) {
    ShowWarning(true, kEmptyNameWarning);
    return;
  }
  // The name has to be stored before the deactivation below, because OnDisable copies the stored
  // name to the tag.
  PlayerPrefs::SetString(k::PlayerName, name);
  if (field) field->SetTextWithoutNotify(name);
  ShowWarning(false);
  gameObject()->SetActive(false);
}

void PlayerProfileCustomizationScreen::OnBtnPlayerIconSureClick() {
  if (MainMenuHandler* menu = MainMenuHandler::instance.get()) menu->SetPlayerMIcon();
}

void PlayerProfileCustomizationScreen::UpdateTextLength() {
  ShowWarning(false);
}

// The text is replaced only when the warning is switched on; hiding it ignores the argument.
void PlayerProfileCustomizationScreen::ShowWarning(bool on, const std::string& text) {
  Text* warning = warningTM.get();
  if (!warning) return;
  if (on) warning->text = text;
  warning->gameObject()->SetActive(on);
}
