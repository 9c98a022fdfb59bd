/*
 * Fetches player entries and turns them into two ranked lists of rows, one by kills and one by
 * headshots. BtnRefreshUserRanks clears the previous lists and asks the service; the answer fills
 * PlayerKillsRank, and SetUserFetchedDataInScroll starts one BuildList per list, which calls
 * AddRow in rank order. The player's own ranks travel through PlayerPrefs: AddRow stores them and
 * RefreshOwnRow reads them back. The kills list starts first because the headshots list copies its
 * entries and checks its row count.
 */
#include "game/frontend/RankSystemHandler.h"

#include <algorithm>

#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/frontend/MainMenuHandler.h"
#include "game/frontend/PlayerStatsSetterScript.h"
#include "game/profile/PrefsKeys.h"
#include "platform/leaderboard/LeaderboardService.h"

using namespace engine;
namespace k = prefs_keys;

namespace {
bool Offline() {
  return Application::internetReachability() == NetworkReachability::NotReachable;
}
void SetActive(const Ref<GameObject>& go, bool on) {
  if (GameObject* g = go.get()) g->SetActive(on);
}
// Returns an empty sprite when there is no menu or the flag is out of range. The negative test
// matters because -1 cast to std::size_t would become a huge index.
Sprite FlagSprite(int flag) {
  MainMenuHandler* menu = MainMenuHandler::instance.get();
  if (!menu || flag < 0 || flag >= static_cast<int>(menu->flagsSprites.size())) return {};
  return menu->flagsSprites[static_cast<std::size_t>(flag)];
}
}  // namespace

void RankSystemHandler::DeclareOperations(OperationBuilder<RankSystemHandler>& ops) {
  ops.Add("BtnRefreshUserRanks", &RankSystemHandler::BtnRefreshUserRanks);
  ops.Add("SetUserFetchedDataInScroll", &RankSystemHandler::SetUserFetchedDataInScroll);
  ops.Add("EnableBtnRefresh", &RankSystemHandler::EnableBtnRefresh);
  ops.Add("TriggerNetworkUnAvaiablePanel", &RankSystemHandler::TriggerNetworkUnAvaiablePanel);
}

void RankSystemHandler::Awake() {
  current = this;
  // Offline, nothing is fetched and no guard period starts, so the button is usable at once for
  // another try.
  if (Offline()) {
    NoConnection();
    if (Button* b = btnRefresh.get()) b->interactable = true;
    return;
  }
  BtnRefreshUserRanks();
}

// The message text is set at once, but the panel itself follows kUnavailableDelay (2 s) later,
// through UnavailableLater.
void RankSystemHandler::NoConnection() {
  if (Text* t = errorPanelText.get(); t && !errorMessages.empty()) t->text = errorMessages[0];
  StartCoroutine(UnavailableLater());
  Log::Info(kNoConnectionLog);
}

void RankSystemHandler::ClearRows(Transform* content) {
  if (!content) return;
  for (Transform* row : content->children())
    Destroy(row->gameObject());
}

