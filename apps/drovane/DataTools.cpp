/*
 * Shows and clears what the game keeps in its data folder: settings in prefs.db, events in
 * events.jsonl. ShowPrefs and ShowEvents read a file and print it as plain text or JSON, with
 * warnings on stderr so that they stay out of the data. Stored text may hold any bytes, so it goes
 * through Printable for a listing, and through JsonString or the JSON library's own dump for JSON.
 * EmptyDataFolder checks every name against WrittenByTheGame before it removes the first file.
 */
#include "apps/drovane/DataTools.h"

#include <cmath>
#include <cstdio>

#include "engine/Engine.h"
#include "platform/analytics/EventLog.h"
#include "platform/consent/DevicePreferences.h"

namespace drovane {
namespace {

// Everything the game writes in its data folder, by name; a new kind of file joins here.
bool WrittenByTheGame(const std::string& name) {
  static const char* const kExact[] = {"prefs.db",     "prefs.db-wal",
                                       "prefs.db-shm", "prefs.db-journal",
                                       "events.jsonl", consent::DevicePreferences::kFileName};
  for (const char* exact : kExact)
    if (name == exact) return true;
  // The device preferences' half-written copy and a damaged file set aside.
  const std::string device = consent::DevicePreferences::kFileName;
  if (name == device + ".tmp" || name == device + ".damaged") return true;
  // A starts-with test: "prefs.db.damaged-wal" passes, "old-prefs.db.damaged" does not.
  return name.rfind("prefs.db.damaged", 0) == 0;  // set aside, with their journals
}

// The length of the UTF-8 sequence starting at s[i], or 0 when it is not one.
std::size_t Utf8Length(const std::string& s, std::size_t i) {
  // The top bits of the first byte give the length: 0xC3 >> 5 is 6, so two bytes. A continuation
  // byte such as 0xA9 fits no pattern when it comes first and gives 0.
  const auto c = static_cast<unsigned char>(s[i]);
  std::size_t n = c < 0x80           ? 1
                  : (c >> 5) == 0x6  ? 2
                  : (c >> 4) == 0xe  ? 3
                  : (c >> 3) == 0x1e ? 4
                                     : 0;
  // A sequence cut off by the end of the string is refused here, before the loop below could read
  // past it.
  if (n == 0 || i + n > s.size()) return 0;
  for (std::size_t k = 1; k < n; ++k)
    if ((static_cast<unsigned char>(s[i + k]) & 0xc0) != 0x80) return 0;
  return n;
}

// Walks the string one sequence at a time. Only plain printable ASCII goes through escape; longer
// sequences are copied whole, and the rest is spelled out in hex.
template <typename Escape>
std::string Transcode(const std::string& s, Escape escape) {
  std::string out;
  for (std::size_t i = 0; i < s.size();) {
    const auto c = static_cast<unsigned char>(s[i]);
    std::size_t n = Utf8Length(s, i);
    if (n == 1 && c >= 0x20 && c != 0x7f) {
      out += escape(c);
    } else if (n > 1) {
      out.append(s, i, n);
    } else {
      char buf[8];
      std::snprintf(buf, sizeof buf, n == 1 ? "\\u%04x" : "\\x%02x", c);
      out += buf;
      // For a bad byte n is 0 here, and without this the loop would never move on.
      n = 1;
    }
    i += n;
  }
  return out;
}

}  // namespace

std::string Printable(const std::string& s) {
  return Transcode(s, [](unsigned char c) { return std::string(1, static_cast<char>(c)); });
}

std::string JsonString(const std::string& s) {
  // Bytes that are not UTF-8 become U+FFFD: JSON has no way to carry them.
  std::string valid;
  // One replacement per bad byte, stepping a single byte each time, so valid text right after it
  // is still picked up.
  for (std::size_t i = 0; i < s.size();) {
    std::size_t n = Utf8Length(s, i);
    if (n == 0) {
      valid += "\xef\xbf\xbd";
      i += 1;
    } else {
      valid.append(s, i, n);
      i += n;
    }
  }
  std::string out = "\"";
  // Going byte by byte is enough: within a multi-byte sequence every byte is 0x80 or above, so
  // none can be mistaken for a quote, a backslash or a control character.
  for (unsigned char c : valid) {
    if (c == '"' || c == '\\') {
      out += '\\';
      out += static_cast<char>(c);
    } else if (c < 0x20 || c == 0x7f) {
      char buf[8];
      std::snprintf(buf, sizeof buf, "\\u%04x", c);
      out += buf;
    } else {
      out += static_cast<char>(c);
    }
  }
  return out + "\"";
}

// True when the folder is missing or has been emptied; the folder itself stays. On false, why
// holds the reason.
bool EmptyDataFolder(const std::filesystem::path& folder, std::string& why) {
  std::error_code ec;
  if (!std::filesystem::exists(folder, ec)) return true;
  if (!std::filesystem::is_directory(folder, ec)) {
    why = "'" + folder.string() + "' is not a folder";
    return false;
  }
  std::vector<std::filesystem::path> ours;
  for (const auto& entry : std::filesystem::directory_iterator(folder, ec)) {
    const std::string name = entry.path().filename().string();
    // One foreign entry stops everything while nothing has been removed yet. A subfolder is
    // refused even under one of the game's own names.
    if (!WrittenByTheGame(name) || entry.is_directory()) {
      why = "'" + folder.string() + "' holds '" + Printable(name) +
            "', which the game did not write; nothing was removed";
      return false;
    }
    ours.push_back(entry.path());
  }
  // If the folder cannot be opened the loop above runs zero times, just as for an empty one; only
  // ec tells the two apart.
  if (ec) {
    why = "cannot list '" + folder.string() + "': " + ec.message();
    return false;
  }
  for (const auto& file : ours) {
    std::filesystem::remove(file, ec);
    // Stops at the first failure, and files removed before it stay removed. A file that has
    // vanished since the listing is no error.
    if (ec) {
      why = "cannot remove '" + file.string() + "': " + ec.message();
      return false;
    }
  }
  return true;
}

int ShowPrefs(const std::filesystem::path& folder, bool json) {
  engine::PrefsStore::Snapshot seen = engine::PrefsStore::Read(folder / "prefs.db");
  if (!seen.ok) {
    std::fprintf(stderr, "drovane prefs: %s\n", Printable(seen.error).c_str());
    return 1;
  }
  if (seen.skippedRows > 0)
    std::fprintf(stderr, "drovane prefs: %d unreadable entries are not shown\n", seen.skippedRows);
  if (json) std::printf("{");
  bool first = true;
  for (auto& [key, value] : seen.entries) {
    std::string shown;
    if (auto* i = std::get_if<int>(&value)) shown = std::to_string(*i);
    if (auto* f = std::get_if<float>(&value)) {
      char buf[32];
      // Nine significant digits are enough to read the same float back; 0.1f shows as 0.100000001.
      std::snprintf(buf, sizeof buf, "%.9g", static_cast<double>(*f));
      // JSON has no infinities: null there, the number in the listing.
      shown = json && !std::isfinite(*f) ? "null" : buf;
    }
    if (auto* t = std::get_if<std::string>(&value))
      shown = json ? JsonString(*t) : std::string(1, '"').append(Printable(*t)).append(1, '"');
    if (json) {
      std::printf("%s%s: %s", first ? "" : ", ", JsonString(key).c_str(), shown.c_str());
    } else {
      std::printf("%-28s %s\n", Printable(key).c_str(), shown.c_str());
    }
    first = false;
  }
  if (json) {
    std::printf("}\n");
  } else if (seen.entries.empty()) {
    std::printf("(the settings store in %s is empty)\n", Printable(folder.string()).c_str());
  }
  return 0;
}

// Prints the message itself and only reports the clash; stopping is up to the caller.
bool HeldByAnotherCopy(engine::Runtime& rt, const std::filesystem::path& folder) {
  if (!rt.prefs().heldByAnother()) return false;
  std::fprintf(stderr,
               "drovane: another copy of the game is running on the data folder %s; close it "
               "first (or pass another --data)\n",
               Printable(folder.string()).c_str());
  return true;
}

int ShowEvents(const std::filesystem::path& folder, bool json) {
  const auto file = folder / "events.jsonl";
  std::error_code ec;
  // No file means no events yet, which counts as success.
  if (!std::filesystem::exists(file, ec)) {
    std::printf("no events in '%s'\n", Printable(folder.string()).c_str());
    return 0;
  }
  int skipped = 0;
  const auto events = analytics::EventLog::ReadFile(file.string(), &skipped);
  for (const auto& e : events) {
    if (json) {
      // One compact object a line. With replace, text that is not valid UTF-8 gets a substitute
      // character, where the default handler would throw.
      std::printf("%s\n", e.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace).c_str());
      continue;
    }
    std::string line = e.value("service", "?") + " " + e.value("type", "?");
    for (auto& [key, value] : e.items())
      if (key != "service" && key != "type" && key != "t")
        line += " " + key + "=" +
                (value.is_string()
                     ? value.get<std::string>()
                     : value.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace));
    std::printf("%s\n", Printable(line).c_str());
  }
  if (!json) std::printf("%zu events\n", events.size());
  if (skipped) std::fprintf(stderr, "drovane events: %d damaged lines skipped\n", skipped);
  return 0;
}

}  // namespace drovane
