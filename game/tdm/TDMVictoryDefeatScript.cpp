/*
 * Builds the result screen in one pass when it is enabled: it counts the match, freezes game time,
 * sorts copies of both rosters, fills the rows, shows the outcome and pays the coins. CountDown
 * then runs until it, or the button, reaches BtnNextTDMMatch. FillRows finds the best player
 * across both sides as it goes, through high_kills, savehighkillID and isATeam, so these are reset
 * first and team A is filled before team B. Missing labels, rows or pictures are skipped.
 */
#include "game/tdm/TDMVictoryDefeatScript.h"

#include <algorithm>

#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/profile/CheckedPrefs.h"
#include "game/profile/MMDataPersistenceHolderScript.h"
#include "game/profile/PrefsKeys.h"
#include "game/profile/ProfileCounters.h"
#include "game/tdm/DTMManagerScript.h"

using namespace engine;
namespace k = prefs_keys;

namespace {

void SetText(const std::vector<Ref<Text>>& cells, std::size_t i, const std::string& text) {
  if (i < cells.size())
    if (Text* t = cells[i].get()) t->text = text;
}

void ShowAll(const std::vector<Ref<GameObject>>& objects, bool on) {
  for (auto& go : objects)
    if (go) go->SetActive(on);
}

}  // namespace

void TDMVictoryDefeatScript::DeclareOperations(OperationBuilder<TDMVictoryDefeatScript>& ops) {
  ops.Add("BtnNextTDMMatch", &TDMVictoryDefeatScript::BtnNextTDMMatch);
  ops.Add("EnableNextT", &TDMVictoryDefeatScript::EnableNextT);
  ops.Add("EnableWinnerData", &TDMVictoryDefeatScript::EnableWinnerData);
}

// Seen from team A, the player's side: 50 to 42 pays 5000, 42 to 50 pays 2500 and 42 to 42 pays
// 3500.
int TDMVictoryDefeatScript::CoinsFor(int teamAKills, int teamBKills) {
  if (teamAKills > teamBKills) return tdm::kWinCoins;
  if (teamAKills < teamBKills) return tdm::kLossCoins;
  return tdm::kDrawCoins;
}

void TDMVictoryDefeatScript::OnEnable() {
  PlayerPrefs::SetInt(k::isTDMPlayed,
                      profile_counters::SaturatingAdd(PlayerPrefs::GetInt(k::isTDMPlayed), 1));
  // Game time stands still from here, which is why CountDown waits in real time.
  Time::SetTimeScale(0.0f);
  DTMManagerScript* match = dtmManager.get();
  if (!match) match = DTMManagerScript::Instance.get();
  TeamAPlayers = match ? match->teamAplayersData : std::vector<PlayerInfo>{};
  TeamBPlayers = match ? match->teamBplayersData : std::vector<PlayerInfo>{};
  auto byKills = [](const PlayerInfo& a, const PlayerInfo& b) {
    return a.playerKills > b.playerKills;
  };
  // Stable, so equal kills keep roster order: kills 3, 7, 3 become 7, 3, 3 with the first 3 still
  // ahead of the last.
  std::stable_sort(TeamAPlayers.begin(), TeamAPlayers.end(), byKills);
  std::stable_sort(TeamBPlayers.begin(), TeamBPlayers.end(), byKills);

  counter = 10;
  if (Text* t = timer.get()) t->text = std::to_string(counter) + " Sec.";
  high_kills = 0;
  savehighkillID = -1;
  isATeam = false;
  FillRows(TeamAPlayers, true);
  FillRows(TeamBPlayers, false);
  // Nobody with a kill: no badge (no row is picked by the -1).
  const auto& holders = isATeam ? TeamAListHolder : TeamBListHolder;
  // savehighkillID is a row number in the sorted list, not a playerID. The row needs at least six
  // children for child 5 to exist.
  if (savehighkillID >= 0 && savehighkillID < static_cast<int>(holders.size()))
    if (GameObject* row = holders[static_cast<std::size_t>(savehighkillID)].get();
        row && row->transform()->childCount() > kBadgeChild)
      row->transform()->GetChild(kBadgeChild)->gameObject()->SetActive(true);

  // Hidden before the banner and outcome objects are shown, so an object listed for both ends up
  // visible.
  ShowAll(objToDisable, false);
  const int a = match ? match->TeamAKills : 0;
  const int b = match ? match->TeamBKills : 0;
  if (Text* t = teamAtotalKills.get()) t->text = std::to_string(a);
  if (Text* t = teamBtotalKills.get()) t->text = std::to_string(b);
  if (a > b) {
    Banner(0, 0);
    EnableWinnerData(0);
  } else if (a < b) {
    Banner(1, 1);
    EnableWinnerData(1);
  } else {
    // A draw lights the same tag as a win but has its own picture, index 2.
    Banner(0, 2);
    EnableWinnerData(2);
  }
  PlayerPrefs::SetInt(k::haveCoins,
                      profile_counters::WrappingAdd(checked_prefs::Coins(), CoinsFor(a, b)));
  StartCoroutine(CountDown());
}

