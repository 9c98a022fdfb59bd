#pragma once
// Reads the IAB TCF v2 values the consent tool stored in the device's default preferences. Each
// key is read with the type the framework gives it; a key some tool stored with another type
// (gdprApplies as "1" is common) is read as the framework means it, and anything unreadable
// yields the default with an error event. Never throws.
#include <string>

class CMPDataAccess {
 public:
  static int GetCmpSdkID() { return GetInt("IABTCF_CmpSdkID", -1); }
  static int GetCmpSdkVersion() { return GetInt("IABTCF_CmpSdkVersion", -1); }
  static int GetPolicyVersion() { return GetInt("IABTCF_PolicyVersion", -1); }
  static int GetGDPRApplicability() { return GetInt("IABTCF_gdprApplies", -1); }
  static std::string GetPublisherCC() { return GetString("IABTCF_PublisherCC", "AA"); }
  static int GetPurposeOneTreatment() { return GetInt("IABTCF_PurposeOneTreatment", 0); }
  static int GetUseNonStandardTexts() { return GetInt("IABTCF_UseNonStandardTexts", 0); }
  static std::string GetTCString() { return GetString("IABTCF_TCString"); }
  static std::string GetVendorConsents() { return GetString("IABTCF_VendorConsents"); }
  static std::string GetVendorLegitimateInterests() {
    return GetString("IABTCF_VendorLegitimateInterests");
  }
  static std::string GetPurposeConsents() { return GetString("IABTCF_PurposeConsents"); }
  static std::string GetPurposeLegitimateInterests() {
    return GetString("IABTCF_PurposeLegitimateInterests");
  }
  static std::string GetSpecialFeaturesOptIns() {
    return GetString("IABTCF_SpecialFeaturesOptIns");
  }
  static std::string GetPublisherRestrictions(int purposeId) {
    return GetString("IABTCF_PublisherRestrictions" + std::to_string(purposeId));
  }
  static std::string GetPublisherConsent() { return GetString("IABTCF_PublisherConsent"); }
  static std::string GetPublisherLegitimateInterests() {
    return GetString("IABTCF_PublisherLegitimateInterests");
  }
  static std::string GetPublisherCustomPurposesConsents() {
    return GetString("IABTCF_PublisherCustomPurposesConsents");
  }
  static std::string GetPublisherCustomPurposesLegitimateInterests() {
    return GetString("IABTCF_PublisherCustomPurposesLegitimateInterests");
  }
  static std::string GetHumanReadableTCString();

  static int GetInt(const std::string& key, int defaultValue);
  static std::string GetString(const std::string& key, const std::string& defaultValue = "");
};
