#pragma once
// The leaderboard screen: two ranked lists (kills, headshots) from the leaderboard service, at
// most 100 rows each, medals for the top three, and the player's own row and position. The
// refresh button rests 5 s after each refresh; without a network the unavailable panel shows.
#include <string>
#include <vector>

#include "engine/Engine.h"
#include "game/frontend/PlayerRankInfo.h"

namespace engine {
class Text;
class Image;
class Button;
}  // namespace engine

class RankSystemHandler : public engine::Behaviour {
  ENGINE_COMPONENT(RankSystemHandler, engine::Behaviour)

 public:
  static inline engine::Ref<RankSystemHandler> current;
  static constexpr int kRowLimit = 99;  // rows beyond the hundredth are not added
  static constexpr float kRefreshGuard = 5.0f;
  static constexpr float kUnavailableDelay = 2.0f;
  static constexpr const char* kNoConnectionLog = "Error. Check internet connection!";

  std::vector<PlayerRankInfo> PlayerKillsRank;
  std::vector<PlayerRankInfo> PlayerHeadshotRank;

  // Per list: where the rows go, the row template, the list's holder and loading indicator.
  engine::Ref<engine::Transform> killsContent, headshotsContent;
  engine::Prefab rowTemplate;
  engine::Ref<engine::GameObject> killsHolder, headshotsHolder;
  engine::Ref<engine::GameObject> killsLoading, headshotsLoading;

  // The player's own rows.
  engine::Ref<engine::Text> killsName, killsCount, killRankID;
  engine::Ref<engine::Image> killsFlag;
  engine::Ref<engine::GameObject> killPlayerDataHolder, killFlair;
  std::vector<engine::Ref<engine::GameObject>> killRanks;
  engine::Ref<engine::Text> headshotName, headshotCount, rankID;
  engine::Ref<engine::Image> headshotFlag;
  engine::Ref<engine::GameObject> headshotPlayerDataHolder, headshotFlair;
  std::vector<engine::Ref<engine::GameObject>> headshotRanks;

  engine::Ref<engine::GameObject> networkUnAvailablePanel;
  engine::Ref<engine::Text> errorPanelText;
  std::vector<std::string> errorMessages;  // 0: no connection, 1: no data
  engine::Ref<engine::Button> btnRefresh;
  int killLimit = 0;
  int headshotLimit = 0;

  static void DeclareOperations(engine::OperationBuilder<RankSystemHandler>& ops);
  void Awake() override;

  void BtnRefreshUserRanks();
  void SetUserFetchedDataInScroll();
  void EnableBtnRefresh();
  void TriggerNetworkUnAvaiablePanel();

 private:
  enum class List { Kills, Headshots };
  void NoConnection();
  void AddRow(List list, int rank, const PlayerRankInfo& entry);
  void RefreshOwnRow(List list);
  engine::Routine BuildList(List list);
  engine::Routine ReleaseRefreshLater();
  engine::Routine UnavailableLater();
  void ClearRows(engine::Transform* content);
  double refreshBlockedUntil_ = 0.0;
};
