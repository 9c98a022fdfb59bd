// The leaderboard screen in the real menu, with the local leaderboard service behind it.
#include <string>

#include "engine/ui/UIAutomation.h"
#include "game/frontend/RankSystemHandler.h"
#include "platform/leaderboard/LeaderboardService.h"
#include "tests/game/frontend/MenuFixture.h"

using namespace engine;

namespace {

class LeaderboardTest : public frontendtest::MenuFixture {
 protected:
  void SetUp() override {
    leaderboard::SetTodayForTesting([this] { return today; });
    EnterMenu();
  }
  void TearDown() override { leaderboard::SetTodayForTesting(nullptr); }
  RankSystemHandler* Open() {
    Click("MenuCanvas/TopBar/Rank");
    auto* board = RankSystemHandler::current.get();
    EXPECT_NE(board, nullptr);
    return board;
  }
  static int Rows(const char* list) {
    GameObject* content = UIAutomation::FindAny(std::string("Leaderboard/") + list + "/Content");
    int n = 0;
    for (Transform* row : content->transform()->children())
      n += !row->gameObject()->destroyPending();
    return n;
  }
  static bool Active(const std::string& path) {
    GameObject* go = UIAutomation::FindAny(path);
    return go && go->activeInHierarchy();
  }
  // Entries built by hand, then the lists built from them as the service's answer would.
  void Build(RankSystemHandler* board, std::vector<PlayerRankInfo> entries) {
    AdvanceRealSeconds(1.0f);  // the answer to the opening request has come and gone
    board->BtnRefreshUserRanks();
    AdvanceRealSeconds(1.0f);
    board->BtnRefreshUserRanks();  // this request's answer is replaced by ours below
    // The positions as a fresh profile has them, not as the service's answers left them.
    PlayerPrefs::SetInt("PlayerKillRank", 100);
    PlayerPrefs::SetInt("PlayerHeadshotRank", 100);
    board->PlayerKillsRank = std::move(entries);
    board->SetUserFetchedDataInScroll();
    StepFrames(2);
  }
  std::int64_t today = 20000;
};

TEST_F(LeaderboardTest, OpensWithTheRivalsAndThePlayerAfterTheServiceAnswers) {
  PlayerPrefs::SetInt("PlayerKills", 2000);
  RankSystemHandler* board = Open();
  EXPECT_TRUE(Active("Leaderboard/KillsLoading"));
  EXPECT_FALSE(Active("Leaderboard/Kills"));
  AdvanceRealSeconds(1.0f);
  EXPECT_FALSE(Active("Leaderboard/KillsLoading"));
  EXPECT_EQ(Rows("Kills"), 25);
  EXPECT_EQ(Rows("Headshots"), 25);
  // 2000 kills place the player 10th among the rivals on the day of install.
  EXPECT_EQ(PlayerPrefs::GetInt("PlayerKillRank"), 10);
  EXPECT_EQ(UIAutomation::ReadText("Leaderboard/OwnKills/Rank"), "10");
  EXPECT_EQ(UIAutomation::ReadText("Leaderboard/OwnKills/Name"),
            PlayerPrefs::GetString("PlayerName"));
  EXPECT_TRUE(Active("Leaderboard/OwnKills"));
  EXPECT_TRUE(Active("Kills/Content/Rank_1/MedalGold"));
  EXPECT_FALSE(Active("Kills/Content/Rank_4/MedalGold"));

  // Ten days on, the rivals have grown: the same 2000 kills rank lower.
  today += 10;
  AdvanceRealSeconds(5.0f);
  Click("Leaderboard/Refresh");
  AdvanceRealSeconds(1.0f);
  EXPECT_EQ(PlayerPrefs::GetInt("PlayerKillRank"), 11);
  (void)board;
}

TEST_F(LeaderboardTest, ThirdPlaceBadgeAndTheSameNameUnderAnotherFlag) {
  PlayerPrefs::SetString("PlayerName", "Ace");
  PlayerPrefs::SetInt("SelectedFlagID", 2);
  RankSystemHandler* board = Open();
  Build(board,
        {{1, "Ace", 1, 900, 5}, {2, "B", 1, 800, 4}, {0, "Ace", 2, 700, 3}, {3, "C", 1, 600, 2}});
  EXPECT_EQ(PlayerPrefs::GetInt("PlayerKillRank"), 3);
  EXPECT_EQ(PlayerPrefs::GetInt("PlayerHeadshotRank"), 3);
  EXPECT_TRUE(Active("Leaderboard/OwnKills/Badge3"));
  EXPECT_FALSE(Active("Leaderboard/OwnKills/Badge1"));
  EXPECT_TRUE(Active("Leaderboard/OwnKills/Flair"));
  EXPECT_TRUE(Active("Kills/Content/Rank_3/FlairBronze"));
}

TEST_F(LeaderboardTest, AHundredRowsAtMostAndTheKillsRankBeyondThem) {
  PlayerPrefs::SetString("PlayerName", "Ace");
  PlayerPrefs::SetInt("SelectedFlagID", 1);
  RankSystemHandler* board = Open();
  std::vector<PlayerRankInfo> entries;
  for (int i = 0; i < 150; ++i)
    entries.emplace_back(i + 1, "Rival" + std::to_string(i), 0, 10000 - i * 10, 5000 - i * 10);
  // The player sits 120th in both lists.
  entries[119] = PlayerRankInfo(0, "Ace", 1, 10000 - 119 * 10, 5000 - 119 * 10);
  Build(board, entries);
  EXPECT_EQ(Rows("Kills"), 100);
  EXPECT_EQ(Rows("Headshots"), 100);
  EXPECT_TRUE(Active("Kills/Content/Rank_100"));
  EXPECT_EQ(PlayerPrefs::GetInt("PlayerKillRank"), 120);
  EXPECT_EQ(PlayerPrefs::GetInt("PlayerHeadshotRank"), 100);  // not recorded past the 100th
}

TEST_F(LeaderboardTest, RefreshRestsFiveSecondsAndOfflineShowsTheNoConnectionPanel) {
  Open();
  EXPECT_FALSE(UIAutomation::CanClick("Leaderboard/Refresh"));
  AdvanceRealSeconds(4.8f);  // the answer has come; the button still rests
  EXPECT_EQ(Rows("Kills"), 25);
  EXPECT_FALSE(UIAutomation::CanClick("Leaderboard/Refresh"));
  AdvanceRealSeconds(0.3f);
  EXPECT_TRUE(UIAutomation::CanClick("Leaderboard/Refresh"));

  Application::SetInternetReachability(NetworkReachability::NotReachable);
  Click("Leaderboard/Refresh");
  EXPECT_EQ(Rows("Kills"), 0);
  AdvanceRealSeconds(1.9f);
  EXPECT_FALSE(Active("Leaderboard/Unavailable"));
  AdvanceRealSeconds(0.2f);
  EXPECT_TRUE(Active("Leaderboard/Unavailable"));
  EXPECT_FALSE(Active("Leaderboard/Kills"));
  EXPECT_EQ(UIAutomation::ReadText("Leaderboard/Unavailable/Message"),
            "No internet connection. Check your connection and refresh.");
  Application::SetInternetReachability(NetworkReachability::ReachableViaLocalAreaNetwork);
}

}  // namespace
