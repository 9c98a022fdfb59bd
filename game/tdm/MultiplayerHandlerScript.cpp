/*
 * Fills the two lobby teams with the player and randomly drawn bots, reveals them name by name and
 * loads the battleground. On the menu scene OnEnable resets the lobby state and builds both lists
 * before it starts one Reveal per side; whichever Reveal finishes second hides the banner and
 * starts the countdown. Hiding the banner is also what ends Searching. The start button and the
 * end of the countdown both arrive at StartGameplay, which uses the index SetEnv left in rEnv.
 */
#include "game/tdm/MultiplayerHandlerScript.h"

#include <algorithm>

#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/frontend/EnvSelectionScript.h"
#include "game/frontend/LoadingScreen.h"
#include "game/profile/MMDataPersistenceHolderScript.h"
#include "game/profile/PrefsKeys.h"

using namespace engine;

void MultiplayerHandlerScript::DeclareOperations(OperationBuilder<MultiplayerHandlerScript>& ops) {
  ops.Add("BtnStartOnClick", &MultiplayerHandlerScript::BtnStartOnClick);
  ops.Add("StartGameplay", &MultiplayerHandlerScript::StartGameplay);
  ops.Add("SetEnv", &MultiplayerHandlerScript::SetEnv);
}

// Draws again until it hits an index not yet in numbers, which ends because the list is shorter
// than the pool by then. With four pictures, the fifth call clears the list and each of the four
// can come up again. An empty pool gives -1, and OnEnable then leaves the slot's picture alone.
int MultiplayerHandlerScript::GenerateUniqueRandomNumber() {
  const int pool = static_cast<int>(RandomImages.size());
  if (pool == 0) return -1;
  // Used pictures are remembered while the menu lives; once every one has been shown the pool
  // starts over rather than drawing for ever.
  if (static_cast<int>(numbers.size()) >= pool) numbers.clear();
  for (;;) {
    const int n = Random::Range(0, pool);
    if (std::find(numbers.begin(), numbers.end(), n) != numbers.end()) continue;
    numbers.push_back(n);
    return n;
  }
}

PlayerInfo MultiplayerHandlerScript::DrawBot() const {
  if (BOTS.empty()) return PlayerInfo(0, "BOT");
  return BOTS[static_cast<std::size_t>(Random::Range(0, static_cast<int>(BOTS.size())))];
}

// Bots are drawn independently, so one bot can sit in both teams or twice in one.
void MultiplayerHandlerScript::FillTeams() {
  TeamBluePlayers.clear();
  TeamRedPlayers.clear();
  ownPlayerName = PlayerPrefs::GetString(prefs_keys::PlayerName);
  // These hold the last index, not the head count: with kTeamSize 5 they are 4, and the loops run
  // from 0 to 4 inclusive for five entries a side.
  playerInTeamA = playerInTeamB = tdm::kTeamSize - 1;
  for (int i = 0; i <= playerInTeamA; ++i)
    TeamBluePlayers.push_back(
        i == tdm::kPlayerRosterIndex ? PlayerInfo(tdm::kLobbyPlayerID, ownPlayerName) : DrawBot());
  for (int i = 0; i <= playerInTeamB; ++i)
    TeamRedPlayers.push_back(DrawBot());
}

void MultiplayerHandlerScript::OnEnable() {
  for (auto& slot : AssingingImages) {
    const int n = GenerateUniqueRandomNumber();
    if (Image* image = slot.get(); image && n >= 0)
      image->sprite = RandomImages[static_cast<std::size_t>(n)];
  }
  MMDataPersistenceHolderScript* holder = MMDataPersistenceHolderScript::Instance.get();
  Scene* active = SceneManager::GetActiveScene();
  if (active && active->name == kMenuScene) {
    // The lobby can open again without the menu being entered (Back, then Play): start from
    // empty lists and a fresh countdown each time.
    if (holder) {
      holder->TeamBlueNames.clear();
      holder->TeamRedNames.clear();
    }
    // Left true from an earlier opening, this would let the first Reveal to finish start the
    // countdown while the other side is still filling.
    isCompleteAssigning = false;
    countdownStarted_ = false;
    counter = countdownStart_;
    for (auto& row : teamBluePlayersName)
      if (row) row->gameObject()->SetActive(false);
    for (auto& row : teamRedPlayersName)
      if (row) row->gameObject()->SetActive(false);
    if (GameObject* banner = findingMatchObj.get()) banner->SetActive(true);
    FillTeams();
    StartCoroutine(Reveal(true));
    StartCoroutine(Reveal(false));
  } else if (GameObject* start = btnStart.get()) {
    start->SetActive(false);
  }
  if (holder) holder->selectedMode = game::kModeTeamDeathmatch;
  StartCoroutine(Searching());
  if (CanvasGroup* h = header.get()) h->alpha = 0.0f;
  SetEnv();
}

