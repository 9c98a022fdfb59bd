/*
 * Runs the consent flow at start-up and records its outcome in
 * PluginsInitializerScript::GDPRInitialization. StartGDPRConsentInitialization arms a timeout and
 * requests the consent status; the replies then lead through loading the form, showing it if
 * consent is required, and parsing the stored purposes. SDK replies pass through OnMain, so the
 * handler's steps run from the main thread's queue. IsTimedOut stops later steps once the timeout
 * has struck, and DialogueWasLoadedAndShown keeps the timeout from striking while the player has
 * the form open.
 */
#include "game/mediation/GDPRConsentHandler.h"

#include <algorithm>
#include <stdexcept>

#include "game/mediation/AnalyticsManager.h"
#include "game/mediation/CMPDataAccess.h"
#include "game/mediation/MediationSeams.h"
#include "game/mediation/PluginsInitializerScript.h"
#include "game/mediation/Print.h"
#include "game/mediation/SDKManager.h"
#include "game/mediation/ThreadDispatcher.h"
#include "platform/consent/Consent.h"

using namespace engine;

namespace {
PluginsInitializerScript* Plugins() {
  SDKManager* sdk = SDKManager::Instance.get();
  return sdk ? sdk->pluginsInitializerScript.get() : nullptr;
}
// None when there is no initializer, which the timeout treats like a flow that is not running.
InitializationProcess State() {
  PluginsInitializerScript* p = Plugins();
  return p ? p->GDPRInitialization : InitializationProcess::None;
}
void Set(InitializationProcess s) {
  if (PluginsInitializerScript* p = Plugins()) p->GDPRInitialization = s;
}
// An error of the consent SDK ends the flow for this run; its message goes to the log.
void FailWith(const std::string& message) {
  Set(InitializationProcess::Failed);
  Print::Message({"GDPRTAG", message});
}
// Hands an SDK callback to the main thread; the handler may be gone by then.
template <typename F>
auto OnMain(GDPRConsentHandler* h, F f) {
  Ref<GDPRConsentHandler> self(h);
  return [self, f](const consent::FormError* e) {
    const bool failed = e != nullptr;
    // The error is copied to a flag and a string, because the queued call runs later, when the
    // SDK's pointer may no longer be valid.
    const std::string message = e ? e->message : "";
    ThreadDispatcher::Enqueue([self, f, failed, message] {
      if (GDPRConsentHandler* handler = self.get()) (handler->*f)(failed, message);
    });
  };
}
}  // namespace

void GDPRConsentHandler::StartGDPRConsentInitialization() {
  // Both flags are cleared so that a repeated start is not judged by the previous run.
  IsTimedOut = false;
  DialogueWasLoadedAndShown = false;
  // Without a network the flow fails at once, with no timeout armed and no request made.
  if (Application::internetReachability() == NetworkReachability::NotReachable) {
    Set(InitializationProcess::Failed);
    return;
  }
  Print::Message({"GDPRTAG", "Getting Status..."});
  // Must come before the timeout is armed, which acts only on a flow in progress.
  Set(InitializationProcess::InProgress);
  SDKManager* sdk = SDKManager::Instance.get();
  Ref<GDPRConsentHandler> self(this);
  if (sdk)
    sdk->StartRequestTimeOut("GDPRConsentDialogue", kTimeOutSeconds, [self] {
      GDPRConsentHandler* h = self.get();
      // A finished flow or an open form makes the timeout do nothing, so a slow reader is not
      // counted as a failure.
      if (!h || State() != InitializationProcess::InProgress || h->DialogueWasLoadedAndShown)
        return;
      Set(InitializationProcess::Failed);
      h->IsTimedOut = true;
      Print::Message({"GDPRTAG", "IsTimedOut"});
    });
  consent::RequestParameters params;
  params.tagForUnderAgeOfConsent = false;
  auto done = OnMain(this, &GDPRConsentHandler::OnConsentInfoUpdated);
  // Testing mode presents the device as one in the EEA, so the form can be tried from anywhere.
  // The id is upper-cased before it is given to the SDK.
  if (sdk && sdk->InTestingMode) {
    std::string id = sdk->GetAndroidAdvertiserId();
    std::transform(id.begin(), id.end(), id.begin(), ::toupper);
    Print::Message({"GDPRTAG", "ID", id});
    params.debug.geography = consent::DebugGeography::EEA;
    params.debug.testDeviceHashedIds = {id};
    consent::ConsentInformation::Get().Update(params, done);
  } else if (!IsTimedOut) {
    Print::Message({"GDPRTAG", "Update"});
    consent::ConsentInformation::Get().Update(params, done);
  }
}

void GDPRConsentHandler::OnConsentInfoUpdated(bool failed, const std::string& message) {
  Print::Message({"GDPRTAG", "OnConsentInfoUpdated"});
  if (failed) {
    return FailWith(message);
  }
  // The run has already been marked Failed; going on could bring up a form after the game has
  // moved on.
  if (IsTimedOut) return;
  if (consent::ConsentInformation::Get().IsConsentFormAvailable()) {
    Print::Message({"GDPRTAG", "Consent Form Is Available"});
    LoadConsentForm();
  } else {
    // Having no form counts as Failed, although the request itself went through.
    Set(InitializationProcess::Failed);
    Print::Message({"GDPRTAG", "Consent Form Is Not Available"});
  }
}

