#include "engine/prefs/PrefsStore.h"

#include <fcntl.h>
#include <sqlite3.h>
#include <sys/file.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <functional>

#include "engine/core/Log.h"
#include "engine/core/Runtime.h"

namespace engine {
namespace {

// The kinds as stored: readable with the sqlite3 shell, one row a key.
constexpr const char* kKinds[] = {"int", "float", "string"};
// While the file cannot be written, a reopen is tried this often (in commits, about a second
// at the usual frame rates): often enough to save soon after the trouble clears, rarely
// enough to cost nothing meanwhile.
constexpr std::int64_t kCommitsBetweenRetries = 60;
// Opening may wait this long for a checkpoint of another reader; commits never wait.
constexpr int kOpenBusyMs = 250;

int Primary(int rc) {
  return rc & 0xff;
}

bool IsDamage(int rc) {
  return Primary(rc) == SQLITE_CORRUPT || Primary(rc) == SQLITE_NOTADB;
}

std::string Describe(sqlite3* db, int rc) {
  std::string out = db ? sqlite3_errmsg(db) : sqlite3_errstr(rc);
  if (int err = db ? sqlite3_system_errno(db) : 0) out += std::string(" (") + strerror(err) + ")";
  return out;
}

int Exec(sqlite3* db, const char* sql, std::string& error) {
  char* msg = nullptr;
  int rc = sqlite3_exec(db, sql, nullptr, nullptr, &msg);
  if (rc != SQLITE_OK) {
    error = msg ? msg : sqlite3_errstr(rc);
    sqlite3_free(msg);
  }
  return rc;
}

// Steps a statement that returns no rows and leaves it ready for the next time.
int Run(sqlite3* db, sqlite3_stmt* st, std::string& error) {
  const int rc = sqlite3_step(st);
  if (rc != SQLITE_DONE) error = Describe(db, rc);
  sqlite3_reset(st);
  return rc;
}

// A percent-encoded file: URI, for opening a file as immutable whatever its name holds.
std::string FileUri(const std::filesystem::path& file, const char* query) {
  std::string out = "file:";
  for (unsigned char c : std::filesystem::absolute(file).string()) {
    if (std::isalnum(c) || c == '/' || c == '-' || c == '_' || c == '.' || c == '~') {
      out += static_cast<char>(c);
    } else {
      char buf[4];
      std::snprintf(buf, sizeof buf, "%%%02X", c);
      out += buf;
    }
  }
  return out + "?" + query;
}

// Structural damage fails the check; a row that merely breaks the table's rules (a kind the
// game does not know, a missing value) is for Load to skip, not a reason to lose the rest.
int CheckIntegrity(sqlite3* db, std::string& error) {
  sqlite3_stmt* check = nullptr;
  int rc = sqlite3_prepare_v2(db, "PRAGMA quick_check", -1, &check, nullptr);
  if (rc != SQLITE_OK) {
    error = Describe(db, rc);
    return rc;
  }
  int result = SQLITE_OK;
  while ((rc = sqlite3_step(check)) == SQLITE_ROW) {
    const unsigned char* t = sqlite3_column_text(check, 0);
    std::string row = t ? reinterpret_cast<const char*>(t) : "";
    if (row == "ok" || row.rfind("CHECK constraint failed", 0) == 0 ||
        row.rfind("NULL value in", 0) == 0)
      continue;
    error = "integrity check failed: " + row;
    result = SQLITE_CORRUPT;
    break;
  }
  if (result == SQLITE_OK && rc != SQLITE_DONE) {
    error = Describe(db, rc);
    result = rc;
  }
  sqlite3_finalize(check);
  return result;
}

int ReadRows(sqlite3* db, const std::function<void(std::string, PrefsStore::Value)>& put,
             int& skipped, std::string& error) {
  skipped = 0;
  sqlite3_stmt* st = nullptr;
  // A game killed between creating the file and its table left a store with nothing in it
  // yet, not a broken one: the tools show it empty, and the next launch makes the table.
  int rc = sqlite3_prepare_v2(
      db, "SELECT 1 FROM sqlite_master WHERE type = 'table' AND name = 'prefs'", -1, &st, nullptr);
  if (rc == SQLITE_OK) {
    rc = sqlite3_step(st);
    sqlite3_finalize(st);
    st = nullptr;
    if (rc == SQLITE_DONE) return SQLITE_OK;
    if (rc == SQLITE_ROW) rc = SQLITE_OK;
  }
  if (rc == SQLITE_OK)
    rc = sqlite3_prepare_v2(db, "SELECT key, kind, value FROM prefs", -1, &st, nullptr);
  if (rc != SQLITE_OK) {
    error = Describe(db, rc);
    return rc;
  }
  while ((rc = sqlite3_step(st)) == SQLITE_ROW) {
    const unsigned char* k = sqlite3_column_text(st, 0);
    const unsigned char* kind = sqlite3_column_text(st, 1);
    if (!k || !kind) {
      ++skipped;
      continue;
    }
    std::string key(reinterpret_cast<const char*>(k));
    std::string kd(reinterpret_cast<const char*>(kind));
    int type = sqlite3_column_type(st, 2);
    if (kd == "int" && type == SQLITE_INTEGER) {
      sqlite3_int64 v = sqlite3_column_int64(st, 2);
      if (v < INT32_MIN || v > INT32_MAX) {
        ++skipped;
        continue;
      }
      put(std::move(key), static_cast<int>(v));
    } else if (kd == "float" && (type == SQLITE_FLOAT || type == SQLITE_INTEGER)) {
      put(std::move(key), static_cast<float>(sqlite3_column_double(st, 2)));
    } else if (kd == "string" && type == SQLITE_TEXT) {
      put(std::move(key), std::string(reinterpret_cast<const char*>(sqlite3_column_text(st, 2)),
                                      static_cast<std::size_t>(sqlite3_column_bytes(st, 2))));
    } else {
      ++skipped;
    }
  }
  sqlite3_finalize(st);
  if (rc != SQLITE_DONE) {
    error = Describe(db, rc);
    return rc;
  }
  return SQLITE_OK;
}

// Opens read-only without creating anything beside a cleanly closed file: its journal is
// then empty, and an immutable open reads the file alone.
sqlite3* OpenForReading(const std::filesystem::path& file, std::string& error, int& rc) {
  sqlite3* db = nullptr;
  std::error_code ec;
  const bool journal = std::filesystem::exists(file.string() + "-wal", ec);
  if (journal) {
    rc = sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READONLY, nullptr);
  } else {
    rc = sqlite3_open_v2(FileUri(file, "immutable=1").c_str(), &db,
                         SQLITE_OPEN_READONLY | SQLITE_OPEN_URI, nullptr);
  }
  if (rc != SQLITE_OK) {
    error = Describe(db, rc);
    sqlite3_close(db);
    return nullptr;
  }
  sqlite3_busy_timeout(db, kOpenBusyMs);
  return db;
}

}  // namespace

