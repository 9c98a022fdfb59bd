#pragma once
// A stand-in for the phone's own services the ad package calls: toasts, the no-internet alert,
// the Wi-Fi settings screen and the advertising identifier. What a person would see is kept
// here (and logged) so tests and scripts can read it; a test can make any of them fail.
#include <functional>
#include <string>
#include <vector>

#include "engine/core/Runtime.h"

namespace android_services {

struct Dialog {
  std::string title, message, button;
  bool cancelable = false;
  std::function<void()> onPositive;
  bool open = false;
};

class AndroidServices : public engine::RuntimeService {
 public:
  static AndroidServices& Get();

  // Each throws std::runtime_error when its failure is switched on.
  void ShowToast(const std::string& text);
  void ShowAlert(Dialog dialog);
  void StartActivity(const std::string& intentAction);
  std::string AdvertisingId();
  void PauseActivity() { activityPaused = true; }
  void ResumeActivity() { activityPaused = false; }

  // The alert's positive button, as the player presses it.
  bool PressDialogButton();

  std::vector<std::string> toasts;
  std::vector<std::string> startedActivities;
  Dialog dialog;
  bool activityPaused = false;
  bool failToast = false, failDialog = false, failActivity = false, failAdvertisingId = false;
  std::string advertisingId = "38400000-8cf0-11bd-b23e-10b96e40000d";
};

}  // namespace android_services
