#include "engine/prefs/PrefsStore.h"

#include <sqlite3.h>

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/core/Runtime.h"

namespace engine {
namespace {

bool Exec(sqlite3* db, const char* sql, std::string& error) {
  char* msg = nullptr;
  int rc = sqlite3_exec(db, sql, nullptr, nullptr, &msg);
  if (rc != SQLITE_OK) {
    error = msg ? msg : sqlite3_errstr(rc);
    sqlite3_free(msg);
    return false;
  }
  return true;
}

// The kinds as stored: readable with the sqlite3 shell, one row a key.
constexpr const char* kKinds[] = {"int", "float", "string"};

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
  std::string error;
  if (OpenFile(file, error) && Load(error)) return true;

  Log::Error("settings store '", file.string(), "' is damaged (", error,
             "); it is set aside and the game starts with fresh settings");
  CloseDb();
  values_.clear();
  SetAside(file);
  error.clear();
  if (OpenFile(file, error) && Load(error)) return true;
  Log::Error("settings store '", file.string(), "' cannot be created (", error,
             "); settings are kept in memory only");
  CloseDb();
  values_.clear();
  return false;
}

bool PrefsStore::OpenFile(const std::filesystem::path& file, std::string& error) {
  int rc = sqlite3_open_v2(file.c_str(), &db_, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
  if (rc != SQLITE_OK) {
    error = db_ ? sqlite3_errmsg(db_) : sqlite3_errstr(rc);
    return false;
  }
  sqlite3_busy_timeout(db_, 2000);
  // WAL with NORMAL sync: a killed process loses nothing committed, and a commit is cheap.
  if (!Exec(db_, "PRAGMA journal_mode=WAL; PRAGMA synchronous=NORMAL;", error)) return false;
  sqlite3_stmt* check = nullptr;
  if (sqlite3_prepare_v2(db_, "PRAGMA quick_check", -1, &check, nullptr) != SQLITE_OK) {
    error = sqlite3_errmsg(db_);
    return false;
  }
  bool ok = sqlite3_step(check) == SQLITE_ROW &&
            std::string(reinterpret_cast<const char*>(sqlite3_column_text(check, 0))) == "ok";
  if (!ok) error = "integrity check failed";
  sqlite3_finalize(check);
  if (!ok) return false;
  if (!Exec(db_,
            "CREATE TABLE IF NOT EXISTS prefs ("
            " key TEXT PRIMARY KEY NOT NULL,"
            " kind TEXT NOT NULL CHECK (kind = 'int' OR kind = 'float' OR kind = 'string'),"
            " value NOT NULL)",
            error))
    return false;
  if (sqlite3_prepare_v2(
          db_,
          "INSERT INTO prefs (key, kind, value) VALUES (?1, ?2, ?3) "
          "ON CONFLICT(key) DO UPDATE SET kind = excluded.kind, value = excluded.value",
          -1, &upsert_, nullptr) != SQLITE_OK) {
    error = sqlite3_errmsg(db_);
    return false;
  }
  return true;
}

bool PrefsStore::Load(std::string& error) {
  sqlite3_stmt* st = nullptr;
  if (sqlite3_prepare_v2(db_, "SELECT key, kind, value FROM prefs", -1, &st, nullptr) !=
      SQLITE_OK) {
    error = sqlite3_errmsg(db_);
    return false;
  }
  int rc;
  int skipped = 0;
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
      values_[key] = static_cast<int>(v);
    } else if (kd == "float" && (type == SQLITE_FLOAT || type == SQLITE_INTEGER)) {
      values_[key] = static_cast<float>(sqlite3_column_double(st, 2));
    } else if (kd == "string" && type == SQLITE_TEXT) {
      values_[key] = std::string(reinterpret_cast<const char*>(sqlite3_column_text(st, 2)),
                                 static_cast<std::size_t>(sqlite3_column_bytes(st, 2)));
    } else {
      ++skipped;
    }
  }
  sqlite3_finalize(st);
  if (rc != SQLITE_DONE) {
    error = sqlite3_errmsg(db_);
    return false;
  }
  if (skipped > 0)
    Log::Warning("settings store: ", skipped, " unreadable entries were skipped (defaults apply)");
  return true;
}