PrefsStore::~PrefsStore() {
  Close();
}

bool PrefsStore::Open(const std::filesystem::path& file) {
  Close();
  path_ = file;
  setAside_.reset();
  values_.clear();
  dirty_.clear();
  problem_.clear();
  failedCommits_ = 0;
  state_ = State::Memory;

  if (!TakeFolderLock(file)) {
    problem_ = "another copy of the game is using the folder '" + file.parent_path().string() + "'";
    Snapshot seen = Read(file);
    for (auto& [key, value] : seen.entries)
      Put(std::move(key), std::move(value));
    state_ = State::HeldByAnother;
    Log::Error("settings store: ", problem_, "; this copy shows its settings but saves nothing");
    return false;
  }

  std::string error;
  Failure failure = OpenFile(file, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, error);
  if (failure == Failure::None) {
    if (sqlite3_db_readonly(db_, "main") == 1) {
      failure = Failure::Other;
      error = "the file is read-only";
    } else {
      state_ = State::ReadWrite;
      return true;
    }
  }
  CloseDb();
  values_.clear();

  if (failure == Failure::Damaged) {
    Log::Error("settings store '", file.string(), "' is damaged (", error,
               "); it is set aside and the game starts with fresh settings");
    if (!SetAside(file)) {
      problem_ = "a damaged file could not be moved aside";
      Log::Error("settings store: '", file.string(),
                 "' is kept where it is; this run keeps its settings in memory only");
      return false;
    }
    error.clear();
    if (OpenFile(file, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, error) == Failure::None) {
      state_ = State::ReadWrite;
      return true;
    }
    CloseDb();
    values_.clear();
    problem_ = error;
    Log::Error("settings store '", file.string(), "' cannot be created (", error,
               "); settings are kept in memory only");
    return false;
  }

  // Not damage: the file stays as it is. What can be read is loaded and saving is retried.
  problem_ = error;
  std::string readError;
  int rc = SQLITE_OK;
  std::error_code ec;
  if (std::filesystem::is_regular_file(file, ec)) {
    if (sqlite3* db = OpenForReading(file, readError, rc)) {
      int skipped = 0;
      rc = CheckIntegrity(db, readError);
      if (rc == SQLITE_OK)
        rc = ReadRows(
            db, [this](std::string k, Value v) { Put(std::move(k), std::move(v)); }, skipped,
            readError);
      sqlite3_close(db);
      if (rc == SQLITE_OK) {
        state_ = State::ReadOnly;
        commitsUntilRetry_ = kCommitsBetweenRetries;
        Log::Error("settings store '", file.string(), "' cannot be written (", error,
                   "); its settings are loaded and saving is retried");
        return false;
      }
      values_.clear();
    }
  }
  Log::Error("settings store '", file.string(), "' cannot be opened (", error,
             "); the file is left as it is and settings are kept in memory only");
  return false;
}

