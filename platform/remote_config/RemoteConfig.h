#pragma once
// A stand-in for the remote-configuration client: defaults, a fetch with a cache expiration,
// activation, and the last fetch's outcome. Its continuations come back on the main thread (at
// the end of the frame in which their latency has passed in real time), as the client delivers
// them. The "server" is `remote-config.json` in the data folder or `drovane --remote-config
// FILE`: {"values": {"AdTime": 30, ...}, "latency": 0.5, "outcome": "success"} (an object
// without "values" is all values). Outcomes: success, throttled, error, pending, incomplete,
// unavailable (the dependency check fails).
#include <cstdint>
#include <filesystem>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "engine/core/Runtime.h"

namespace remote_config {

// One value, read in the type the caller needs: the text of the value, and a sound zero for
// text that is not of that type.
struct ConfigValue {
  std::string text;
  bool BooleanValue() const;
  double DoubleValue() const;
  std::int64_t LongValue() const;
};

enum class Outcome { Success, Throttled, Error, Pending, Incomplete, Unavailable };
bool ParseOutcome(const std::string& text, Outcome& out);

enum class LastFetchStatus { Success, Failure, Pending };
enum class FetchFailureReason { Invalid, Throttled, Error };

struct ConfigInfo {
  LastFetchStatus lastFetchStatus = LastFetchStatus::Pending;
  FetchFailureReason lastFetchFailureReason = FetchFailureReason::Invalid;
  double throttledEndTime = 0;  // real seconds of the run
  double fetchTime = -1;
};

struct FetchTask {
  bool completed = true;
  std::string error;
};

struct Settings {
  double latency = 0.5;  // real seconds of each continuation
  Outcome outcome = Outcome::Success;
  double throttleSeconds = 3600;
};

class RemoteConfig : public engine::RuntimeService {
 public:
  RemoteConfig();
  static RemoteConfig& Get();

  void CheckAndFixDependencies(std::function<void(bool available, const std::string& status)> done);
  void SetDefaults(const std::map<std::string, std::string>& defaults, std::function<void()> done);
  void Fetch(double cacheExpirationSeconds, std::function<void(const FetchTask&)> done);
  void Activate(std::function<void(bool changed)> done);
  // Usable at any time: the active value, else the default, else the empty value.
  ConfigValue GetValue(const std::string& key) const;
  const ConfigInfo& info() const { return info_; }
  bool hasDefaults() const { return !defaults_.empty(); }
  const std::map<std::string, std::string>& defaults() const { return defaults_; }

  // The server side and the test side.
  Settings& settings() { return settings_; }
  void SetServerValue(const std::string& key, const std::string& value) { server_[key] = value; }
  // A value that holds at once, whatever the fetch does (scripts' `remote KEY VALUE`).
  void SetOverride(const std::string& key, const std::string& value) { overrides_[key] = value; }
  void ClearOverrides() { overrides_.clear(); }
  // False (and the reason) when the file is unreadable or not of that shape; nothing changes.
  bool LoadServerFile(const std::filesystem::path& file, std::string* error);
  bool LoadServerJson(const std::string& text, std::string* error);

  void AfterLateUpdate(float) override;
  std::size_t pending() const { return jobs_.size(); }

 private:
  void Later(std::function<void()> job);
  double Now() const;
  std::map<std::string, std::string> defaults_, server_, fetched_, active_, overrides_;
  Settings settings_;
  ConfigInfo info_;
  struct Job {
    double due;
    std::function<void()> run;
  };
  std::vector<Job> jobs_;
};

}  // namespace remote_config
