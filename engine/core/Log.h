#pragma once
// Diagnostic log of the engine and the game: levelled lines to a sink (stderr by default).
#include <cstdint>
#include <functional>
#include <sstream>
#include <string>
#include <string_view>
#include <unordered_set>
#include <vector>

namespace engine {

enum class LogLevel { Info = 0, Warning = 1, Error = 2 };

class Log {
 public:
  using Sink = std::function<void(LogLevel, const std::string&)>;

  // A line is put together only when its level is on: a dropped Info costs a comparison.
  template <class... Args>
  static void Info(const Args&... args) {
    if (Enabled(LogLevel::Info)) Write(LogLevel::Info, Join(args...));
  }
  template <class... Args>
  static void Warning(const Args&... args) {
    if (Enabled(LogLevel::Warning)) Write(LogLevel::Warning, Join(args...));
  }
  template <class... Args>
  static void Error(const Args&... args) {
    if (Enabled(LogLevel::Error)) Write(LogLevel::Error, Join(args...));
  }

  static bool Enabled(LogLevel level) { return level >= MinimumLevel(); }
  static void Write(LogLevel level, const std::string& line);
  // Lines below this level are dropped before they reach any sink.
  static void SetMinimumLevel(LogLevel level);
  static LogLevel MinimumLevel();
  // Replaces the stderr sink; returns the previous one so it can be restored.
  static Sink SetSink(Sink sink);

  template <class... Args>
  static std::string Join(const Args&... args) {
    std::ostringstream out;
    (out << ... << args);
    return out.str();
  }
};

// One line for a condition that would otherwise repeat every frame or every call. A member of
// the object that warns: its first occurrence is logged, later ones are not until Reset (the
// condition cleared and may be worth telling again).
class LogOnce {
 public:
  template <class... Args>
  void Warning(const Args&... args) {
    if (First()) Log::Warning(args...);
  }
  template <class... Args>
  void Error(const Args&... args) {
    if (First()) Log::Error(args...);
  }
  void Reset() { said_ = false; }
  bool said() const { return said_; }

 private:
  bool First() {
    if (said_) return false;
    said_ = true;
    return true;
  }
  bool said_ = false;
};

// The same per key, for one owner that can warn about many things (a type and an operation).
class LogOncePerKey {
 public:
  template <class... Args>
  void Warning(std::uint64_t key, const Args&... args) {
    if (said_.insert(key).second) Log::Warning(args...);
  }
  template <class... Args>
  void Error(std::uint64_t key, const Args&... args) {
    if (said_.insert(key).second) Log::Error(args...);
  }
  void Clear() { said_.clear(); }

 private:
  std::unordered_set<std::uint64_t> said_;
};

// Collects every line written while it lives (tests read what was logged).
class LogCapture {
 public:
  LogCapture();
  ~LogCapture();
  LogCapture(const LogCapture&) = delete;
  LogCapture& operator=(const LogCapture&) = delete;

  const std::vector<std::string>& lines() const { return lines_; }
  bool Contains(std::string_view fragment) const;
  int Count(LogLevel level) const;

 private:
  std::vector<std::string> lines_;
  std::vector<LogLevel> levels_;
  Log::Sink previous_;
  LogLevel previousLevel_;
};

}  // namespace engine