PrefsStore::Failure PrefsStore::OpenFile(const std::filesystem::path& file, int flags,
                                         std::string& error) {
  std::error_code ec;
  if (std::filesystem::is_directory(file, ec)) {
    error = "it is a folder, not a file";
    return Failure::Other;
  }
  int rc = sqlite3_open_v2(file.c_str(), &db_, flags, nullptr);
  if (rc != SQLITE_OK) {
    error = Describe(db_, rc);
    return IsDamage(rc) ? Failure::Damaged : Failure::Other;
  }
  sqlite3_busy_timeout(db_, kOpenBusyMs);
  // WAL with NORMAL sync: a killed process loses nothing committed, and a commit is cheap.
  rc = Exec(db_, "PRAGMA journal_mode=WAL", error);
  if (rc == SQLITE_OK) rc = Exec(db_, "PRAGMA synchronous=NORMAL", error);
  if (rc == SQLITE_OK) rc = CheckIntegrity(db_, error);
  if (rc == SQLITE_OK)
    rc = Exec(db_,
              "CREATE TABLE IF NOT EXISTS prefs ("
              " key TEXT PRIMARY KEY NOT NULL,"
              " kind TEXT NOT NULL CHECK (kind = 'int' OR kind = 'float' OR kind = 'string'),"
              " value NOT NULL)",
              error);
  if (rc == SQLITE_OK) {
    rc = sqlite3_prepare_v2(
        db_,
        "INSERT INTO prefs (key, kind, value) VALUES (?1, ?2, ?3) "
        "ON CONFLICT(key) DO UPDATE SET kind = excluded.kind, value = excluded.value",
        -1, &upsert_, nullptr);
    if (rc == SQLITE_OK)
      rc = sqlite3_prepare_v2(db_, "DELETE FROM prefs WHERE key = ?1", -1, &remove_, nullptr);
    if (rc == SQLITE_OK) rc = sqlite3_prepare_v2(db_, "BEGIN IMMEDIATE", -1, &begin_, nullptr);
    if (rc == SQLITE_OK) rc = sqlite3_prepare_v2(db_, "COMMIT", -1, &commit_, nullptr);
    if (rc != SQLITE_OK) error = Describe(db_, rc);
  }
  int skipped = 0;
  if (rc == SQLITE_OK)
    rc = ReadRows(
        db_, [this](std::string k, Value v) { Put(std::move(k), std::move(v)); }, skipped, error);
  if (rc != SQLITE_OK) return IsDamage(rc) ? Failure::Damaged : Failure::Other;
  if (skipped > 0)
    Log::Warning("settings store: ", skipped, " unreadable entries were skipped (defaults apply)");
  // From here on the frame never waits for the disk: a busy file just means a later commit.
  sqlite3_busy_timeout(db_, 0);
  return Failure::None;
}

