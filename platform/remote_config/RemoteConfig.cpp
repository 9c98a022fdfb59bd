/*
 * Models a remote configuration service inside the process. Values pass through separate maps:
 * loading fills `server_`, a successful fetch copies it to `fetched_`, and `Activate` copies that
 * to `active_`, where `GetValue` can see it. A fetched value therefore stays invisible until
 * activation. Callbacks are queued by `Later` with a due time and run from `AfterLateUpdate`,
 * while `settings_` decides their delay and the result they report.
 */
#include "platform/remote_config/RemoteConfig.h"

#include <cmath>
#include <fstream>
#include <sstream>

#include <nlohmann/json.hpp>

#include "engine/core/Log.h"

namespace remote_config {

namespace {
// The whole text has to be one finite number. `stod` stops at the first character it can't use, so
// "30s" gives `used` 2 against a size of 3 and fails; empty or out-of-range text throws, which the
// catch turns into false.
bool ParseNumber(const std::string& text, double& out) {
  try {
    std::size_t used = 0;
    out = std::stod(text, &used);
    return used == text.size() && std::isfinite(out);
  } catch (...) {
    return false;
  }
}

bool Fail(std::string* error, std::string why) {
  if (error) *error = std::move(why);
  return false;
}

std::string TextOf(const nlohmann::json& v) {
  if (v.is_string()) return v.get<std::string>();
  if (v.is_null()) return "";
  if (v.is_boolean()) return v.get<bool>() ? "true" : "false";
  return v.dump();
}
}  // namespace

bool ConfigValue::BooleanValue() const {
  return text == "true" || text == "True" || text == "1" || text == "yes" || text == "on";
}

double ConfigValue::DoubleValue() const {
  double d = 0;
  return ParseNumber(text, d) ? d : 0.0;
}

std::int64_t ConfigValue::LongValue() const {
  double d = 0;
  // Fractions give 0 instead of being rounded: "2.5" reads as 0, "3.0" as 3. The 9.0e18 bound
  // stays below the int64 limit (about 9.22e18), beyond which the cast would be undefined.
  if (!ParseNumber(text, d) || d != std::floor(d) || std::fabs(d) > 9.0e18) return 0;
  return static_cast<std::int64_t>(d);
}

bool ParseOutcome(const std::string& text, Outcome& out) {
  static const std::pair<const char*, Outcome> kNames[] = {
      {"success", Outcome::Success},       {"throttled", Outcome::Throttled},
      {"error", Outcome::Error},           {"pending", Outcome::Pending},
      {"incomplete", Outcome::Incomplete}, {"unavailable", Outcome::Unavailable}};
  for (auto& [name, o] : kNames)
    if (text == name) return out = o, true;
  return false;
}

RemoteConfig::RemoteConfig() {
  engine::Runtime* rt = engine::Runtime::CurrentOrNull();
  if (!rt || rt->options().dataFolder.empty()) return;
  const auto file = rt->options().dataFolder / "remote-config.json";
  std::error_code ec;
  std::string why;
  // A missing file is normal and stays silent; only one that exists but fails to load is logged.
  if (std::filesystem::exists(file, ec) && !LoadServerFile(file, &why))
    engine::Log::Warning("remote config: ", why, "; the server has no values");
}

RemoteConfig& RemoteConfig::Get() {
  return engine::Runtime::Current().Service<RemoteConfig>();
}

bool RemoteConfig::LoadServerFile(const std::filesystem::path& file, std::string* error) {
  std::ifstream in(file);
  if (!in) return Fail(error, "cannot read '" + file.string() + "'");
  std::stringstream text;
  text << in.rdbuf();
  if (!LoadServerJson(text.str(), error)) {
    if (error) *error = "'" + file.string() + "': " + *error;
    return false;
  }
  return true;
}

bool RemoteConfig::LoadServerJson(const std::string& text, std::string* error) {
  // With exceptions turned off, malformed text yields a discarded value, which is not an object
  // and so fails the next check.
  auto j = nlohmann::json::parse(text, nullptr, false);
  if (!j.is_object()) return Fail(error, "not a JSON object");
  // Changes go to a copy, and the members are assigned only after every check has passed, so a bad
  // "outcome" can't leave a new latency behind.
  Settings s = settings_;
  const nlohmann::json* values = &j;
  if (j.contains("values")) {
    if (!j["values"].is_object()) return Fail(error, "\"values\" is not an object");
    values = &j["values"];
    if (j.contains("latency")) {
      if (!j["latency"].is_number() || !(j["latency"].get<double>() >= 0))
        return Fail(error, "\"latency\" is not a number of seconds");
      s.latency = j["latency"].get<double>();
    }
    if (j.contains("outcome") &&
        (!j["outcome"].is_string() || !ParseOutcome(j["outcome"].get<std::string>(), s.outcome)))
      return Fail(error, "unknown \"outcome\"");
  }
  std::map<std::string, std::string> server;
  for (auto& [key, value] : values->items())
    server[key] = TextOf(value);
  // Replaces the whole server map, including entries made through `SetServerValue`.
  server_ = std::move(server);
  settings_ = s;
  return true;
}

double RemoteConfig::Now() const {
  engine::Runtime* rt = engine::Runtime::CurrentOrNull();
  return rt ? rt->time().realtimeSinceStartup : 0.0;
}

void RemoteConfig::Later(std::function<void()> job) {
  jobs_.push_back({Now() + std::max(0.0, settings_.latency), std::move(job)});
}

void RemoteConfig::AfterLateUpdate(float) {
  // A continuation may queue the next one: it waits for its own latency, never this frame.
  const double now = Now();
  // Due jobs leave the queue before any of them runs, because a job may call `Later`, and a
  // `push_back` into `jobs_` would invalidate an iterator still walking it. Jobs due together run
  // in the order they were queued.
  std::vector<Job> due;
  for (auto it = jobs_.begin(); it != jobs_.end();) {
    if (it->due <= now) {
      due.push_back(std::move(*it));
      it = jobs_.erase(it);
    } else {
      ++it;
    }
  }
  for (Job& j : due)
    j.run();
}

void RemoteConfig::CheckAndFixDependencies(
    std::function<void(bool available, const std::string& status)> done) {
  const bool ok = settings_.outcome != Outcome::Unavailable;
  Later([done, ok] {
    if (done) done(ok, ok ? "Available" : "UnavailableMissing");
  });
}

void RemoteConfig::SetDefaults(const std::map<std::string, std::string>& defaults,
                               std::function<void()> done) {
  // Merges into the existing defaults: a repeated key takes the new value, other keys stay.
  // `GetValue` sees them at once; only `done` waits.
  for (auto& [k, v] : defaults)
    defaults_[k] = v;
  Later([done] {
    if (done) done();
  });
}

void RemoteConfig::Fetch(double cacheExpirationSeconds,
                         std::function<void(const FetchTask&)> done) {
  const double now = Now();
  // A fetch within the cache's life answers from the cache without asking the server.
  if (cacheExpirationSeconds > 0 && info_.lastFetchStatus == LastFetchStatus::Success &&
      info_.fetchTime >= 0 && now - info_.fetchTime < cacheExpirationSeconds) {
    Later([done] {
      if (done) done(FetchTask{});
    });
    return;
  }
  // The outcome is fixed when the fetch starts, but `server_` is read when the job runs, so server
  // values set in between are still delivered.
  const Outcome outcome = settings_.outcome;
  info_.lastFetchStatus = LastFetchStatus::Pending;
  Later([this, done, outcome] {
    FetchTask task;
    switch (outcome) {
      case Outcome::Success:
      case Outcome::Unavailable:
        fetched_ = server_;
        info_.lastFetchStatus = LastFetchStatus::Success;
        info_.fetchTime = Now();
        break;
      case Outcome::Throttled:
        info_.lastFetchStatus = LastFetchStatus::Failure;
        info_.lastFetchFailureReason = FetchFailureReason::Throttled;
        info_.throttledEndTime = Now() + settings_.throttleSeconds;
        break;
      case Outcome::Error:
        info_.lastFetchStatus = LastFetchStatus::Failure;
        info_.lastFetchFailureReason = FetchFailureReason::Error;
        break;
      case Outcome::Pending:
        info_.lastFetchStatus = LastFetchStatus::Pending;
        break;
      case Outcome::Incomplete:
        // Only this outcome marks the task itself as not completed; after the others `done` gets a
        // completed task, and callers must read `info()` to tell success from failure.
        task.completed = false;
        task.error = "The operation could not be completed";
        info_.lastFetchStatus = LastFetchStatus::Failure;
        info_.lastFetchFailureReason = FetchFailureReason::Error;
        break;
    }
    if (done) done(task);
  });
}

void RemoteConfig::Activate(std::function<void(bool changed)> done) {
  // The switch happens immediately and only the callback is delayed. Whole maps are compared, so a
  // key that disappeared counts as a change too.
  const bool changed = active_ != fetched_;
  active_ = fetched_;
  Later([done, changed] {
    if (done) done(changed);
  });
}

ConfigValue RemoteConfig::GetValue(const std::string& key) const {
  // The first layer holding the key wins, even with empty text: a JSON null from the server is
  // stored as "" and hides the default.
  for (const auto* layer : {&overrides_, &active_, &defaults_})
    if (auto it = layer->find(key); it != layer->end()) return {it->second};
  return {};
}

}  // namespace remote_config
