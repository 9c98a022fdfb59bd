/*
 * Lets the player pick an environment and a level, and loads the matching scene. Choosing an
 * environment redraws the tabs, stores the choice in the shared holder and, in solo mode, rebuilds
 * the locks of the level grid from that environment's progress. A level click then replaces the
 * stored mission, and TriggerGameplyaScene reads the stored environment to find the scene name.
 * The grid is one set of buttons shared by the environments, so it is closed completely before it
 * is opened for another.
 */
#include "game/frontend/LevelSelectionHandler.h"

#include <algorithm>

#include "engine/anim/Animator.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/GameConstants.h"
#include "game/profile/MMDataPersistenceHolderScript.h"

using namespace engine;

namespace {

// Gives null for an index outside the list as well as for an empty reference, so callers can walk
// lists of different lengths with one test.
template <class T>
T* At(const std::vector<Ref<T>>& list, int i) {
  return i >= 0 && i < static_cast<int>(list.size()) ? list[static_cast<std::size_t>(i)].get()
                                                     : nullptr;
}

const Sprite* SpriteAt(const std::vector<Sprite>& list, std::size_t i) {
  return i < list.size() ? &list[i] : nullptr;
}

}  // namespace

void LevelSelectionHandler::DeclareOperations(OperationBuilder<LevelSelectionHandler>& ops) {
  ops.Add("OnEnvClickByID", &LevelSelectionHandler::OnEnvClickByID);
  ops.Add("BtnOnLevelClick", &LevelSelectionHandler::BtnOnLevelClick);
  ops.Add("TriggerGameplyaScene", &LevelSelectionHandler::TriggerGameplyaScene);
  ops.Add("DisableObjAnimator", &LevelSelectionHandler::DisableObjAnimator);
}

// Each showing starts again on environment 0, whatever was chosen before. The animator is switched
// back on because DisableObjAnimator may have turned it off.
void LevelSelectionHandler::OnEnable() {
  OnEnvClickByID(0);
  ApplyEnvironmentStatus();
  if (auto* animator = GetComponent<Animator>()) animator->enabled = true;
}

// Locks the whole grid, so a mode that does not rebuild it finds the levels closed at the next
// showing.
void LevelSelectionHandler::OnDisable() {
  for (int i = 0; i < static_cast<int>(btnLevels.size()); ++i)
    if (Button* b = At(btnLevels, i)) b->interactable = false;
  for (const auto& lock : btnLocks)
    if (GameObject* l = lock.get()) l->SetActive(true);
}

void LevelSelectionHandler::ApplyEnvironmentStatus() {
  // One of the three keys above 15 is enough: Env_2 at 16 opens environments 4 to 7 together,
  // while 15 opens none.
  for (const char* key : {"Env_1", "Env_2", "Env_3"})
    if (PlayerPrefs::GetInt(key) > 15) {
      for (int e = 4; e <= 7; ++e)
        PlayerPrefs::SetInt("isEnv_" + std::to_string(e), 1);
      break;
    }
  for (int e = 0; e < static_cast<int>(btnEnv.size()); ++e) {
    const std::string key = e < static_cast<int>(soloEnvStatusTag.size())
                                ? soloEnvStatusTag[static_cast<std::size_t>(e)]
                                : std::string();
    // A tab without a key or with its flag at 0 is left as the scene set it up; this pass opens
    // tabs but does not lock them.
    if (key.empty() || PlayerPrefs::GetInt(key) == 0) continue;
    if (Button* b = At(btnEnv, e)) b->interactable = true;
    if (GameObject* lock = At(envLocks, e)) lock->SetActive(false);
  }
}

