#include "platform/consent/DevicePreferences.h"

#include <fstream>
#include <sstream>

#include "engine/core/Log.h"

namespace consent {

DevicePreferences::DevicePreferences() {
  engine::Runtime* rt = engine::Runtime::CurrentOrNull();
  if (!rt || rt->options().dataFolder.empty()) return;
  file_ = rt->options().dataFolder / kFileName;
  std::error_code ec;
  if (!std::filesystem::exists(file_, ec)) return;
  std::ifstream in(file_);
  std::stringstream text;
  text << in.rdbuf();
  auto j = nlohmann::json::parse(text.str(), nullptr, false);
  if (j.is_object()) {
    values_ = std::move(j);
    return;
  }
  auto aside = file_;
  aside += ".damaged";
  std::filesystem::rename(file_, aside, ec);
  engine::Log::Warning("device preferences: '", file_.string(), "' is not a JSON object; set aside",
                       ec ? " failed (" + ec.message() + ")" : " as '" + aside.string() + "'",
                       " and starting empty");
}

DevicePreferences& DevicePreferences::Get() {
  return engine::Runtime::Current().Service<DevicePreferences>();
}

std::optional<nlohmann::json> DevicePreferences::Raw(const std::string& key) const {
  auto it = values_.find(key);
  if (it == values_.end()) return std::nullopt;
  return *it;
}

void DevicePreferences::Set(const std::string& key, nlohmann::json value) {
  values_[key] = std::move(value);
  Save();
}

void DevicePreferences::Remove(const std::string& key) {
  if (values_.erase(key)) Save();
}

void DevicePreferences::Save() {
  if (file_.empty()) return;
  auto tmp = file_;
  tmp += ".tmp";
  {
    std::ofstream out(tmp, std::ios::trunc);
    out << values_.dump(2, ' ', false, nlohmann::json::error_handler_t::replace) << '\n';
    if (!out) {
      engine::Log::Warning("device preferences: cannot write '", tmp.string(), "'");
      return;
    }
  }
  std::error_code ec;
  std::filesystem::rename(tmp, file_, ec);
  if (ec) engine::Log::Warning("device preferences: cannot replace '", file_.string(), "'");
}

}  // namespace consent
