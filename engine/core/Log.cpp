/*
 * Filters log lines by level and hands those that pass to a single replaceable sink. The sink and
 * the minimum level are function-local statics, built on first use and shared by the whole
 * program. LogCapture swaps both while it lives and puts them back in its destructor, so nested
 * captures must end in reverse order of creation.
 */
#include "engine/core/Log.h"

#include <cstdio>

namespace engine {
namespace {

const char* Prefix(LogLevel level) {
  switch (level) {
    case LogLevel::Info:
      return "";
    case LogLevel::Warning:
      return "warning: ";
    case LogLevel::Error:
      return "error: ";
  }
  return "";
}

Log::Sink& CurrentSink() {
  static Log::Sink sink = [](LogLevel level, const std::string& line) {
    std::fprintf(stderr, "%s%s\n", Prefix(level), line.c_str());
  };
  return sink;
}

LogLevel& CurrentMinimum() {
  static LogLevel level = LogLevel::Warning;
  return level;
}

}  // namespace

void Log::Write(LogLevel level, const std::string& line) {
  if (level < CurrentMinimum()) return;
  // An empty sink is allowed: the line is then dropped.
  if (auto& sink = CurrentSink()) sink(level, line);
}

void Log::SetMinimumLevel(LogLevel level) {
  CurrentMinimum() = level;
}
LogLevel Log::MinimumLevel() {
  return CurrentMinimum();
}

Log::Sink Log::SetSink(Sink sink) {
  Sink previous = std::move(CurrentSink());
  CurrentSink() = std::move(sink);
  return previous;
}

// The old level is read in the initializer, before the body lowers the minimum to Info so that
// every level reaches the capture.
LogCapture::LogCapture() : previousLevel_(Log::MinimumLevel()) {
  Log::SetMinimumLevel(LogLevel::Info);
  previous_ = Log::SetSink([this](LogLevel level, const std::string& line) {
    lines_.push_back(line);
    levels_.push_back(level);
  });
}

LogCapture::~LogCapture() {
  Log::SetSink(std::move(previous_));
  Log::SetMinimumLevel(previousLevel_);
}

bool LogCapture::Contains(std::string_view fragment) const {
  for (const auto& line : lines_)
    if (line.find(fragment) != std::string::npos) return true;
  return false;
}

int LogCapture::Count(LogLevel level) const {
  int n = 0;
  for (auto l : levels_)
    n += (l == level);
  return n;
}

}  // namespace engine
