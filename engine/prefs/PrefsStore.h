#pragma once
// The persistent key/value settings store on SQLite. Reads come from memory; what was
// written in a frame is committed in one transaction at the end of that frame, so a crash
// loses at most the frame in progress and never corrupts the file.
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

  PrefsStore() = default;  // memory only until Open
  ~PrefsStore();
  PrefsStore(const PrefsStore&) = delete;
  PrefsStore& operator=(const PrefsStore&) = delete;

  // Loads the file, creating it when missing. A damaged file is renamed aside (with a log
  // line) and the store starts empty. False when no file could be used at all: the store
  // then keeps working in memory.
  bool Open(const std::filesystem::path& file);
  void Close();  // commits first
  const std::filesystem::path& path() const { return path_; }
  bool persistent() const { return db_ != nullptr; }
  // Where the last damaged file was put, if any.
  const std::optional<std::filesystem::path>& setAside() const { return setAside_; }

  // A missing key, or a key holding another type, reads as the default.
  int GetInt(const std::string& key, int defaultValue = 0) const;
  float GetFloat(const std::string& key, float defaultValue = 0.0f) const;
  std::string GetString(const std::string& key, const std::string& defaultValue = "") const;
  bool HasKey(const std::string& key) const { return values_.count(key) != 0; }
  void SetInt(const std::string& key, int value) { Set(key, value); }
  void SetFloat(const std::string& key, float value) { Set(key, value); }
  void SetString(const std::string& key, const std::string& value) { Set(key, value); }

  bool dirty() const { return !dirty_.empty(); }
  // One transaction for everything written since the last commit.
  void Commit();

  // For tools (the prefs listing), not game code: every entry sorted by key.
  std::vector<std::pair<std::string, Value>> Entries() const;

 private:
  void Set(const std::string& key, Value v);
  bool OpenFile(const std::filesystem::path& file, std::string& error);
  bool Load(std::string& error);
  void SetAside(const std::filesystem::path& file);
  void CloseDb();

  std::filesystem::path path_;
  std::optional<std::filesystem::path> setAside_;
  std::unordered_map<std::string, Value> values_;
  std::unordered_set<std::string> dirty_;
  sqlite3* db_ = nullptr;
  sqlite3_stmt* upsert_ = nullptr;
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
  // Commits now instead of at the end of the frame.
  static void Save();
};

}  // namespace engine
