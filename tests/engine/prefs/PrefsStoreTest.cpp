// The settings store: plain SQLite on disk, one transaction a frame, damage set aside.
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <functional>

#include "tests/support/EngineTest.h"

using namespace engine;

namespace {

// The sqlite3 shell: from the build's configuration, or on the PATH.
const char* SqliteShell() {
  const char* configured = std::getenv("DROVANE_TEST_SQLITE3");
  if (configured && *configured) return configured;
  return std::system("command -v sqlite3 >/dev/null 2>&1") == 0 ? "sqlite3" : nullptr;
}

class PrefsStoreTest : public enginetest::EngineTest {
 protected:
  std::filesystem::path file() const { return dataFolder() / "prefs.db"; }
};

TEST_F(PrefsStoreTest, ValuesSurviveARestartAndDefaultsCoverMissingOrMistypedKeys) {
  PlayerPrefs::SetInt("haveCoins", 1200);
  PlayerPrefs::SetFloat("Sensitivity", 0.75f);
  PlayerPrefs::SetString("PlayerName", "Player'); DROP TABLE prefs;--");
  StepFrames(1);
  Restart();
  EXPECT_EQ(PlayerPrefs::GetInt("haveCoins"), 1200);
  EXPECT_FLOAT_EQ(PlayerPrefs::GetFloat("Sensitivity"), 0.75f);
  EXPECT_EQ(PlayerPrefs::GetString("PlayerName"), "Player'); DROP TABLE prefs;--");
  EXPECT_EQ(PlayerPrefs::GetInt("Missing", 7), 7);
  EXPECT_EQ(PlayerPrefs::GetInt("Sensitivity", -1), -1);  // a float key read as int
  EXPECT_EQ(PlayerPrefs::GetString("haveCoins", "none"), "none");
  EXPECT_FALSE(PlayerPrefs::HasKey("Missing"));
}

TEST_F(PrefsStoreTest, WritesOfAFrameAreCommittedAtItsEnd) {
  PlayerPrefs::SetInt("a", 1);
  EXPECT_TRUE(rt().prefs().dirty());
  StepFrames(1);
  EXPECT_FALSE(rt().prefs().dirty());
  PlayerPrefs::SetInt("a", 1);  // same value: nothing to write
  EXPECT_FALSE(rt().prefs().dirty());
}

// Writes and deletions mixed within a frame and across frames: the last one of each key is what
// the game reads, and what the file holds after a restart. A deleted key is kept in memory
// until its deletion is saved, so each case also checks that nothing shows it meanwhile.
TEST_F(PrefsStoreTest, TheLastWriteOrDeletionOfEachKeyIsWhatIsSaved) {
  using Op = std::function<void()>;
  auto set = [](const char* key, PrefsStore::Value v) -> Op {
    return [key, v] {
      if (auto* i = std::get_if<int>(&v)) PlayerPrefs::SetInt(key, *i);
      if (auto* f = std::get_if<float>(&v)) PlayerPrefs::SetFloat(key, *f);
      if (auto* s = std::get_if<std::string>(&v)) PlayerPrefs::SetString(key, *s);
    };
  };
  auto del = [](const char* key) -> Op { return [key] { PlayerPrefs::DeleteKey(key); }; };
  struct Case {
    const char* name;
    std::vector<Op> frame1, frame2;
    std::vector<PrefsStore::Entry> expected;
  };
  const std::vector<Case> cases = {
      {"a new key written with the type's default", {set("a", 0)}, {}, {{"a", 0}}},
      {"written and deleted in one frame", {set("a", 1), del("a")}, {}, {}},
      {"a saved key deleted", {set("a", 1), set("b", "x")}, {del("a")}, {{"b", "x"}}},
      {"deleted and written again in one frame",
       {set("a", 5)},
       {del("a"), set("a", 5)},
       {{"a", 5}}},
      {"deleted twice, then never there", {set("a", 5)}, {del("a"), del("a"), del("z")}, {}},
      {"another type", {set("a", 1)}, {set("a", 1.5f)}, {{"a", 1.5f}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    for (const auto& [key, value] : rt().prefs().Entries())
      PlayerPrefs::DeleteKey(key);
    StepFrames(1);
    for (const std::vector<Op>* frame : {&c.frame1, &c.frame2}) {
      for (const Op& op : *frame)
        op();
      StepFrames(1);
    }
    EXPECT_FALSE(rt().prefs().dirty());
    EXPECT_EQ(rt().prefs().Entries(), c.expected);
    EXPECT_EQ(PlayerPrefs::HasKey("a"), c.expected.size() > 0 && c.expected[0].first == "a");
    Restart();
    EXPECT_EQ(rt().prefs().Entries(), c.expected);
  }
}

TEST_F(PrefsStoreTest, FileIsAPlainDatabaseForTheSqliteShell) {
  const char* shell = SqliteShell();
  if (!shell) GTEST_SKIP() << "no sqlite3 shell on this machine";
  PlayerPrefs::SetInt("SessionCount", 3);
  PlayerPrefs::SetString("v1.0", "yes");
  StepFrames(1);
  std::string cmd = std::string(shell) + " '" + file().string() +
                    "' \"SELECT key || '=' || kind || ':' || value FROM prefs ORDER BY key\"";
  FILE* p = popen(cmd.c_str(), "r");
  ASSERT_NE(p, nullptr);
  char buf[256];
  std::string out;
  while (fgets(buf, sizeof buf, p))
    out += buf;
  EXPECT_EQ(pclose(p), 0);
  EXPECT_EQ(out, "SessionCount=int:3\nv1.0=string:yes\n");
}

TEST_F(PrefsStoreTest, GarbageFileIsSetAsideAndTheGameStartsFresh) {
  PlayerPrefs::SetInt("keep", 1);
  StepFrames(1);
  Restart();  // closes the store cleanly first
  {
    std::ofstream f(file(), std::ios::binary | std::ios::trunc);
    f << "this is not a database, just some bytes that got written over it";
  }
  LogCapture log;
  Restart();
  EXPECT_TRUE(log.Contains("damaged"));
  EXPECT_EQ(PlayerPrefs::GetInt("keep", -1), -1);
  ASSERT_TRUE(rt().prefs().setAside().has_value());
  std::ifstream kept(*rt().prefs().setAside());
  std::string text((std::istreambuf_iterator<char>(kept)), std::istreambuf_iterator<char>());
  EXPECT_NE(text.find("not a database"), std::string::npos);
  PlayerPrefs::SetInt("fresh", 2);
  StepFrames(1);
  Restart();
  EXPECT_EQ(PlayerPrefs::GetInt("fresh"), 2);
}

TEST_F(PrefsStoreTest, UnreadableRowsFallBackToDefaultsWithoutLosingTheRest) {
  PlayerPrefs::SetInt("good", 5);
  StepFrames(1);
  Restart();
  const char* shell = SqliteShell();
  if (!shell) GTEST_SKIP() << "no sqlite3 shell on this machine";
  // Rows a newer or broken build could have left: a text in an int row, a huge int.
  std::string cmd = std::string(shell) + " '" + file().string() +
                    "' \"INSERT INTO prefs VALUES ('bad', 'int', 'x'), ('huge', 'int', "
                    "99999999999)\"";
  rt().prefs().Close();
  ASSERT_EQ(std::system(cmd.c_str()), 0);
  LogCapture log;
  Restart();
  EXPECT_EQ(PlayerPrefs::GetInt("good"), 5);
  EXPECT_EQ(PlayerPrefs::GetInt("bad", -1), -1);
  EXPECT_EQ(PlayerPrefs::GetInt("huge", -1), -1);
  EXPECT_TRUE(log.Contains("unreadable"));
}

// A child process writes a counter every frame and reports each committed frame through a
// pipe; it is killed without warning mid-run. Every frame it reported must be in the file.
TEST_F(PrefsStoreTest, KilledProcessKeepsEveryCommittedFrame) {
  int fds[2];
  ASSERT_EQ(pipe(fds), 0);
  const std::filesystem::path folder = dataFolder() / "child";
  pid_t pid = fork();
  ASSERT_GE(pid, 0);
  if (pid == 0) {
    close(fds[0]);
    RuntimeOptions options;
    options.dataFolder = folder;
    Runtime child(options);
    for (int frame = 1;; ++frame) {
      PlayerPrefs::SetInt("frame", frame);
      PlayerPrefs::SetInt("slot" + std::to_string(frame % 50), frame);
      PlayerPrefs::SetString("text", std::string(static_cast<std::size_t>(frame % 300), 'x'));
      child.Tick(1.0f / 60.0f);
      if (write(fds[1], &frame, sizeof frame) != sizeof frame) _exit(2);
    }
  }
  close(fds[1]);
  int last = 0, got = 0;
  while (last < 400 && read(fds[0], &got, sizeof got) == sizeof got)
    last = got;
  kill(pid, SIGKILL);
  int status = 0;
  waitpid(pid, &status, 0);
  close(fds[0]);
  ASSERT_GE(last, 400);

  PrefsStore store;
  ASSERT_TRUE(store.Open(folder / "prefs.db"));
  EXPECT_FALSE(store.setAside().has_value());
  const int frame = store.GetInt("frame");
  EXPECT_GE(frame, last);
  // The frame's other writes came in the same transaction.
  EXPECT_EQ(store.GetInt("slot" + std::to_string(frame % 50)), frame);
  EXPECT_EQ(store.GetString("text").size(), static_cast<std::size_t>(frame % 300));
  for (int k = frame - 49; k <= frame; ++k)
    EXPECT_EQ(store.GetInt("slot" + std::to_string(k % 50)), k);
}

TEST_F(PrefsStoreTest, UnusableFolderKeepsSettingsInMemory) {
  LogCapture log;
  PrefsStore store;
  EXPECT_FALSE(store.Open("/proc/definitely/not/writable/prefs.db"));
  EXPECT_FALSE(store.persistent());
  store.SetInt("x", 3);
  store.Commit();
  EXPECT_EQ(store.GetInt("x"), 3);
  EXPECT_TRUE(log.Contains("memory"));
}

}  // namespace