void PrefsStore::SetAside(const std::filesystem::path& file) {
  std::error_code ec;
  std::filesystem::path target = file.string() + ".damaged";
  for (int n = 1; std::filesystem::exists(target, ec); ++n)
    target = file.string() + ".damaged." + std::to_string(n);
  std::filesystem::rename(file, target, ec);
  if (ec) {
    Log::Error("settings store: could not move '", file.string(), "' aside: ", ec.message());
    std::filesystem::remove(file, ec);
  } else {
    setAside_ = target;
    Log::Warning("settings store: the damaged file is kept as '", target.string(), "'");
  }
  // The journal files belong to the damaged database, not to the new one.
  for (const char* suffix : {"-wal", "-shm", "-journal"}) {
    std::filesystem::path side = file.string() + suffix;
    if (!std::filesystem::exists(side, ec)) continue;
    std::filesystem::rename(side, target.string() + suffix, ec);
    if (ec) std::filesystem::remove(side, ec);
  }
}

void PrefsStore::CloseDb() {
  if (upsert_) sqlite3_finalize(upsert_);
  upsert_ = nullptr;
  if (db_) sqlite3_close(db_);
  db_ = nullptr;
}

void PrefsStore::Close() {
  Commit();
  CloseDb();
}

int PrefsStore::GetInt(const std::string& key, int def) const {
  auto it = values_.find(key);
  if (it == values_.end()) return def;
  if (auto* v = std::get_if<int>(&it->second)) return *v;
  return def;
}

float PrefsStore::GetFloat(const std::string& key, float def) const {
  auto it = values_.find(key);
  if (it == values_.end()) return def;
  if (auto* v = std::get_if<float>(&it->second)) return *v;
  return def;
}

std::string PrefsStore::GetString(const std::string& key, const std::string& def) const {
  auto it = values_.find(key);
  if (it == values_.end()) return def;
  if (auto* v = std::get_if<std::string>(&it->second)) return *v;
  return def;
}

void PrefsStore::Set(const std::string& key, Value v) {
  auto it = values_.find(key);
  if (it != values_.end() && it->second == v) return;
  values_[key] = std::move(v);
  dirty_.insert(key);
}

void PrefsStore::Commit() {
  if (dirty_.empty()) return;
  if (!db_) {
    dirty_.clear();
    return;
  }
  std::string error;
  if (!Exec(db_, "BEGIN IMMEDIATE", error)) {
    Log::Error("settings store: cannot begin a write (", error, "); will retry next frame");
    return;
  }
  bool ok = true;
  for (const std::string& key : dirty_) {
    const Value& v = values_.at(key);
    sqlite3_reset(upsert_);
    sqlite3_bind_text(upsert_, 1, key.data(), static_cast<int>(key.size()), SQLITE_TRANSIENT);
    sqlite3_bind_text(upsert_, 2, kKinds[v.index()], -1, SQLITE_STATIC);
    if (auto* i = std::get_if<int>(&v)) {
      sqlite3_bind_int(upsert_, 3, *i);
    } else if (auto* f = std::get_if<float>(&v)) {
      sqlite3_bind_double(upsert_, 3, *f);
    } else {
      const auto& s = std::get<std::string>(v);
      sqlite3_bind_text(upsert_, 3, s.data(), static_cast<int>(s.size()), SQLITE_TRANSIENT);
    }
    if (sqlite3_step(upsert_) != SQLITE_DONE) {
      ok = false;
      error = sqlite3_errmsg(db_);
      break;
    }
  }
  sqlite3_reset(upsert_);
  if (ok && Exec(db_, "COMMIT", error)) {
    dirty_.clear();
    return;
  }
  Exec(db_, "ROLLBACK", error);
  Log::Error("settings store: a write failed (", error, "); it is retried next frame");
}

std::vector<std::pair<std::string, PrefsStore::Value>> PrefsStore::Entries() const {
  std::vector<std::pair<std::string, Value>> out(values_.begin(), values_.end());
  std::sort(out.begin(), out.end(), [](auto& a, auto& b) { return a.first < b.first; });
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
