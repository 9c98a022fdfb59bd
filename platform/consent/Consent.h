#pragma once
// A stand-in for the user messaging platform (the consent SDK that comes with the ads SDK):
// consent-information update, form availability by geography, loading and showing the form,
// and the player's choice written into the device's default preferences under the IAB TCF v2
// keys. Its callbacks arrive on its own worker thread, as on a phone: the main thread hands the
// worker what came due (real time) at the end of each frame and waits until it has delivered.
// The form is a screen of the window (ConsentFormOverlay); headless, scripts answer it.
#include <functional>
#include <string>
#include <vector>

#include "engine/core/Runtime.h"
#include "platform/SdkThread.h"

namespace consent {

enum class ConsentStatus { Unknown = 0, NotRequired = 1, Required = 2, Obtained = 3 };
const char* StatusName(ConsentStatus s);
enum class DebugGeography { Disabled, EEA, NotEEA };

struct DebugSettings {
  DebugGeography geography = DebugGeography::Disabled;
  std::vector<std::string> testDeviceHashedIds;
};
struct RequestParameters {
  bool tagForUnderAgeOfConsent = false;
  DebugSettings debug;
};
struct FormError {
  int code = 0;
  std::string message;
};

enum class Choice { Accept, Manage, Reject };
bool ParseChoice(const std::string& text, Choice& out);

struct Settings {
  bool eea = true;       // the device is in the EEA (or the UK)
  double latency = 0.5;  // real seconds of each answer
  bool updateFails = false, loadFails = false, showFails = false;
};

// The published values this tool writes.
inline constexpr int kCmpSdkId = 300;
inline constexpr int kCmpSdkVersion = 2;
inline constexpr int kPolicyVersion = 4;
inline constexpr int kVendorCount = 12;

class ConsentInformation : public engine::RuntimeService {
 public:
  static ConsentInformation& Get();

  void Update(const RequestParameters& params, std::function<void(const FormError*)> done);
  bool IsConsentFormAvailable() const { return formAvailable_; }
  ConsentStatus status() const;
  // Clears what the tool stored on the device.
  void Reset();
  void LoadForm(std::function<void(const FormError*)> done);
  void ShowForm(std::function<void(const FormError*)> dismissed);

  // The form on screen and the player's answer (its buttons, or a script).
  bool formOpen() const { return formOpen_; }
  bool Choose(Choice choice);
  Settings& settings() { return settings_; }

  void AfterLateUpdate(float) override;
  // Everything still to be delivered, now (tests).
  void DrainAll();

 private:
  void Later(std::function<void()> deliver);
  void DeliverDue(double limit);
  void WriteTcfKeys(Choice choice);
  double Now() const;

  Settings settings_;
  bool formAvailable_ = false, formLoaded_ = false, formOpen_ = false;
  std::function<void(const FormError*)> onDismissed_;
  struct Job {
    double due;
    std::function<void()> deliver;
  };
  std::vector<Job> scheduled_;
  platform_sdk::SdkThread worker_{"consent", std::chrono::seconds(5)};
};

}  // namespace consent
