// What reaches the ad package from outside, thrown at it at random: remote-config values of
// every type (and none), TCF keys of wrong types and lengths, paid-event values and ping
// replies. An input is bytes; its first byte picks the target. Built as a libFuzzer target
// with clang (DROVANE_LIBFUZZER), and always as a seeded generator run for a count or a time.
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "content/Content.h"
#include "engine/Engine.h"
#include "game/mediation/AnalyticsManager.h"
#include "game/mediation/CMPDataAccess.h"
#include "game/mediation/CustomAdsScript.h"
#include "game/mediation/GDPRConsentHandler.h"
#include "game/mediation/MediationSeams.h"
#include "game/mediation/PluginsInitializerScript.h"
#include "game/mediation/SDKManager.h"
#include "platform/analytics/EventLog.h"
#include "platform/consent/DevicePreferences.h"
#include "platform/consent/TCString.h"
#include "platform/remote_config/RemoteConfig.h"
#include "tests/fuzz/FuzzMain.h"

namespace {

struct World {
  std::unique_ptr<engine::Runtime> rt;
  GDPRConsentHandler* gdpr = nullptr;
  World() {
    engine::Log::SetMinimumLevel(engine::LogLevel::Error);
    rt = std::make_unique<engine::Runtime>(engine::RuntimeOptions{});
    content::BuildMediationPackage();
    rt->Tick(1.0f / 60.0f);
    gdpr = SDKManager::Instance->pluginsInitializerScript->gDPRConsentHandler.get();
  }
};

std::unique_ptr<World>& WorldSlot() {
  static std::unique_ptr<World> w;
  return w;
}
World& TheWorld() {
  if (!WorldSlot()) WorldSlot() = std::make_unique<World>();
  return *WorldSlot();
}

// Small, trimmed views of the input.
struct Bytes {
  const std::uint8_t* p;
  std::size_t n, at = 0;
  std::uint8_t Byte() { return at < n ? p[at++] : 0; }
  std::int64_t Int() {
    std::int64_t v = 0;
    for (int i = 0; i < 8; ++i)
      v = (v << 8) | Byte();
    return v;
  }
  std::string Text(std::size_t max) {
    const std::size_t len = std::min<std::size_t>(Byte() % (max + 1), n - std::min(at, n));
    std::string s(reinterpret_cast<const char*>(p + at), len);
    at += len;
    return s;
  }
  nlohmann::json Value() {
    switch (Byte() % 8) {
      case 0:
        return nullptr;
      case 1:
        return Int();
      case 2:
        return static_cast<int>(Byte()) - 128;
      case 3: {
        const std::int64_t bits = Int();
        double d;
        std::memcpy(&d, &bits, sizeof d);
        return d;  // NaN and infinities are kept as JSON null by the library
      }
      case 4:
        return (Byte() & 1) != 0;
      case 5:
        return nlohmann::json::array({Text(4)});
      case 6: {  // a string of 0s and 1s of any length
        std::string s(Byte() % 24, '0');
        for (char& c : s)
          c = (Byte() & 1) ? '1' : '0';
        return s;
      }
      default:
        return Text(32);
    }
  }
};

const char* const kRemoteKeys[] = {"Reviewbool", "ShowVerbose", "StartAdTime",  "AdTime",
                                   "AdType",     "NoActiveAd",  "DirectInGame", "RandomAdsTimer"};
const char* const kTcfKeys[] = {"IABTCF_gdprApplies",    "IABTCF_PurposeConsents",
                                "IABTCF_CmpSdkID",       "IABTCF_PolicyVersion",
                                "IABTCF_TCString",       "IABTCF_PublisherCC",
                                "IABTCF_VendorConsents", "IABTCF_SpecialFeaturesOptIns"};

void RemoteValues(Bytes& in) {
  auto& config = remote_config::RemoteConfig::Get();
  // Either a whole server file (any bytes) or typed values under the package's keys.
  if (in.Byte() & 1) {
    std::string why;
    config.LoadServerJson(in.Text(200), &why);
  } else {
    nlohmann::json values = nlohmann::json::object();
    for (const char* key : kRemoteKeys)
      if (in.Byte() & 1) values[key] = in.Value();
    std::string why;
    config.LoadServerJson(nlohmann::json{{"values", values}}.dump(
                              -1, ' ', false, nlohmann::json::error_handler_t::replace),
                          &why);
    config.ClearOverrides();
    for (auto& [k, v] : values.items())
      config.SetOverride(k, v.is_string()
                                ? v.get<std::string>()
                                : v.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace));
  }
  for (const char* key : kRemoteKeys) {
    const RemoteValue v = CustomAdsScript::GetRemoteValue(key);
    (void)v.BooleanValue();
    (void)v.DoubleValue();
    (void)v.LongValue();
  }
  if (CustomAdsScript* ads = CustomAdsScript::Instance.get()) ads->ResetTimerOnStartAdTime();
}

void TcfKeys(Bytes& in, World& w) {
  auto& prefs = consent::DevicePreferences::Get();
  for (const char* key : kTcfKeys) {
    if (in.Byte() & 1)
      prefs.Set(key, in.Value());
    else
      prefs.Remove(key);
  }
  (void)CMPDataAccess::GetHumanReadableTCString();
  w.gdpr->ParsePurposeConsents();
  consent::TCCore core;
  (void)consent::DecodeCore(CMPDataAccess::GetTCString(), core);
}

void PaidEvent(Bytes& in) {
  const std::int64_t micros = in.Int();
  const float usd = AnalyticsManager::MicrosToRevenue(micros);
  (void)usd;
  AnalyticsManager::Instance->PaidEventAdmob(micros, static_cast<AdFormat>(in.Byte() % 8));
  (void)AnalyticsManager::AdFormatValue(static_cast<AdFormat>(static_cast<int>(in.Byte()) - 4));
}

void PingReply(Bytes& in, World& w) {
  engine::Ping::SetLatencyMs(static_cast<int>(static_cast<std::int32_t>(in.Int() >> 32)));
  bool answered = false;
  SDKManager::Instance->CheckInternetPing("Ping",
                                          [&answered](bool, std::int64_t) { answered = true; });
  for (int i = 0; i < 90 && !answered; ++i)
    w.rt->Tick(1.0f / 30.0f);
}

void RunOne(const std::uint8_t* data, std::size_t size) {
  World& w = TheWorld();
  Bytes in{data, size};
  switch (in.Byte() % 16) {
    case 0:
      PingReply(in, w);  // the slow one: frames until the reply
      break;
    case 1:
    case 2:
    case 3:
    case 4:
    case 5:
      RemoteValues(in);
      break;
    case 6:
    case 7:
    case 8:
    case 9:
    case 10:
      TcfKeys(in, w);
      break;
    default:
      PaidEvent(in);
      break;
  }
  // Keep the in-memory records from growing without bound over a long run.
  if (analytics::EventLog::Get().events().size() > 4096) WorldSlot().reset();
}

}  // namespace

DROVANE_FUZZ_ENTRY(RunOne)

#ifndef DROVANE_LIBFUZZER
// drovane_fuzz [COUNT] [SECONDS] [SEED]: random inputs until COUNT are done or SECONDS pass.
int main(int argc, char** argv) {
  return fuzz::Drive(
      argc, argv,
      [](std::mt19937_64& rng, std::vector<std::uint8_t>& buf) {
        buf.resize(rng() % 256);
        for (auto& b : buf)
          b = static_cast<std::uint8_t>(rng());
      },
      RunOne);
}
#endif
