#pragma once
// The IAB TCF version-2 consent string's core segment: bit fields in the published order,
// written as URL-safe base64 without padding.
#include <cstdint>
#include <string>
#include <vector>

namespace consent {

struct TCCore {
  std::int64_t created = 0, lastUpdated = 0;  // deciseconds since the epoch
  int cmpId = 0, cmpVersion = 0, consentScreen = 0;
  std::string consentLanguage = "EN";
  int vendorListVersion = 0, policyVersion = 0;
  bool isServiceSpecific = true, useNonStandardTexts = false;
  std::vector<bool> specialFeatureOptIns = std::vector<bool>(12);
  std::vector<bool> purposesConsent = std::vector<bool>(24);
  std::vector<bool> purposesLITransparency = std::vector<bool>(24);
  bool purposeOneTreatment = false;
  std::string publisherCC = "AA";
  std::vector<bool> vendorConsents, vendorLegitimateInterests;  // index 0 is vendor 1
};

std::string EncodeCore(const TCCore& core);
// False when the text is not a version-2 core segment (for tests and tools).
bool DecodeCore(const std::string& text, TCCore& out);

}  // namespace consent