bool PrefsStore::TakeFolderLock(const std::filesystem::path& file) {
  std::filesystem::path folder = file.parent_path();
  if (folder.empty()) folder = ".";
  int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return true;  // no folder to share: opening the file will say what is wrong
  // The lock goes with the process, so a copy that was killed leaves nothing to clean up.
  if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
    const bool held = errno == EWOULDBLOCK;
    ::close(fd);
    return !held;
  }
  lockFd_ = fd;
  return true;
}

bool PrefsStore::SetAside(const std::filesystem::path& file) {
  std::error_code ec;
  std::filesystem::path target = file.string() + ".damaged";
  for (int n = 1; std::filesystem::exists(target, ec); ++n)
    target = file.string() + ".damaged." + std::to_string(n);
  std::filesystem::rename(file, target, ec);
  if (ec) {
    Log::Error("settings store: could not move '", file.string(), "' aside: ", ec.message());
    return false;
  }
  setAside_ = target;
  Log::Warning("settings store: the damaged file is kept as '", target.string(), "'");
  // The journal files belong to the damaged database, not to the new one.
  for (const char* suffix : {"-wal", "-shm", "-journal"}) {
    std::filesystem::path side = file.string() + suffix;
    if (!std::filesystem::exists(side, ec)) continue;
    std::filesystem::rename(side, target.string() + suffix, ec);
    if (ec)
      Log::Warning("settings store: could not move '", side.string(), "' aside: ", ec.message());
  }
  return true;
}

void PrefsStore::CloseDb() {
  for (sqlite3_stmt** st : {&begin_, &commit_}) {
    if (*st) sqlite3_finalize(*st);
    *st = nullptr;
  }
  if (upsert_) sqlite3_finalize(upsert_);
  upsert_ = nullptr;
  if (remove_) sqlite3_finalize(remove_);
  remove_ = nullptr;
  if (db_) sqlite3_close(db_);
  db_ = nullptr;
}

void PrefsStore::Close() {
  Commit();
  if (failedCommits_ > 0 || (state_ == State::ReadOnly && !dirty_.empty()))
    Log::Error("settings store: the last changes of this run could not be saved to '",
               path_.string(), "' (", failedCommits_ > 0 ? firstFailure_ : problem_, ")");
  CloseDb();
  if (lockFd_ >= 0) ::close(lockFd_);
  lockFd_ = -1;
  state_ = State::Memory;
  failedCommits_ = 0;
}

const PrefsStore::Value* PrefsStore::Find(const std::string& key) const {
  auto it = values_.find(key);
  return it != values_.end() && it->second.present ? &it->second.value : nullptr;
}

int PrefsStore::GetInt(const std::string& key, int def) const {
  const int* v = std::get_if<int>(Find(key));
  return v ? *v : def;
}

float PrefsStore::GetFloat(const std::string& key, float def) const {
  const float* v = std::get_if<float>(Find(key));
  return v ? *v : def;
}

std::string PrefsStore::GetString(const std::string& key, const std::string& def) const {
  const std::string* v = std::get_if<std::string>(Find(key));
  return v ? *v : def;
}

void PrefsStore::SetFloat(const std::string& key, float value) {
  if (std::isnan(value)) {
    if (refusedKeys_.insert(key).second)
      Log::Error("settings store: '", key, "' cannot hold NaN; the write is refused");
    return;
  }
  Set(key, value);
}