void RankSystemHandler::BtnRefreshUserRanks() {
  // AddRow counts on from these values, so they must restart with each refresh: a count left at 60
  // would leave room for only 40 new rows.
  killLimit = 0;
  headshotLimit = 0;
  refreshBlockedUntil_ = Time::realtimeSinceStartup() + kRefreshGuard;
  if (Button* b = btnRefresh.get()) b->interactable = false;
  StartCoroutine(ReleaseRefreshLater());
  SetActive(killFlair, false);
  SetActive(headshotFlair, false);
  for (auto& badge : killRanks)
    SetActive(badge, false);
  for (auto& badge : headshotRanks)
    SetActive(badge, false);
  ClearRows(killsContent.get());
  ClearRows(headshotsContent.get());
  // The fetch callback appends to PlayerKillsRank, so entries kept from the last fetch would be
  // listed again.
  PlayerKillsRank.clear();
  PlayerHeadshotRank.clear();
  SetActive(killsHolder, false);
  SetActive(headshotsHolder, false);
  SetActive(killPlayerDataHolder, false);
  SetActive(headshotPlayerDataHolder, false);
  SetActive(networkUnAvailablePanel, false);
  SetActive(killsLoading, true);
  SetActive(headshotsLoading, true);
  leaderboard::LeaderboardService* service = leaderboard::LeaderboardService::Instance.get();
  if (Offline() || !service) {
    if (!service) Log::Warning("leaderboard: no leaderboard service in the scene");
    NoConnection();
    return;
  }
  Log::Info("Getting Data!");
  leaderboard::Entry own{
      leaderboard::LeaderboardService::kOwnPlayerID, PlayerPrefs::GetString(k::PlayerName),
      PlayerPrefs::GetInt(k::SelectedFlagID), PlayerPrefs::GetInt(k::PlayerKills),
      PlayerPrefs::GetInt(k::PlayerHeadshots)};
  // The answer may come after this component is gone, so the callbacks hold a Ref and test it
  // instead of capturing a bare this.
  Ref<RankSystemHandler> self(this);
  service->Fetch(
      own,
      [self](std::vector<leaderboard::Entry> entries) {
        RankSystemHandler* me = self.get();
        if (!me) return;
        for (auto& e : entries)
          me->PlayerKillsRank.emplace_back(e.playerID, e.playerName, e.playerFlagID, e.playerKills,
                                           e.playerHeadshots);
        me->SetUserFetchedDataInScroll();
      },
      [self](const std::string&) {
        if (self) self->NoConnection();
      });
}

Routine RankSystemHandler::UnavailableLater() {
  co_await WaitForSecondsRealtime{kUnavailableDelay};
  TriggerNetworkUnAvaiablePanel();
}

Routine RankSystemHandler::ReleaseRefreshLater() {
  co_await WaitForSecondsRealtime{kRefreshGuard};
  EnableBtnRefresh();
}

// Both ReleaseRefreshLater and a finished kills list call this. After a refresh at 10 s the guard
// ends at 15 s: an answer at 12 s returns early here, and the timer at 15 s enables the button.
// The added microsecond keeps rounding from turning away the timer, which falls due at that same
// moment.
void RankSystemHandler::EnableBtnRefresh() {
  // Not before the guard is over, whoever asks (a fast answer must not cut it short).
  if (Time::realtimeSinceStartup() + 1e-6 < refreshBlockedUntil_) return;
  if (Button* b = btnRefresh.get()) b->interactable = true;
}

void RankSystemHandler::TriggerNetworkUnAvaiablePanel() {
  SetActive(networkUnAvailablePanel, true);
  SetActive(killsHolder, false);
  SetActive(headshotsHolder, false);
}

void RankSystemHandler::SetUserFetchedDataInScroll() {
  StartCoroutine(BuildList(List::Kills));
  StartCoroutine(BuildList(List::Headshots));
}

Routine RankSystemHandler::BuildList(List list) {
  co_await WaitForSecondsRealtime{0.0f};
  const bool kills = list == List::Kills;
  SetActive(kills ? killsHolder : headshotsHolder, true);
  // The headshots list takes the same entries as the kills list.
  if (!kills) PlayerHeadshotRank = PlayerKillsRank;
  std::vector<PlayerRankInfo>& entries = kills ? PlayerKillsRank : PlayerHeadshotRank;
  // Highest count first, and equal counts keep their incoming order. Kills of 9, 12 and 9 become
  // 12, 9, 9 with ranks 1, 2 and 3, so a tie still gives two different ranks.
  std::stable_sort(
      entries.begin(), entries.end(), [kills](const PlayerRankInfo& a, const PlayerRankInfo& b) {
        return kills ? a.playerKills > b.playerKills : a.playerHeadshots > b.playerHeadshots;
      });
  for (std::size_t i = 0; i < entries.size(); ++i)
    AddRow(list, static_cast<int>(i) + 1, entries[i]);
  if (kills) EnableBtnRefresh();
  SetActive(kills ? killsLoading : headshotsLoading, false);
}

