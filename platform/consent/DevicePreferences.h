#pragma once
// The device's default preferences of the app (what consent tools write the IAB TCF keys into):
// a store of its own beside the profile store, a JSON file in the data folder, replaced whole
// on each write so a crash leaves the old file or the new one. Values keep the type they were
// written with (integer, string, boolean, float); a reader asks for the raw value and decides.
// A damaged file is set aside with a log line and the store starts empty.
#include <filesystem>
#include <optional>
#include <string>

#include <nlohmann/json.hpp>

#include "engine/core/Runtime.h"

namespace consent {

class DevicePreferences : public engine::RuntimeService {
 public:
  // Named after the app's package, as the platform names its default preferences.
  static constexpr const char* kFileName = "com.drovane.game_preferences.json";
  DevicePreferences();
  static DevicePreferences& Get();

  std::optional<nlohmann::json> Raw(const std::string& key) const;
  void SetInt(const std::string& key, int value) { Set(key, value); }
  void SetString(const std::string& key, const std::string& value) { Set(key, value); }
  // Any JSON value: tests and scripts write keys of the wrong type with it.
  void Set(const std::string& key, nlohmann::json value);
  void Remove(const std::string& key);
  const nlohmann::json& values() const { return values_; }

 private:
  void Save();
  std::filesystem::path file_;
  nlohmann::json values_ = nlohmann::json::object();
};

}  // namespace consent
