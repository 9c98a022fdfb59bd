#include "platform/consent/Consent.h"

#include <algorithm>

#include "engine/app/Application.h"
#include "engine/core/Log.h"
#include "platform/consent/DevicePreferences.h"
#include "platform/consent/TCString.h"

namespace consent {

namespace {
// The tool's own record of the answer, beside the TCF keys (not one of them).
constexpr const char* kStatusKey = "UMP_consentStatus";

// Purposes 1-11 and the vendors each answer consents to.
std::string PurposesOf(Choice c) {
  switch (c) {
    case Choice::Accept:
      return "11111111111";
    case Choice::Manage:  // the form's "manage" keeps only what measurement and basics need
      return "11000010110";
    case Choice::Reject:
      break;
  }
  return "00000000000";
}

std::vector<bool> FlagsOf(const std::string& bits) {
  std::vector<bool> out;
  for (char c : bits)
    out.push_back(c == '1');
  return out;
}
}  // namespace

const char* StatusName(ConsentStatus s) {
  switch (s) {
    case ConsentStatus::NotRequired:
      return "NotRequired";
    case ConsentStatus::Required:
      return "Required";
    case ConsentStatus::Obtained:
      return "Obtained";
    case ConsentStatus::Unknown:
      break;
  }
  return "Unknown";
}

bool ParseChoice(const std::string& text, Choice& out) {
  if (text == "accept") return out = Choice::Accept, true;
  if (text == "manage") return out = Choice::Manage, true;
  if (text == "reject") return out = Choice::Reject, true;
  return false;
}

ConsentInformation& ConsentInformation::Get() {
  return engine::Runtime::Current().Service<ConsentInformation>();
}

double ConsentInformation::Now() const {
  engine::Runtime* rt = engine::Runtime::CurrentOrNull();
  return rt ? rt->time().realtimeSinceStartup : 0.0;
}

ConsentStatus ConsentInformation::status() const {
  auto raw = DevicePreferences::Get().Raw(kStatusKey);
  if (!raw || !raw->is_number_integer()) return ConsentStatus::Unknown;
  const int v = raw->get<int>();
  return v >= 0 && v <= 3 ? static_cast<ConsentStatus>(v) : ConsentStatus::Unknown;
}

void ConsentInformation::Update(const RequestParameters& params,
                                std::function<void(const FormError*)> done) {
  const bool eea = params.debug.geography == DebugGeography::EEA ||
                   (params.debug.geography == DebugGeography::Disabled && settings_.eea);
  const bool offline =
      engine::Application::internetReachability() == engine::NetworkReachability::NotReachable;
  const bool fails = settings_.updateFails || offline;
  if (!fails) {
    formAvailable_ = eea;
    DevicePreferences& prefs = DevicePreferences::Get();
    if (!eea) {
      prefs.SetInt("IABTCF_gdprApplies", 0);
      prefs.SetInt(kStatusKey, static_cast<int>(ConsentStatus::NotRequired));
    } else if (status() != ConsentStatus::Obtained) {
      prefs.SetInt(kStatusKey, static_cast<int>(ConsentStatus::Required));
    }
  }
  Later([done, fails, offline] {
    FormError e{offline ? 2 : 1, offline ? "Error making request." : "Internal error."};
    if (done) done(fails ? &e : nullptr);
  });
}

void ConsentInformation::Reset() {
  DevicePreferences& prefs = DevicePreferences::Get();
  std::vector<std::string> keys;
  for (auto& [key, value] : prefs.values().items())
    if (key.rfind("IABTCF_", 0) == 0 || key == kStatusKey) keys.push_back(key);
  for (const auto& k : keys)
    prefs.Remove(k);
  formAvailable_ = formLoaded_ = false;
}

void ConsentInformation::LoadForm(std::function<void(const FormError*)> done) {
  const bool fails = settings_.loadFails || !formAvailable_;
  formLoaded_ = !fails;
  Later([done, fails] {
    FormError e{1, "No available form can be built."};
    if (done) done(fails ? &e : nullptr);
  });
}

void ConsentInformation::ShowForm(std::function<void(const FormError*)> dismissed) {
  if (settings_.showFails || !formLoaded_) {
    Later([dismissed] {
      FormError e{3, "The consent form could not be shown."};
      if (dismissed) dismissed(&e);
    });
    return;
  }
  formLoaded_ = false;  // a form shows once
  formOpen_ = true;
  onDismissed_ = std::move(dismissed);
}

bool ConsentInformation::Choose(Choice choice) {
  if (!formOpen_) return false;
  formOpen_ = false;
  WriteTcfKeys(choice);
  auto dismissed = std::move(onDismissed_);
  onDismissed_ = nullptr;
  Later([dismissed] {
    if (dismissed) dismissed(nullptr);
  });
  return true;
}

void ConsentInformation::WriteTcfKeys(Choice choice) {
  DevicePreferences& prefs = DevicePreferences::Get();
  const std::string purposes = PurposesOf(choice);
  const std::string vendors(kVendorCount, choice == Choice::Reject ? '0' : '1');
  const std::string none11(11, '0');
  const std::string specialFeatures = choice == Choice::Accept ? "11" : "00";

  TCCore core;
  // Deciseconds; the run's clock stands in for the device's (the string is deterministic).
  core.created = core.lastUpdated = 17000000000LL + static_cast<std::int64_t>(Now() * 10);
  core.cmpId = kCmpSdkId;
  core.cmpVersion = kCmpSdkVersion;
  core.consentScreen = 1;
  core.vendorListVersion = 48;
  core.policyVersion = kPolicyVersion;
  core.specialFeatureOptIns = FlagsOf(specialFeatures);
  core.purposesConsent = FlagsOf(purposes);
  core.purposesLITransparency = FlagsOf(none11);
  core.vendorConsents = FlagsOf(vendors);
  core.vendorLegitimateInterests = FlagsOf(std::string(kVendorCount, '0'));

  prefs.SetInt("IABTCF_CmpSdkID", kCmpSdkId);
  prefs.SetInt("IABTCF_CmpSdkVersion", kCmpSdkVersion);
  prefs.SetInt("IABTCF_PolicyVersion", kPolicyVersion);
  prefs.SetInt("IABTCF_gdprApplies", 1);
  prefs.SetString("IABTCF_PublisherCC", "AA");
  prefs.SetInt("IABTCF_PurposeOneTreatment", 0);
  prefs.SetInt("IABTCF_UseNonStandardTexts", 0);
  prefs.SetString("IABTCF_TCString", EncodeCore(core));
  prefs.SetString("IABTCF_VendorConsents", vendors);
  prefs.SetString("IABTCF_VendorLegitimateInterests", std::string(kVendorCount, '0'));
  prefs.SetString("IABTCF_PurposeConsents", purposes);
  prefs.SetString("IABTCF_PurposeLegitimateInterests", none11);
  prefs.SetString("IABTCF_SpecialFeaturesOptIns", specialFeatures);
  prefs.SetString("IABTCF_PublisherConsent", purposes);
  prefs.SetString("IABTCF_PublisherLegitimateInterests", none11);
  prefs.SetInt(kStatusKey, static_cast<int>(ConsentStatus::Obtained));
}

void ConsentInformation::Later(std::function<void()> deliver) {
  scheduled_.push_back({Now() + std::max(0.0, settings_.latency), std::move(deliver)});
}

void ConsentInformation::AfterLateUpdate(float) {
  DeliverDue(Now());
}

void ConsentInformation::DrainAll() {
  while (!scheduled_.empty())
    DeliverDue(1e300);
}

void ConsentInformation::DeliverDue(double limit) {
  auto split = std::stable_partition(scheduled_.begin(), scheduled_.end(),
                                     [limit](const Job& j) { return j.due > limit; });
  if (split == scheduled_.end()) return;
  std::vector<std::function<void()>> due;
  for (auto it = split; it != scheduled_.end(); ++it)
    due.push_back(std::move(it->deliver));
  scheduled_.erase(split, scheduled_.end());
  worker_.RunAll(std::move(due));
}

}  // namespace consent