void TDMVictoryDefeatScript::FillRows(const std::vector<PlayerInfo>& team, bool teamA) {
  const auto& holders = teamA ? TeamAListHolder : TeamBListHolder;
  // A team longer than the row lists still has its extra players compared for the best; only their
  // cells are left out.
  for (std::size_t i = 0; i < team.size(); ++i) {
    if (i < holders.size())
      if (GameObject* row = holders[i].get()) row->SetActive(true);
    const PlayerInfo& p = team[i];
    SetText(teamA ? teamAPlayersName : teamBPlayersName, i, p.playerName);
    SetText(teamA ? teamAPlayerskill : teamBPlayerskill, i, std::to_string(p.playerKills));
    SetText(teamA ? teamAPlayersScore : teamBPlayersScore, i, std::to_string(p.playerKills * 5));
    // Team B must beat the best so far outright: on a tie team A's player stays best.
    if (p.playerKills > high_kills) {
      high_kills = p.playerKills;
      savehighkillID = static_cast<int>(i);
      isATeam = teamA;
    }
  }
}

void TDMVictoryDefeatScript::Banner(int tag, int picture) {
  if (tag < static_cast<int>(tags.size()))
    if (GameObject* t = tags[static_cast<std::size_t>(tag)].get()) t->SetActive(true);
  if (Image* image = taG.get(); image && picture < static_cast<int>(tagsSprites.size()))
    image->sprite = tagsSprites[static_cast<std::size_t>(picture)];
}

void TDMVictoryDefeatScript::EnableWinnerData(int team) {
  ShowAll(team == 0 ? TeamAWinData : team == 1 ? TeamBWinData : DrawData, true);
}

void TDMVictoryDefeatScript::EnableNextT() {
  if (GameObject* next = tBtnNext.get()) next->SetActive(true);
}

Routine TDMVictoryDefeatScript::CountDown() {
  // Ten steps of 3 s each, so the menu loads after about 30 s of real time unless the button comes
  // first.
  while (counter > 0) {
    co_await WaitForSecondsRealtime{kStepSeconds};
    --counter;
    if (Text* t = timer.get()) t->text = std::to_string(counter) + " Sec";
  }
  BtnNextTDMMatch();
}

void TDMVictoryDefeatScript::BtnNextTDMMatch() {
  // The button and the end of the countdown can both get here; the second call must not load the
  // menu again.
  if (leaving_) return;
  leaving_ = true;
  if (GameObject* overlay = Loading.get()) overlay->SetActive(true);
  if (auto* holder = MMDataPersistenceHolderScript::Instance.get()) holder->isTDMNextMatch = true;
  SceneManager::LoadScene(kMenuScene);
}

// Reads the totals once per enabling, so later kills do not show until it is enabled again; with
// no manager the texts stay as they were.
void MultiplayerResultDesplayer::OnEnable() {
  const DTMManagerScript* match = DTMManagerScript::Instance.get();
  if (!match) return;
  if (Text* t = teamATM.get()) t->text = std::to_string(match->TeamAKills);
  if (Text* t = teamBTM.get()) t->text = std::to_string(match->TeamBKills);
}
