#include "platform/consent/TCString.h"

namespace consent {

namespace {
constexpr const char* kAlphabet =
    "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789-_";

struct Bits {
  std::vector<bool> v;
  void Put(std::uint64_t value, int n) {
    for (int i = n - 1; i >= 0; --i)
      v.push_back((value >> i) & 1u);
  }
  void Put(const std::vector<bool>& flags, std::size_t n) {
    for (std::size_t i = 0; i < n; ++i)
      v.push_back(i < flags.size() && flags[i]);
  }
  void Letters(const std::string& two) {
    for (int i = 0; i < 2; ++i) {
      const char c = i < static_cast<int>(two.size()) ? two[i] : 'A';
      Put(c >= 'A' && c <= 'Z' ? c - 'A' : c >= 'a' && c <= 'z' ? c - 'a' : 0, 6);
    }
  }
  void Vendors(const std::vector<bool>& flags) {
    Put(flags.size(), 16);
    Put(0, 1);  // a bit field, not ranges
    Put(flags, flags.size());
  }
};

struct Reader {
  const std::vector<bool>& v;
  std::size_t at = 0;
  bool ok = true;
  std::uint64_t Get(int n) {
    std::uint64_t out = 0;
    for (int i = 0; i < n; ++i) {
      if (at >= v.size()) return ok = false, 0;
      out = (out << 1) | v[at++];
    }
    return out;
  }
  std::vector<bool> Flags(std::size_t n) {
    std::vector<bool> out;
    for (std::size_t i = 0; i < n && ok; ++i)
      out.push_back(Get(1));
    return out;
  }
  std::string Letters() {
    std::string s;
    for (int i = 0; i < 2; ++i)
      s += static_cast<char>('A' + Get(6) % 26);
    return s;
  }
};
}  // namespace

std::string EncodeCore(const TCCore& c) {
  Bits b;
  b.Put(2, 6);
  b.Put(static_cast<std::uint64_t>(c.created), 36);
  b.Put(static_cast<std::uint64_t>(c.lastUpdated), 36);
  b.Put(c.cmpId, 12);
  b.Put(c.cmpVersion, 12);
  b.Put(c.consentScreen, 6);
  b.Letters(c.consentLanguage);
  b.Put(c.vendorListVersion, 12);
  b.Put(c.policyVersion, 6);
  b.Put(c.isServiceSpecific, 1);
  b.Put(c.useNonStandardTexts, 1);
  b.Put(c.specialFeatureOptIns, 12);
  b.Put(c.purposesConsent, 24);
  b.Put(c.purposesLITransparency, 24);
  b.Put(c.purposeOneTreatment, 1);
  b.Letters(c.publisherCC);
  b.Vendors(c.vendorConsents);
  b.Vendors(c.vendorLegitimateInterests);
  b.Put(0, 12);  // no publisher restrictions
  while (b.v.size() % 6)
    b.v.push_back(false);
  std::string out;
  for (std::size_t i = 0; i < b.v.size(); i += 6) {
    int x = 0;
    for (int k = 0; k < 6; ++k)
      x = (x << 1) | b.v[i + k];
    out += kAlphabet[x];
  }
  return out;
}

bool DecodeCore(const std::string& text, TCCore& c) {
  const std::string core = text.substr(0, text.find('.'));
  std::vector<bool> bits;
  for (char ch : core) {
    const char* p = nullptr;
    for (const char* a = kAlphabet; *a; ++a)
      if (*a == ch) p = a;
    if (!p) return false;
    const int x = static_cast<int>(p - kAlphabet);
    for (int k = 5; k >= 0; --k)
      bits.push_back((x >> k) & 1);
  }
  Reader r{bits};
  if (r.Get(6) != 2) return false;
  c.created = static_cast<std::int64_t>(r.Get(36));
  c.lastUpdated = static_cast<std::int64_t>(r.Get(36));
  c.cmpId = static_cast<int>(r.Get(12));
  c.cmpVersion = static_cast<int>(r.Get(12));
  c.consentScreen = static_cast<int>(r.Get(6));
  c.consentLanguage = r.Letters();
  c.vendorListVersion = static_cast<int>(r.Get(12));
  c.policyVersion = static_cast<int>(r.Get(6));
  c.isServiceSpecific = r.Get(1);
  c.useNonStandardTexts = r.Get(1);
  c.specialFeatureOptIns = r.Flags(12);
  c.purposesConsent = r.Flags(24);
  c.purposesLITransparency = r.Flags(24);
  c.purposeOneTreatment = r.Get(1);
  c.publisherCC = r.Letters();
  for (auto* vendors : {&c.vendorConsents, &c.vendorLegitimateInterests}) {
    const auto max = r.Get(16);
    if (r.Get(1) != 0) return false;  // ranges are not written by this tool
    *vendors = r.Flags(max);
  }
  r.Get(12);
  return r.ok;
}

}  // namespace consent
