#pragma once
// Diagnostic log of the engine and the game: levelled lines to a sink (stderr by default).
#include <functional>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

enum class LogLevel { Info = 0, Warning = 1, Error = 2 };

class Log {
 public:
  using Sink = std::function<void(LogLevel, const std::string&)>;

  template <class... Args>
  static void Info(const Args&... args) {
    Write(LogLevel::Info, Join(args...));
  }
  template <class... Args>
  static void Warning(const Args&... args) {
    Write(LogLevel::Warning, Join(args...));
  }
  template <class... Args>
  static void Error(const Args&... args) {
    Write(LogLevel::Error, Join(args...));
  }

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
