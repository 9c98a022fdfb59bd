#include "platform/android_services/AndroidServices.h"

#include <stdexcept>

#include "engine/core/Log.h"

namespace android_services {

AndroidServices& AndroidServices::Get() {
  return engine::Runtime::Current().Service<AndroidServices>();
}

void AndroidServices::ShowToast(const std::string& text) {
  if (failToast) throw std::runtime_error("the toast could not be shown");
  toasts.push_back(text);
  engine::Log::Info("toast: ", text);
}

void AndroidServices::ShowAlert(Dialog d) {
  if (failDialog) throw std::runtime_error("the alert could not be shown");
  dialog = std::move(d);
  dialog.open = true;
  engine::Log::Info("dialog: ", dialog.title, ": ", dialog.message);
}

bool AndroidServices::PressDialogButton() {
  if (!dialog.open) return false;
  dialog.open = false;
  if (dialog.onPositive) dialog.onPositive();
  return true;
}

void AndroidServices::StartActivity(const std::string& intentAction) {
  if (failActivity) throw std::runtime_error("no activity handles " + intentAction);
  startedActivities.push_back(intentAction);
}

std::string AndroidServices::AdvertisingId() {
  if (failAdvertisingId) throw std::runtime_error("the advertising-ID service is unavailable");
  return advertisingId;
}

}  // namespace android_services
