/*
 * Writes the unlock flags that stored progress has earned, shows them on the buttons and locks,
 * and hands a chosen episode on. Each time the screen is enabled the flags are brought up to date
 * first and then read back for display. A click records the episode in the shared selection
 * holder, then swaps this screen for the mission selection.
 */
#include "game/frontend/EpisodeSelectionHandlerScript.h"

#include "engine/ui/Button.h"
#include "game/frontend/SoundManagerScript.h"
#include "game/profile/MMDataPersistenceHolderScript.h"
#include "game/profile/PrefsKeys.h"

using namespace engine;
namespace k = prefs_keys;

void EpisodeSelectionHandlerScript::DeclareOperations(
    OperationBuilder<EpisodeSelectionHandlerScript>& ops) {
  ops.Add("OnEpisodeClick", &EpisodeSelectionHandlerScript::OnEpisodeClick);
  ops.Add("UpdateEpisodeState", &EpisodeSelectionHandlerScript::UpdateEpisodeState);
}

// With Episode(2) at 7 the loop sets IsEpisode(3) to 1; at 6 it writes nothing. Flags are set here
// but not cleared.
void EpisodeSelectionHandlerScript::OnEnable() {
  // Also for the last episode: its "next" flag is written though no episode reads it.
  for (int e = 0; e < kEpisodes; ++e)
    if (PlayerPrefs::GetInt(k::Episode(e)) >= kMissionsToUnlockNext)
      PlayerPrefs::SetInt(k::IsEpisode(e + 1), 1);
  // Runs after the loop, so an episode unlocked just now already shows as open.
  UpdateEpisodeState();
  if (auto* holder = MMDataPersistenceHolderScript::Instance.get())
    Highlight(holder->selectedEpisode);
}

void EpisodeSelectionHandlerScript::UpdateEpisodeState() {
  for (int e = 0; e < kEpisodes; ++e) {
    const bool open = PlayerPrefs::GetInt(k::IsEpisode(e)) != 0;
    if (e < static_cast<int>(btnEpisode.size()))
      if (Button* b = btnEpisode[static_cast<std::size_t>(e)].get()) b->interactable = open;
    if (e < static_cast<int>(locks.size()))
      if (GameObject* lock = locks[static_cast<std::size_t>(e)].get()) lock->SetActive(!open);
  }
}

void EpisodeSelectionHandlerScript::Highlight(int episode) {
  for (int e = 0; e < static_cast<int>(highlighters.size()); ++e)
    if (GameObject* h = highlighters[static_cast<std::size_t>(e)].get()) h->SetActive(e == episode);
}

void EpisodeSelectionHandlerScript::OnEpisodeClick(int episodeID) {
  if (episodeID < 0 || episodeID >= kEpisodes) {
    Log::Warning("episodes: no episode ", episodeID);
    return;
  }
  // Stored before the mission list is switched on, so code run by its enabling finds the new
  // choice.
  if (auto* holder = MMDataPersistenceHolderScript::Instance.get())
    holder->selectedEpisode = episodeID;
  Highlight(episodeID);
  // Shown afresh, so a list already up shows the new episode's progress.
  if (GameObject* missions = missionSelection.get()) {
    missions->SetActive(false);
    missions->SetActive(true);
  }
  gameObject()->SetActive(false);
  if (auto* sound = SoundManagerScript::Instance.get()) sound->TriggerBtnSFX(0);
}
