/*
 * Turns raw preference values into the int or string the caller asked for. The getters of the
 * class go through GetInt or GetString, which fetch the JSON value from DevicePreferences and
 * convert it when its type allows. A missing key quietly gives the caller's default, while a value
 * of the wrong type also sends an error event through Fail. Nothing is cached, so each call sees
 * the preferences as they are at that moment.
 */
#include "game/mediation/CMPDataAccess.h"

#include <climits>
#include <cmath>

#include "game/mediation/MediationSeams.h"
#include "platform/consent/DevicePreferences.h"

namespace {
void Fail(const std::string& key, const std::string& why) {
  MediationEvents::Get().SendErrorsEvent("On CMPDataAccess.GetValue : " + key + ": " + why);
}
}  // namespace

// A stored 1, true, "1" or "true" reads as 1. A text such as "2" is not converted: it is reported
// and the default returned.
int CMPDataAccess::GetInt(const std::string& key, int defaultValue) {
  auto raw = consent::DevicePreferences::Get().Raw(key);
  if (!raw) return defaultValue;
  if (raw->is_number_integer()) {
    const auto v = raw->get<long long>();
    // An integer outside the int range, such as 3000000000, is not cut down: it drops out of the
    // chain to Fail and the default.
    if (v >= INT_MIN && v <= INT_MAX) return static_cast<int>(v);
  } else if (raw->is_boolean()) {
    return raw->get<bool>() ? 1 : 0;
  } else if (raw->is_string()) {
    // Tools that store the flag as text mean the same number by it.
    const std::string& s = raw->get_ref<const std::string&>();
    if (s == "0" || s == "1") return s[0] - '0';
    if (s == "true") return 1;
    if (s == "false") return 0;
  }
  // The replace handler matters: by default dump throws on text that is not valid UTF-8, and that
  // would escape from a getter.
  Fail(key,
       "not an integer: " + raw->dump(-1, ' ', false, nlohmann::json::error_handler_t::replace));
  return defaultValue;
}

std::string CMPDataAccess::GetString(const std::string& key, const std::string& defaultValue) {
  auto raw = consent::DevicePreferences::Get().Raw(key);
  if (!raw) return defaultValue;
  if (raw->is_string()) return raw->get<std::string>();
  Fail(key, "not a string: " + raw->dump(-1, ' ', false, nlohmann::json::error_handler_t::replace));
  return defaultValue;
}

// Builds one "key: value" line per entry, so an absent IABTCF_gdprApplies shows as -1. Publisher
// restrictions are left out, as their keys need a purpose id.
std::string CMPDataAccess::GetHumanReadableTCString() {
  std::string out;
  auto add = [&out](const char* key, const std::string& value) {
    out += std::string(key) + ": " + value + "\n";
  };
  add("IABTCF_CmpSdkID", std::to_string(GetCmpSdkID()));
  add("IABTCF_CmpSdkVersion", std::to_string(GetCmpSdkVersion()));
  add("IABTCF_PolicyVersion", std::to_string(GetPolicyVersion()));
  add("IABTCF_gdprApplies", std::to_string(GetGDPRApplicability()));
  add("IABTCF_PublisherCC", GetPublisherCC());
  add("IABTCF_PurposeOneTreatment", std::to_string(GetPurposeOneTreatment()));
  add("IABTCF_UseNonStandardTexts", std::to_string(GetUseNonStandardTexts()));
  add("IABTCF_TCString", GetTCString());
  add("IABTCF_VendorConsents", GetVendorConsents());
  add("IABTCF_VendorLegitimateInterests", GetVendorLegitimateInterests());
  add("IABTCF_PurposeConsents", GetPurposeConsents());
  add("IABTCF_PurposeLegitimateInterests", GetPurposeLegitimateInterests());
  add("IABTCF_SpecialFeaturesOptIns", GetSpecialFeaturesOptIns());
  add("IABTCF_PublisherConsent", GetPublisherConsent());
  add("IABTCF_PublisherLegitimateInterests", GetPublisherLegitimateInterests());
  add("IABTCF_PublisherCustomPurposesConsents", GetPublisherCustomPurposesConsents());
  add("IABTCF_PublisherCustomPurposesLegitimateInterests",
      GetPublisherCustomPurposesLegitimateInterests());
  return out;
}
