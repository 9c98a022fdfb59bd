// The settings store under the faults a player's machine can have: only real damage sets a
// file aside, nothing is ever deleted, and whatever went wrong, a later normal launch shows
// every value that was saved before.
#include <sched.h>
#include <signal.h>
#include <sqlite3.h>
#include <sys/mount.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cmath>
#include <fstream>
#include <functional>

#include "tests/support/EngineTest.h"

using namespace engine;
namespace fs = std::filesystem;

namespace {

// Puts a PrefsStore through unwritable folders, damaged files, held locks, sudden kills and a full
// disk, then checks the bytes on disk and what a later open reads. Several tests save a known set
// of values with SaveProgress, cause one fault, and let ExpectProgress open a new store on the
// same file. Faults that would change the whole process, such as a lowered limit, a dropped user
// id or a private mount, run in a forked child whose exit code says which check failed.
constexpr uid_t kNobody = 65534;

// Runs `body` in a child process and returns its exit code (or 128 + signal).
int InChild(const std::function<int()>& body) {
  // Empties the stdio buffers before the fork; otherwise the child would inherit a copy of pending
  // output and could print it a second time.
  std::fflush(nullptr);
  pid_t pid = fork();
  // _exit runs no exit handlers or static destructors, so the child ends here and does not go on
  // into the rest of the test run.
  if (pid == 0) _exit(body());
  int status = 0;
  waitpid(pid, &status, 0);
  // A child that returns 5 gives 5; one killed by SIGKILL, signal 9, gives 137.
  return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
}

// A file that cannot be opened gives an empty string, the same as an empty file.
std::string Bytes(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Counts matching lines, not matches: a line that holds the fragment twice adds one.
int Lines(const LogCapture& log, const std::string& fragment) {
  int n = 0;
  for (const std::string& line : log.lines())
    n += line.find(fragment) != std::string::npos;
  return n;
}

// Runs the statements on a connection of its own, outside PrefsStore. sqlite3_open creates a
// missing file, which the "no table yet" case relies on.
void Sql(const fs::path& file, const char* sql) {
  sqlite3* db = nullptr;
  // A failed ASSERT returns from this helper only; the calling test carries on with the failure
  // recorded.
  ASSERT_EQ(sqlite3_open(file.c_str(), &db), SQLITE_OK);
  char* msg = nullptr;
  EXPECT_EQ(sqlite3_exec(db, sql, nullptr, nullptr, &msg), SQLITE_OK) << (msg ? msg : "");
  sqlite3_free(msg);
  sqlite3_close(db);
}

class PrefsFaultTest : public ::testing::Test {
 protected:
  // A subfolder, so tests can wipe it or change its mode and leave the temporary folder itself
  // alone.
  fs::path folder() const { return temp_.path() / "data"; }
  fs::path file() const { return folder() / "prefs.db"; }

  // A store with a player's progress in it, closed cleanly.
  void SaveProgress() {
    fs::create_directories(folder());
    PrefsStore store;
    ASSERT_TRUE(store.Open(file()));
    store.SetInt("haveCoins", 48000);
    store.SetString("PlayerName", "Rook");
    store.SetFloat("volm", 0.3f);
    // Nothing calls Commit here, so the values reach the file through Close. Tests take their
    // "before" bytes after this point.
    store.Close();
  }
  // What a normal launch afterwards finds.
  void ExpectProgress() {
    // Expects a store that can save, not just read, so a test that changed the folder's mode has
    // to restore it first.
    PrefsStore store;
    EXPECT_TRUE(store.Open(file()));
    EXPECT_FALSE(store.setAside().has_value());
    EXPECT_EQ(store.GetInt("haveCoins"), 48000);
    EXPECT_EQ(store.GetString("PlayerName"), "Rook");
    EXPECT_FLOAT_EQ(store.GetFloat("volm"), 0.3f);
  }
  // Looks at the folder's direct entries and relies on set-aside copies having "damaged" in their
  // name.
  bool NoDamagedCopies() const {
    for (auto& entry : fs::directory_iterator(folder()))
      if (entry.path().filename().string().find("damaged") != std::string::npos) return false;
    return true;
  }

  enginetest::TempFolder temp_;
};

// In the child: the store as a user who may read the folder but not write it. As root that
// takes dropping to another user, since permissions do not bind root.
int AsReader(const fs::path& folder, const std::function<int()>& body) {
  return InChild([&] {
    if (geteuid() == 0) {
      chmod(folder.c_str(), 0755);
      // The group has to go first: once the user id is no longer root, the process may not change
      // its group. Exit code 90 marks a failed setup, apart from the low codes of the checks.
      if (setgid(kNobody) != 0 || setuid(kNobody) != 0) return 90;
    } else {
      // Takes the write permission from the folder's owner too. The mode is on disk and outlives
      // the child, so the callers put 0755 back afterwards.
      chmod(folder.c_str(), 0555);
    }
    return body();
  });
}

TEST_F(PrefsFaultTest, AReadOnlyFolderLoadsTheProgressAndNeverSetsItAside) {
  SaveProgress();
  const std::string before = Bytes(file());
  int code = AsReader(folder(), [&] {
    LogCapture log;
    PrefsStore store;
    // Open returns false even though the values load: its result tells whether changes will be
    // saved, not whether anything was read.
    if (store.Open(file())) return 1;
    if (store.state() != PrefsStore::State::ReadOnly) return 2;
    if (store.GetInt("haveCoins") != 48000 || store.GetString("PlayerName") != "Rook") return 3;
    if (log.Contains("damaged")) return 4;
    store.SetInt("haveCoins", 1);
    for (int i = 0; i < 200; ++i)
      store.Commit();  // retried now and then, never a flood of lines
    // The capture began before Open, so the limit of six covers the lines from opening as well as
    // those from 200 failed commits.
    if (Lines(log, "settings store") > 6) return 5;
    return 0;
  });
  // Without this, a run that is not root would leave the folder unwritable and ExpectProgress
  // could not open the store for saving.
  chmod(folder().c_str(), 0755);
  EXPECT_EQ(code, 0);
  EXPECT_EQ(Bytes(file()), before);
  EXPECT_TRUE(NoDamagedCopies());
  ExpectProgress();
}

TEST_F(PrefsFaultTest, ADamagedFileThatCannotBeMovedIsKeptNotDeleted) {
  fs::create_directories(folder());
  { std::ofstream(file(), std::ios::binary) << "not a database, but the player's file"; }
  // Setting a file aside means renaming it, which needs write permission on the folder. With that
  // refused, the store must leave the bytes where they are and run from memory.
  int code = AsReader(folder(), [&] {
    PrefsStore store;
    if (store.Open(file())) return 1;
    store.SetInt("x", 2);
    store.Commit();
    return store.GetInt("x") == 2 ? 0 : 2;  // the run goes on from memory
  });
  chmod(folder().c_str(), 0755);
  EXPECT_EQ(code, 0);
  EXPECT_EQ(Bytes(file()), "not a database, but the player's file");
}

TEST_F(PrefsFaultTest, TooFewDescriptorsLeavesTheFileAlone) {
#if defined(__SANITIZE_ADDRESS__)
  // The sanitizers' runtime needs descriptors of its own to report anything at all.
  GTEST_SKIP() << "not under the sanitizers: they cannot run without file descriptors";
#endif
  SaveProgress();
  const std::string before = Bytes(file());
  // In a child because the lowered hard limit could not be raised again by an ordinary user and
  // would starve later tests.
  int code = InChild([&] {
    // No descriptor is free above the ones already open.
    int lowest = dup(0);
    if (lowest < 0) return 90;
    close(lowest);
    // dup returns the lowest free number, and the limit is one above the highest number allowed.
    // With 0, 1 and 2 open, dup gives 3, and a limit of 3 leaves no number for the store to use.
    rlimit limit{static_cast<rlim_t>(lowest), static_cast<rlim_t>(lowest)};
    if (setrlimit(RLIMIT_NOFILE, &limit) != 0) return 91;
    PrefsStore store;
    if (store.Open(file())) return 1;
    // Memory, not ReadOnly: here the file could not be opened at all, so there are no saved values
    // to show.
    if (store.state() != PrefsStore::State::Memory) return 2;
    store.SetInt("haveCoins", 0);  // a fresh profile's defaults must not reach the file
    store.Commit();
    store.Close();
    return 0;
  });
  EXPECT_EQ(code, 0);
  EXPECT_EQ(Bytes(file()), before);
  EXPECT_TRUE(NoDamagedCopies());
  ExpectProgress();
}

// Each case builds prefs.db in a fresh folder, looks at it with Read, then opens it as the game
// would. Read has to come first, since Open may move the file aside or turn an empty one into a
// working store.
TEST_F(PrefsFaultTest, BrokenFilesAreTreatedByWhatTheyAre) {
  struct Case {
    // Shown in the trace, and compared at the end of the loop to pick the folder's extra check, so
    // a rename has to be made in both places.
    const char* name;
    std::function<void(const fs::path&)> make;
    bool setAside;
    // What Open should return. Garbage is both set aside and persistent, because a new file takes
    // its place.
    bool persistent;
    bool viewable = false;  // the tools list it (empty) before the game opens it
  };
  const Case cases[] = {
      {"garbage", [](const fs::path& f) { std::ofstream(f) << std::string(5000, 'g'); }, true,
       true},
      {"zero bytes", [](const fs::path& f) { std::ofstream{f}; }, false, true, true},
      // What a game killed between creating the file and its table leaves.
      {"no table yet", [](const fs::path& f) { Sql(f, "PRAGMA journal_mode=WAL"); }, false, true,
       true},
      {"truncated",
       [](const fs::path& f) {
         {
           PrefsStore store;
           store.Open(f);
           for (int i = 0; i < 400; ++i)
             store.SetString(std::string(1, 'k').append(std::to_string(i)), std::string(200, 'v'));
           store.Close();
         }
         // 400 values of 200 characters make at least 80,000 bytes, so 6000 keeps the database
         // header but loses most of the content. The inner block has closed the store by then.
         fs::resize_file(f, 6000);
       },
       true, true},
      {"a folder", [](const fs::path& f) { fs::create_directories(f / "inside"); }, false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Also clears copies set aside by the case before, which would otherwise fail NoDamagedCopies
    // in this one.
    fs::remove_all(folder());
    fs::create_directories(folder());
    c.make(file());
    const PrefsStore::Snapshot seen = PrefsStore::Read(file());
    EXPECT_EQ(seen.ok, c.viewable) << seen.error;
    // Holds for failed reads too: a damaged file yields an error and no partial entries.
    EXPECT_TRUE(seen.entries.empty());
    PrefsStore store;
    EXPECT_EQ(store.Open(file()), c.persistent);
    EXPECT_EQ(store.setAside().has_value(), c.setAside);
    if (!c.setAside) {
      EXPECT_TRUE(NoDamagedCopies());
    }
    if (std::string(c.name) == "a folder") {
      // A directory in the file's place is not a damaged database: it stays with its contents, and
      // the store runs without saving.
      EXPECT_TRUE(fs::exists(file() / "inside"));
    }
  }
}

TEST_F(PrefsFaultTest, AnUnknownKindOfRowIsSkippedAndTheRestKept) {
  SaveProgress();
  Sql(file(),
      "PRAGMA ignore_check_constraints = 1;"
      "INSERT INTO prefs VALUES ('fromTheFuture', 'bool', 1);");
  // Starts before the store is opened, because the unreadable row is reported while loading.
  LogCapture log;
  ExpectProgress();
  EXPECT_TRUE(log.Contains("unreadable"));
}

TEST_F(PrefsFaultTest, ANaNIsRefusedOnceAndNeverBlocksTheOtherKeys) {
  fs::create_directories(folder());
  LogCapture log;
  PrefsStore store;
  ASSERT_TRUE(store.Open(file()));
  for (int frame = 0; frame < 50; ++frame) {
    // Set ahead of the valid key in every frame, so a NaN that reached the commit could hold back
    // haveCoins as well.
    store.SetFloat("ControllerSensitivity", std::nanf(""));
    store.SetInt("haveCoins", frame);
    store.Commit();
  }
  EXPECT_EQ(Lines(log, "NaN"), 1);
  EXPECT_EQ(store.failedCommits(), 0);
  store.Close();
  PrefsStore again;
  ASSERT_TRUE(again.Open(file()));
  // Frames run from 0 to 49, so 49 shows that the last commit went through.
  EXPECT_EQ(again.GetInt("haveCoins"), 49);
  EXPECT_FALSE(again.HasKey("ControllerSensitivity"));
}

TEST_F(PrefsFaultTest, AnotherProcessHoldingTheWriteLockDelaysOnlyTheSave) {
  SaveProgress();
  PrefsStore store;
  ASSERT_TRUE(store.Open(file()));
  sqlite3* other = nullptr;
  ASSERT_EQ(sqlite3_open(file().c_str(), &other), SQLITE_OK);
  // BEGIN IMMEDIATE takes the write lock at once, without writing anything, so each commit below
  // finds the database busy.
  ASSERT_EQ(sqlite3_exec(other, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr), SQLITE_OK);
  LogCapture log;
  store.SetInt("haveCoins", 50000);
  store.DeleteKey("PlayerName");
  for (int frame = 0; frame < 30; ++frame)
    store.Commit();  // busy: no wait, the write stays pending
  EXPECT_TRUE(store.dirty());
  // Every one of the 30 tries counts as failed, while the log may hold three lines at most.
  EXPECT_EQ(store.failedCommits(), 30);
  EXPECT_LE(Lines(log, "settings store"), 3);
  sqlite3_exec(other, "ROLLBACK", nullptr, nullptr, nullptr);
  sqlite3_close(other);
  // The same pending changes go out once the lock is free; neither value is set again.
  store.Commit();
  EXPECT_FALSE(store.dirty());
  EXPECT_TRUE(log.Contains("saved again"));
  store.Close();
  PrefsStore again;
  ASSERT_TRUE(again.Open(file()));
  EXPECT_EQ(again.GetInt("haveCoins"), 50000);
  EXPECT_FALSE(again.HasKey("PlayerName"));  // the deletion waited with the write
}

// Two copies of the game on one folder would each commit their own copy of every value; the
// second one shows the settings and saves nothing, and the first one's progress stands.
TEST_F(PrefsFaultTest, ASecondCopyOnTheSameFolderSavesNothing) {
  SaveProgress();
  // Two pipes fix the order: the child opens the store and reports, the parent opens its own while
  // the child waits, then the parent lets the child save and finish.
  int toChild[2], fromChild[2];
  ASSERT_EQ(pipe(toChild), 0);
  ASSERT_EQ(pipe(fromChild), 0);
  pid_t pid = fork();
  if (pid == 0) {
    PrefsStore first;
    first.Open(file());
    char c = first.persistent() ? 'y' : 'n';
    if (write(fromChild[1], &c, 1) != 1) _exit(2);
    if (read(toChild[0], &c, 1) != 1) _exit(3);
    first.SetInt("haveCoins", first.GetInt("haveCoins") + 1000);
    // Closed by hand because _exit skips destructors, and the new value would not be saved.
    first.Close();
    _exit(0);
  }
  char ready = 0;
  ASSERT_EQ(read(fromChild[0], &ready, 1), 1);
  EXPECT_EQ(ready, 'y');
  {
    LogCapture log;
    PrefsStore second;
    EXPECT_FALSE(second.Open(file()));
    EXPECT_TRUE(second.heldByAnother());
    EXPECT_TRUE(log.Contains("another copy"));
    EXPECT_EQ(second.GetInt("haveCoins"), 48000);  // shown, not saved
    second.SetInt("haveCoins", 7);
    second.Close();
  }
  // The child reads a single byte, so the first letter is enough to wake it.
  ASSERT_EQ(write(toChild[1], "go", 1), 1);
  int status = 0;
  waitpid(pid, &status, 0);
  EXPECT_EQ(WEXITSTATUS(status), 0);
  PrefsStore after;
  ASSERT_TRUE(after.Open(file()));
  // 48000 plus the child's 1000: the second copy's 7 never reached the file.
  EXPECT_EQ(after.GetInt("haveCoins"), 49000);
}

TEST_F(PrefsFaultTest, AKilledCopyLeavesNoLockBehind) {
  SaveProgress();
  pid_t pid = fork();
  if (pid == 0) {
    PrefsStore held;
    held.Open(file());
    // SIGKILL cannot be caught, so neither Close nor the destructor runs and only the kernel
    // releases what the process held.
    kill(getpid(), SIGKILL);
  }
  int status = 0;
  // Waits until the process is really gone; opening earlier could still meet its lock.
  waitpid(pid, &status, 0);
  ExpectProgress();
}

TEST_F(PrefsFaultTest, AFullDiskKeepsTheValuesPendingAndNamesTheRealCause) {
  if (geteuid() != 0) GTEST_SKIP() << "a small disk of its own needs root (a private mount)";
  const fs::path disk = temp_.path() / "disk";
  fs::create_directories(disk);
  int code = InChild([&] {
    if (unshare(CLONE_NEWNS) != 0) return 77;
    // Stops mount changes from spreading out of the new namespace; where "/" is shared, the tmpfs
    // would otherwise appear in the host's tree too. Code 77 becomes a skip in the parent.
    if (mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0) return 77;
    if (mount("tmpfs", disk.c_str(), "tmpfs", 0, "size=1m") != 0) return 77;
    LogCapture log;
    PrefsStore store;
    if (!store.Open(disk / "prefs.db")) return 1;
    store.SetInt("haveCoins", 48000);
    // Saved while there is room, so the later failure hits a working store and not its creation.
    store.Commit();
    {  // fill what is left
      std::ofstream filler(disk / "filler", std::ios::binary);
      std::string block(4096, 'f');
      // Writes 4096-byte blocks until the stream fails because the disk has no room left.
      while (filler.write(block.data(), block.size()))
        ;
    }
    for (int i = 0; i < 100; ++i)
      store.SetString("big" + std::to_string(i), std::string(2000, 'x'));
    store.Commit();
    if (!store.dirty()) return 2;
    // SQLite may roll back by itself when the disk is full. A second ROLLBACK then fails with this
    // message, which would hide the real cause in the log.
    if (log.Contains("no transaction is active")) return 3;
    if (!log.Contains("full")) return 4;
    fs::remove(disk / "filler");
    store.Commit();
    if (store.dirty()) return 5;
    store.Close();
    PrefsStore again;
    if (!again.Open(disk / "prefs.db")) return 6;
    // Checks the value from before the fault and the last of the 100 that had to wait.
    if (again.GetInt("haveCoins") != 48000 || again.GetString("big99").size() != 2000) return 7;
    return 0;
  });
  if (code == 77) GTEST_SKIP() << "no private mount namespace here";
  EXPECT_EQ(code, 0);
}

TEST_F(PrefsFaultTest, APathPastTheLibraryLimitRunsFromMemory) {
  fs::path deep = temp_.path();
  // Each part has 60 characters, short enough for a single file name, so the folder can be
  // created; only the whole path is too long for SQLite.
  while (deep.string().size() < 700)
    deep /= std::string(60, 'd');
  fs::create_directories(deep);
  LogCapture log;
  PrefsStore store;
  EXPECT_FALSE(store.Open(deep / "prefs.db"));
  EXPECT_EQ(store.state(), PrefsStore::State::Memory);
  EXPECT_FALSE(log.Contains("damaged"));
  store.SetInt("x", 1);
  store.Commit();
  EXPECT_EQ(store.GetInt("x"), 1);
}

TEST_F(PrefsFaultTest, TheViewerNeverChangesWhatItReads) {
  SaveProgress();
  const std::string before = Bytes(file());
  PrefsStore::Snapshot seen = PrefsStore::Read(file());
  ASSERT_TRUE(seen.ok) << seen.error;
  EXPECT_EQ(seen.entries.size(), 3u);
  EXPECT_EQ(Bytes(file()), before);
  // Even a read can leave a write-ahead log next to a database, so the viewer is checked for that
  // as well.
  EXPECT_FALSE(fs::exists(file().string() + "-wal"));

  { std::ofstream(file(), std::ios::binary | std::ios::trunc) << std::string(3000, 'g'); }
  PrefsStore::Snapshot damaged = PrefsStore::Read(file());
  EXPECT_FALSE(damaged.ok);
  // Read names the damage in its error text but leaves the file in place; setting it aside is left
  // to Open.
  EXPECT_NE(damaged.error.find("damaged"), std::string::npos) << damaged.error;
  EXPECT_EQ(Bytes(file()), std::string(3000, 'g'));
  EXPECT_TRUE(NoDamagedCopies());
}

}  // namespace