void PrefsStore::Set(const std::string& key, Value v) {
  // A new key starts as a hole, so that it differs from every value.
  auto& entry = *values_.try_emplace(key, Slot{Value{}, false}).first;
  Slot& slot = entry.second;
  if (slot.present && slot.value == v) return;
  slot.value = std::move(v);
  slot.present = true;
  MarkDirty(entry);
}

void PrefsStore::MarkDirty(Slots::value_type& entry) {
  if (entry.second.dirty) return;
  entry.second.dirty = true;
  dirty_.push_back(&entry);
}

void PrefsStore::ClearDirty() {
  for (Slots::value_type* entry : dirty_) {
    entry->second.dirty = false;
    if (!entry->second.present) values_.erase(values_.find(entry->first));
  }
  dirty_.clear();
}

void PrefsStore::TryReopenForWriting() {
  std::string error;
  // The memory holds what the file held plus this run's changes: nothing to reload. Swapped,
  // not copied, so the pending writes' addresses stay good.
  Slots kept;
  kept.swap(values_);
  if (OpenFile(path_, SQLITE_OPEN_READWRITE, error) == Failure::None &&
      sqlite3_db_readonly(db_, "main") == 0) {
    values_.swap(kept);
    state_ = State::ReadWrite;
    problem_.clear();
    Log::Warning("settings store: '", path_.string(), "' can be written again; saving");
    return;
  }
  CloseDb();
  values_.swap(kept);
}

void PrefsStore::NoteFailedCommit(const std::string& error) {
  ++failedCommits_;
  if (failedCommits_ == 1) {
    firstFailure_ = error;
    Log::Error("settings store: cannot save (", error,
               "); the values stay in memory and saving is retried");
    return;
  }
  // One line, then a count now and then: a run that cannot save must not flood the log.
  for (int n = 10; n > 0 && n <= failedCommits_; n *= 10)
    if (n == failedCommits_) {
      Log::Warning("settings store: ", failedCommits_, " saves failed so far (latest: ", error,
                   ")");
      break;
    }
}

void PrefsStore::DeleteKey(const std::string& key) {
  auto it = values_.find(key);
  if (it == values_.end() || !it->second.present) return;
  it->second.present = false;
  it->second.value = Value{};  // a long string's memory goes now, not at the commit
  MarkDirty(*it);
}

void PrefsStore::Commit() {
  if (dirty_.empty()) return;
  if (state_ == State::Memory || state_ == State::HeldByAnother) {
    ClearDirty();
    return;
  }
  if (state_ == State::ReadOnly) {
    if (--commitsUntilRetry_ > 0) return;
    commitsUntilRetry_ = kCommitsBetweenRetries;
    TryReopenForWriting();
    if (state_ != State::ReadWrite) return;
  }
  std::string error;
  if (Run(db_, begin_, error) != SQLITE_DONE) {
    NoteFailedCommit(error);
    return;
  }
  bool ok = true;
  std::vector<Slots::value_type*> refused;
  // Keys and values are bound without a copy: they live in their slots until the step is over.
  for (Slots::value_type* entry : dirty_) {
    const std::string& key = entry->first;
    const Slot& slot = entry->second;
    if (!slot.present) {
      sqlite3_bind_text(remove_, 1, key.data(), static_cast<int>(key.size()), SQLITE_STATIC);
      if (Run(db_, remove_, error) == SQLITE_DONE) continue;
      ok = false;
      break;
    }
    const Value& v = slot.value;
    sqlite3_bind_text(upsert_, 1, key.data(), static_cast<int>(key.size()), SQLITE_STATIC);
    sqlite3_bind_text(upsert_, 2, kKinds[v.index()], -1, SQLITE_STATIC);
    if (auto* i = std::get_if<int>(&v)) {
      sqlite3_bind_int(upsert_, 3, *i);
    } else if (auto* f = std::get_if<float>(&v)) {
      sqlite3_bind_double(upsert_, 3, *f);
    } else {
      const auto& s = std::get<std::string>(v);
      sqlite3_bind_text(upsert_, 3, s.data(), static_cast<int>(s.size()), SQLITE_STATIC);
    }
    const int rc = Run(db_, upsert_, error);
    if (rc == SQLITE_DONE) continue;
    const int primary = Primary(rc);
    if (primary == SQLITE_CONSTRAINT || primary == SQLITE_TOOBIG || primary == SQLITE_MISMATCH) {
      // This key alone cannot be stored; the others of the frame still are.
      if (refusedKeys_.insert(key).second)
        Log::Error("settings store: '", key, "' cannot be saved (", error, ")");
      refused.push_back(entry);
      continue;
    }
    ok = false;
    break;
  }
  if (ok) ok = Run(db_, commit_, error) == SQLITE_DONE;
  if (ok) {
    ClearDirty();
    if (failedCommits_ > 0)
      Log::Warning("settings store: saved again after ", failedCommits_, " failed attempts");
    failedCommits_ = 0;
    return;
  }
  if (!refused.empty()) {
    for (Slots::value_type* entry : refused)
      entry->second.dirty = false;
    std::erase_if(dirty_, [](const Slots::value_type* entry) { return !entry->second.dirty; });
  }
  // A full disk or an I/O error may already have ended the transaction; the cause is what
  // the log needs, not the rollback's complaint about it.
  std::string ignored;
  if (!sqlite3_get_autocommit(db_)) Exec(db_, "ROLLBACK", ignored);
  NoteFailedCommit(error);
}

