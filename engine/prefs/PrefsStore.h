#pragma once
// The persistent key/value settings store on SQLite. Reads come from memory; what was
// written in a frame is committed in one transaction at the end of that frame, so a crash
// loses at most the frame in progress and never corrupts the file.
//
// A player's file is only ever set aside when it is not a database or fails its integrity
// check. Every other trouble (descriptors, a full disk, permissions, locks) keeps the file where
// it is: what can be read is loaded, and writes are retried later or, when nothing could be
// read, not attempted at all, so a fresh profile can never overwrite a real one.
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <variant>
#include <vector>

struct sqlite3;
struct sqlite3_stmt;

namespace engine {

class PrefsStore {
 public:
  using Value = std::variant<int, float, std::string>;
  using Entry = std::pair<std::string, Value>;

  enum class State {
    Memory,         // no file asked for, or nothing of it could be read: never written
    ReadWrite,      // the normal case
    ReadOnly,       // loaded, but writes fail for now: retried every so often
    HeldByAnother,  // another running copy of the game owns the folder: loaded, never written
  };

  PrefsStore() = default;  // memory only until Open
  ~PrefsStore();
  PrefsStore(const PrefsStore&) = delete;
  PrefsStore& operator=(const PrefsStore&) = delete;

  // Loads the file, creating it when missing. True when the store saves to it. A damaged file
  // is renamed aside (with a log line) and the store starts empty; any other failure keeps
  // the file and says plainly what went wrong (see State).
  bool Open(const std::filesystem::path& file);
  void Close();  // commits first
  const std::filesystem::path& path() const { return path_; }
  State state() const { return state_; }
  bool persistent() const { return state_ == State::ReadWrite; }
  bool heldByAnother() const { return state_ == State::HeldByAnother; }
  // Why the store is not in its normal state, for the tools that report it.
  const std::string& problem() const { return problem_; }
  // Where the last damaged file was put, if any.
  const std::optional<std::filesystem::path>& setAside() const { return setAside_; }

  // A missing key, or a key holding another type, reads as the default.
  int GetInt(const std::string& key, int defaultValue = 0) const;
  float GetFloat(const std::string& key, float defaultValue = 0.0f) const;
  std::string GetString(const std::string& key, const std::string& defaultValue = "") const;
  bool HasKey(const std::string& key) const { return Find(key) != nullptr; }
  void SetInt(const std::string& key, int value) { Set(key, value); }
  // NaN cannot be stored (the file would hold NULL): it is refused with one line per key.
  void SetFloat(const std::string& key, float value);
  void SetString(const std::string& key, const std::string& value) { Set(key, value); }
  // The key is gone, as if never written; the file loses it at the next commit.
  void DeleteKey(const std::string& key);

  bool dirty() const { return !dirty_.empty(); }
  // One transaction for everything written since the last commit. Never waits on the disk:
  // when another process holds the write lock, the writes wait for a later frame.
  void Commit();
  // Commits that failed since the last one that went through.
  int failedCommits() const { return failedCommits_; }

  // For tools (the prefs listing), not game code: every entry sorted by key.
  std::vector<Entry> Entries() const;

  // A look at a store file that never changes it (no creation, no setting aside, no lock).
  struct Snapshot {
    bool ok = false;
    std::string error;  // why not, when !ok
    int skippedRows = 0;
    std::vector<Entry> entries;
  };
  static Snapshot Read(const std::filesystem::path& file);

 private:
  enum class Failure { None, Damaged, Other };
  // A key in memory. A deleted key stays as a hole until its deletion is saved, so what waits
  // for the next commit can be listed by address: a frame's writes copy no key and allocate
  // nothing once their keys exist.
  struct Slot {
    Value value;
    bool present = true;
    bool dirty = false;
  };
  using Slots = std::unordered_map<std::string, Slot>;

  const Value* Find(const std::string& key) const;
  void Set(const std::string& key, Value v);
  void MarkDirty(Slots::value_type& slot);
  void ClearDirty();
  void Put(std::string key, Value v) { values_[std::move(key)] = Slot{std::move(v)}; }
  Failure OpenFile(const std::filesystem::path& file, int flags, std::string& error);
  Failure Check(std::string& error);
  bool PrepareWrites(std::string& error);
  bool Load(std::string& error, int& skipped);
  bool SetAside(const std::filesystem::path& file);
  bool TakeFolderLock(const std::filesystem::path& file);
  void TryReopenForWriting();
  void NoteFailedCommit(const std::string& error);
  void CloseDb();

  std::filesystem::path path_;
  std::optional<std::filesystem::path> setAside_;
  State state_ = State::Memory;
  std::string problem_;
  Slots values_;
  // Written since the last commit, in the order written. The map's elements never move, even
  // when it grows, and a hole leaves it only once it is off this list.
  std::vector<Slots::value_type*> dirty_;
  std::unordered_set<std::string> refusedKeys_;  // already logged once
  sqlite3* db_ = nullptr;
  // Prepared once per file: a frame's commit parses no SQL.
  sqlite3_stmt* begin_ = nullptr;
  sqlite3_stmt* commit_ = nullptr;
  sqlite3_stmt* upsert_ = nullptr;
  sqlite3_stmt* remove_ = nullptr;
  int lockFd_ = -1;
  int failedCommits_ = 0;
  std::string firstFailure_;
  std::int64_t commitsUntilRetry_ = 0;
};

class PlayerPrefs {
 public:
  static int GetInt(const std::string& key, int defaultValue = 0);
  static float GetFloat(const std::string& key, float defaultValue = 0.0f);
  static std::string GetString(const std::string& key, const std::string& defaultValue = "");
  static bool HasKey(const std::string& key);
  static void SetInt(const std::string& key, int value);
  static void SetFloat(const std::string& key, float value);
  static void SetString(const std::string& key, const std::string& value);
  static void DeleteKey(const std::string& key);
  // Commits now instead of at the end of the frame.
  static void Save();
};

}  // namespace engine