void RankSystemHandler::AddRow(List list, int rank, const PlayerRankInfo& entry) {
  const bool kills = list == List::Kills;
  int& rows = kills ? killLimit : headshotLimit;
  // The fetch sent the player's entry with this stored name and flag, and the same pair recognises
  // it here.
  const bool isPlayer = entry.playerName == PlayerPrefs::GetString(k::PlayerName) &&
                        entry.playerFlagID == PlayerPrefs::GetInt(k::SelectedFlagID);
  // The count is of rows already added, so 0 to 99 pass and the list ends at 100 rows; the next
  // entry finds 100 and adds none.
  if (rows > kRowLimit) {
    // Past the hundredth row the kills list still knows where the player stands.
    if (kills && isPlayer) PlayerPrefs::SetInt(k::PlayerKillRank, rank);
    RefreshOwnRow(list);
    return;
  }
  ++rows;
  Transform* content = (kills ? killsContent : headshotsContent).get();
  // Without a template or a content transform no row object is made, yet the count, the stored
  // rank and the player's own row are still updated.
  if (GameObject* row = rowTemplate && content ? Instantiate(rowTemplate, content) : nullptr) {
    row->name = "Rank_" + std::to_string(rank);
    if (auto* setter = row->GetComponent<PlayerStatsSetterScript>()) {
      setter->SetPlayerData(rank, entry.playerName, FlagSprite(entry.playerFlagID),
                            kills ? entry.playerKills : entry.playerHeadshots);
      // A new row starts with whatever medals the template shows, so all go off before the top
      // three get theirs; rank 2 lights index 1.
      for (auto& icon : setter->icons)
        SetActive(icon, false);
      if (rank >= 1 && rank <= 3) {
        const auto i = static_cast<std::size_t>(rank - 1);
        if (i < setter->icons.size()) SetActive(setter->icons[i], true);
        if (i < setter->flairs.size()) SetActive(setter->flairs[i], true);
      }
    }
  }
  // Must come before RefreshOwnRow, which takes the rank from PlayerPrefs and not from an
  // argument.
  if (isPlayer) PlayerPrefs::SetInt(kills ? k::PlayerKillRank : k::PlayerHeadshotRank, rank);
  RefreshOwnRow(list);
  if (!kills) {
    // Decided while headshot rows are added, from the number of kills rows: with three or more the
    // player's own rows show, with two or fewer the panel shows the "no data" message.
    if (killLimit > 2) {
      SetActive(killPlayerDataHolder, true);
      SetActive(headshotPlayerDataHolder, true);
    } else {
      if (Text* t = errorPanelText.get(); t && errorMessages.size() > 1) t->text = errorMessages[1];
      SetActive(networkUnAvailablePanel, true);
    }
  }
}

void RankSystemHandler::RefreshOwnRow(List list) {
  const bool kills = list == List::Kills;
  const int rank = PlayerPrefs::GetInt(kills ? k::PlayerKillRank : k::PlayerHeadshotRank);
  if (Text* t = (kills ? killsName : headshotName).get())
    t->text = PlayerPrefs::GetString(k::PlayerName);
  if (Text* t = (kills ? killsCount : headshotCount).get())
    t->text = std::to_string(PlayerPrefs::GetInt(kills ? k::PlayerKills : k::PlayerHeadshots));
  if (Image* i = (kills ? killsFlag : headshotFlag).get())
    i->sprite = FlagSprite(PlayerPrefs::GetInt(k::SelectedFlagID));
  if (Text* t = (kills ? killRankID : rankID).get()) t->text = std::to_string(rank);
  // Exactly one badge stays lit: rank 3 turns on index 2 and turns the others off. For other ranks
  // nothing is switched here; BtnRefreshUserRanks has hidden the flair and badges beforehand.
  if (rank >= 1 && rank <= 3) {
    SetActive(kills ? killFlair : headshotFlair, true);
    auto& badges = kills ? killRanks : headshotRanks;
    for (std::size_t i = 0; i < badges.size(); ++i)
      SetActive(badges[i], static_cast<int>(i) == rank - 1);
  }
}