std::vector<PrefsStore::Entry> PrefsStore::Entries() const {
  std::vector<Entry> out;
  for (const auto& [key, slot] : values_)
    if (slot.present) out.emplace_back(key, slot.value);
  std::sort(out.begin(), out.end(), [](auto& a, auto& b) { return a.first < b.first; });
  return out;
}

PrefsStore::Snapshot PrefsStore::Read(const std::filesystem::path& file) {
  Snapshot out;
  std::error_code ec;
  if (!std::filesystem::exists(file, ec)) {
    out.error = "no settings store at '" + file.string() + "'";
    return out;
  }
  if (!std::filesystem::is_regular_file(file, ec)) {
    out.error = "'" + file.string() + "' is not a file";
    return out;
  }
  int rc = SQLITE_OK;
  sqlite3* db = OpenForReading(file, out.error, rc);
  if (!db) return out;
  rc = CheckIntegrity(db, out.error);
  if (rc == SQLITE_OK)
    rc = ReadRows(
        db, [&](std::string k, Value v) { out.entries.emplace_back(std::move(k), std::move(v)); },
        out.skippedRows, out.error);
  sqlite3_close(db);
  if (rc != SQLITE_OK) {
    if (IsDamage(rc)) out.error = "the file is damaged (" + out.error + ")";
    out.entries.clear();
    return out;
  }
  std::sort(out.entries.begin(), out.entries.end(),
            [](auto& a, auto& b) { return a.first < b.first; });
  out.ok = true;
  return out;
}

namespace {
PrefsStore& P() {
  return Runtime::Current().prefs();
}
}  // namespace

int PlayerPrefs::GetInt(const std::string& key, int def) {
  return P().GetInt(key, def);
}
float PlayerPrefs::GetFloat(const std::string& key, float def) {
  return P().GetFloat(key, def);
}
std::string PlayerPrefs::GetString(const std::string& key, const std::string& def) {
  return P().GetString(key, def);
}
bool PlayerPrefs::HasKey(const std::string& key) {
  return P().HasKey(key);
}
void PlayerPrefs::DeleteKey(const std::string& key) {
  P().DeleteKey(key);
}
void PlayerPrefs::SetInt(const std::string& key, int v) {
  P().SetInt(key, v);
}
void PlayerPrefs::SetFloat(const std::string& key, float v) {
  P().SetFloat(key, v);
}
void PlayerPrefs::SetString(const std::string& key, const std::string& v) {
  P().SetString(key, v);
}
void PlayerPrefs::Save() {
  P().Commit();
}

}  // namespace engine