void LevelSelectionHandler::OnEnvClickByID(int env_ID) {
  for (const auto& h : envHighter)
    if (GameObject* go = h.get()) go->SetActive(false);
  for (const auto& check : EnvCheck)
    if (Image* image = check.get(); image && !checksSprites.empty())
      image->sprite = checksSprites[0];
  if (GameObject* h = At(envHighter, env_ID)) h->SetActive(true);
  if (Image* check = At(EnvCheck, env_ID))
    if (const Sprite* s = SpriteAt(checksSprites, 1)) check->sprite = *s;
  if (env_ID >= 0 && env_ID < static_cast<int>(envName.size()))
    for (const auto& t : levelDesText)
      if (Text* text = t.get()) text->text = envName[static_cast<std::size_t>(env_ID)];
  MMDataPersistenceHolderScript* holder = MMDataPersistenceHolderScript::Instance.get();
  if (holder) holder->selectedEpisode = env_ID;
  if (RectTransform* content = levelHolderContent.get()) content->anchoredPosition = {0, 0};
  // The environment is already stored and highlighted by now; other modes leave the level buttons
  // untouched.
  if (MMDataPersistenceHolderScript::SelectedModeOf(holder) != game::kModeSolo) return;

  for (int i = 0; i < static_cast<int>(btnLevels.size()); ++i)
    SetLevelOpen(i, false);
  const int p = env_ID >= 0 && env_ID < static_cast<int>(soloModeEnvTags.size())
                    ? PlayerPrefs::GetInt(soloModeEnvTags[static_cast<std::size_t>(env_ID)])
                    : 0;
  // Progress counts open levels from 1 while the buttons count from 0. Progress 5 opens levels 0
  // to 4 and makes 4 current; progress 50 is cut to 42 open levels, with 41 current.
  const int open = std::clamp(p, 0, kUsableLevels);
  for (int i = 0; i < open; ++i)
    SetLevelOpen(i, true);
  // Progress 0 has no current level (nothing is marked); past the last usable one the last
  // one stays current.
  ShowSelectedOnly(-1);
  if (p <= 0) return;
  const int current = std::min(p - 1, kUsableLevels - 1);
  ShowSelectedOnly(current);
  if (holder) holder->selectedMission = current;
}

void LevelSelectionHandler::SetLevelOpen(int level, bool open) {
  if (Button* b = At(btnLevels, level)) {
    b->interactable = open;
    if (auto* image = b->GetComponent<Image>())
      if (const Sprite* s = SpriteAt(btnLevelSprites, open ? 1 : 0)) image->sprite = *s;
  }
  if (GameObject* lock = At(btnLocks, level)) lock->SetActive(!open);
}

// Compares each mark with the given level, so -1 matches none and clears them all.
void LevelSelectionHandler::ShowSelectedOnly(int level) {
  for (int i = 0; i < static_cast<int>(isSelectedLevels.size()); ++i)
    if (GameObject* mark = At(isSelectedLevels, i)) mark->SetActive(i == level);
}

void LevelSelectionHandler::BtnOnLevelClick(int levelID) {
  if (auto* holder = MMDataPersistenceHolderScript::Instance.get())
    holder->selectedMission = levelID;
  ShowSelectedOnly(levelID);
}

void LevelSelectionHandler::TriggerGameplyaScene() {
  MMDataPersistenceHolderScript* holder = MMDataPersistenceHolderScript::Instance.get();
  if (!holder || holder->episodeSceneName.empty()) {
    Log::Error("level selection: no gameplay scene to start");
    return;
  }
  // A negative choice is raised to 0 before the cast, which would otherwise turn it into a huge
  // index. The test below looks at the original value again, so the fallback is still reported.
  std::size_t env = static_cast<std::size_t>(std::max(0, holder->selectedEpisode));
  if (holder->selectedEpisode < 0 || env >= holder->episodeSceneName.size()) {
    Log::Warning("level selection: no gameplay scene for environment ", holder->selectedEpisode,
                 "; the first one instead");
    env = 0;
  }
  if (GameObject* screen = loadingScreen.get()) screen->SetActive(true);
  std::shared_ptr<AsyncOperation> op = SceneManager::LoadSceneAsync(holder->episodeSceneName[env]);
  if (!op) {
    Log::Error("level selection: '", holder->episodeSceneName[env], "' could not be loaded");
    return;
  }
  StartCoroutine(FollowLoad(std::move(op)));
}

// The operation is taken by value, so the coroutine holds its own share of it for as long as the
// load is followed.
Routine LevelSelectionHandler::FollowLoad(std::shared_ptr<AsyncOperation> op) {
  while (!op->isDone) {
    // Dividing by 0.9 makes the bar full at a progress of 0.9; 0.45 fills half of it.
    if (Image* bar = loadingBar.get()) bar->fillAmount = op->progress / 0.9f;
    co_await NextFrame{};
  }
}

void LevelSelectionHandler::DisableObjAnimator() {
  if (auto* animator = GetComponent<Animator>()) animator->enabled = false;
}