Routine MultiplayerHandlerScript::Reveal(bool blue) {
  const std::vector<PlayerInfo>& team = blue ? TeamBluePlayers : TeamRedPlayers;
  const auto& rows = blue ? teamBluePlayersName : teamRedPlayersName;
  for (std::size_t i = 0; i < team.size(); ++i) {
    co_await WaitForSecondsRealtime{kRevealSeconds};
    if (i < rows.size())
      if (Text* row = rows[i].get()) {
        row->text = team[i].playerName;
        row->gameObject()->SetActive(true);
      }
    // The name goes to the holder even when there is no row to show it in, so the match does not
    // depend on the lobby's layout.
    if (auto* holder = MMDataPersistenceHolderScript::Instance.get())
      (blue ? holder->TeamBlueNames : holder->TeamRedNames).push_back(team[i].playerName);
  }
  if (!isCompleteAssigning) {
    isCompleteAssigning = true;
    co_return;
  }
  if (GameObject* banner = findingMatchObj.get()) banner->SetActive(false);
  if (!countdownStarted_) {
    countdownStarted_ = true;
    StartCoroutine(CountDownRoutine());
  }
}

Routine MultiplayerHandlerScript::Searching() {
  for (;;) {
    for (const char* dots : {".", "..", "..."}) {
      if (Text* t = findingMatchText.get()) t->text = std::string("Finding Match") + dots;
      co_await WaitForSecondsRealtime{kRevealSeconds};
    }
    GameObject* banner = findingMatchObj.get();
    if (!banner || !banner->activeSelf()) co_return;
  }
}

bool MultiplayerHandlerScript::ShowCount() {
  Text* t = countDown.get();
  // Without its number the countdown does not advance; the start button still works.
  if (!t) return false;
  t->text = std::to_string(counter);
  --counter;
  return true;
}

// The steps live in ShowCount: clang 14 crashed splitting this routine with them inline.
Routine MultiplayerHandlerScript::CountDownRoutine() {
  co_await WaitForSeconds{1.0f};
  while (ShowCount()) {
    co_await WaitForSeconds{1.0f};
    // ShowCount has already lowered counter, so from 10 the numbers 10 down to 1 appear for a
    // second each, and the match starts about 11 s after this routine begins; 0 is never shown.
    if (counter <= 0) {
      StartGameplay();
      co_return;
    }
  }
}

void MultiplayerHandlerScript::SetEnv() {
  MMDataPersistenceHolderScript* holder = MMDataPersistenceHolderScript::Instance.get();
  if (!holder) {
    rEnv = 0;
    return;
  }
  int env = holder->selectedEpisode;
  // A negative episode is replaced by a random one, which is written back below so that a later
  // call keeps it. The max with 1 means an empty episode list gives 0.
  if (env < 0)
    env = Random::Range(0, std::max(1, static_cast<int>(holder->episodeSceneName.size())));
  rEnv = env;
  holder->selectedEpisode = env;
}

void MultiplayerHandlerScript::StartGameplay() {
  int env = rEnv;
  if (env < 0 || env >= static_cast<int>(sceneNames.size())) {
    // An episode index left from the campaign may lie past the battlegrounds.
    if (sceneNames.empty()) {
      Log::Error("lobby: no battleground scenes");
      return;
    }
    Log::Warning("lobby: no battleground ", env, "; playing battleground 0");
    env = 0;
  }
  // Captured by value in the callback, so the load does not need this component to exist when the
  // loading screen calls it.
  const std::string scene = sceneNames[static_cast<std::size_t>(env)];
  if (EnvSelectionScript* fee = envSelection.get()) fee->AmountTDMReduct();
  if (LoadingScreen* loading = LoadingScreen::instance.get()) {
    loading->ShowLoading([scene] { SceneManager::LoadScene(scene); });
  } else {
    SceneManager::LoadScene(scene);
  }
}
