#pragma once
// The consent flow: consent-info update, the form when one is available and consent is
// required, a 10 s time-out before the form is on screen, and the purpose-consent verdict for
// the analytics manager. Every callback of the consent SDK runs through the main-thread queue.
#include <array>
#include <string>

#include "engine/Engine.h"

class GDPRConsentHandler : public engine::Behaviour {
  ENGINE_COMPONENT(GDPRConsentHandler, engine::Behaviour)

 public:
  static constexpr int kTimeOutSeconds = 10;
  bool _consentForm = false;  // a form is loaded
  bool IsTimedOut = false;
  bool DialogueWasLoadedAndShown = false;
  std::array<char, 11> purposeConsentsDefault{};
  char purposeOneString = '\0';
  char ispersonlizd = '\0';

  void StartGDPRConsentInitialization();
  void ResetConsentInformation();
  // The verdict from the stored purpose consents (the flow calls it when the form closes).
  void ParsePurposeConsents();

 private:
  void OnConsentInfoUpdated(bool failed, const std::string& message);
  void LoadConsentForm();
  void OnLoadConsentForm(bool failed, const std::string& message);
  void OnShowForm(bool failed, const std::string& message);
};