void GDPRConsentHandler::LoadConsentForm() {
  Print::Message({"GDPRTAG", "LoadConsentForm"});
  if (IsTimedOut) return;
  consent::ConsentInformation::Get().LoadForm(OnMain(this, &GDPRConsentHandler::OnLoadConsentForm));
}

void GDPRConsentHandler::OnLoadConsentForm(bool failed, const std::string& message) {
  Print::Message({"GDPRTAG", "OnLoadConsentForm"});
  if (failed) {
    return FailWith(message);
  }
  if (IsTimedOut) return;
  // Records that a form was loaded, whether or not it needs showing.
  _consentForm = true;
  auto& cmp = consent::ConsentInformation::Get();
  if (cmp.status() == consent::ConsentStatus::Required) {
    Print::Message({"GDPRTAG", "Show"});
    // Set before ShowForm, so the timeout cannot fail the flow between the call and the player's
    // answer.
    DialogueWasLoadedAndShown = true;
    cmp.ShowForm(OnMain(this, &GDPRConsentHandler::OnShowForm));
  } else {
    Print::Message({"GDPRTAG", "Consent Status", consent::StatusName(cmp.status())});
    DialogueWasLoadedAndShown = false;
    // Consent is not required or was already given, so the flow ends well without a form and
    // without parsing the purposes again.
    Set(InitializationProcess::Successfull);
  }
}

void GDPRConsentHandler::OnShowForm(bool failed, const std::string& message) {
  if (failed) {
    return FailWith(message);
  }
  // Closing the form without an error is success whatever the player chose; the choices are read
  // next.
  Set(InitializationProcess::Successfull);
  Print::Message({"GDPRTAG", "Consent Status",
                  consent::StatusName(consent::ConsentInformation::Get().status())});
  ParsePurposeConsents();
  // Goes through loading once more, where the status decides: the form returns only if consent is
  // still Required.
  if (!IsTimedOut) LoadConsentForm();
}

// Derives the ad personalisation answer from the purpose string, one character per purpose with
// '1' for consent. An exception from a bad length is caught here and becomes an error event, so it
// does not reach the caller.
void GDPRConsentHandler::ParsePurposeConsents() {
  try {
    const std::string consents = CMPDataAccess::GetPurposeConsents();
    const int applies = CMPDataAccess::GetGDPRApplicability();
    Print::Message(
        {"GDPRTAG", "purposeConsents", consents, "Length", std::to_string(consents.size())});
    Print::Message({"GDPRTAG", "GdprApplies", std::to_string(applies)});
    // Wipes the last parse, so purposes beyond the end of a short string count as refused.
    purposeConsentsDefault.fill('0');
    if (!consents.empty()) {
      for (std::size_t i = 0; i < consents.size(); ++i) {
        // A string longer than the eleven purposes is not one this game can read.
        purposeConsentsDefault.at(i) = consents[i];
        Print::Message(
            {"GDPRTAG", "purposeConsents values", std::to_string(i), std::string(1, consents[i])});
      }
      // Reading past the end of a short string is what stops the parsing, as on the device.
      auto all = [&consents](std::initializer_list<int> positions) {
        // Stops at the first position that is not '1'. So "0" is simply false, while "111" passes
        // three positions and throws at position 3.
        for (int p : positions)
          if (consents.at(static_cast<std::size_t>(p)) != '1') return false;
        return true;
      };
      // Positions count from 0. "1111001011" passes the first test and gives '1'; "1100001011"
      // lacks 2 and 3, passes the second and gives '0'. If neither passes, ispersonlizd keeps its
      // earlier value.
      if (all({0, 1, 2, 3, 6, 8, 9}))
        ispersonlizd = '1';
      else if (all({0, 1, 6, 8, 9}))
        ispersonlizd = '0';
      purposeOneString = purposeConsentsDefault[0];
      // Within the non-empty branch, so analytics gets no parameters when no purposes are stored.
      if (AnalyticsManager* a = AnalyticsManager::Instance.get())
        a->SetConsentParameters(applies, ispersonlizd);
    }
    Print::Message(
        {"GDPRTAG", "purposeConsents", consents, "GdprApplies", std::to_string(applies)});
    // A null character is logged as empty text, not as a string holding a zero byte.
    Print::Message({"GDPRTAG", "ispersonalized ads",
                    ispersonlizd ? std::string(1, ispersonlizd) : std::string()});
  } catch (const std::exception& e) {
    MediationEvents::Get().SendErrorsEvent(std::string("On OnShowForm : ") + e.what());
  }
}

void GDPRConsentHandler::ResetConsentInformation() {
  consent::ConsentInformation::Get().Reset();
}
