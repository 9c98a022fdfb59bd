/*
 * Reads the claim count and the last claim's time from PlayerPrefs on each call, so the component
 * itself holds no progress.
 */
#include "platform/daily_calendar/DailyCalendar.h"

#include <algorithm>

using namespace engine;

namespace daily_calendar {

int DailyCalendar::claimedDays() const {
  return std::clamp(PlayerPrefs::GetInt(kClaimedKey, 0), 0, kDays);
}

bool DailyCalendar::CanClaim() const {
  if (claimedDays() >= kDays) return false;
  const std::string stored = PlayerPrefs::GetString(kLastClaimKey);
  if (stored.empty()) return true;
  DateTime last;
  if (!DateTime::TryParse(stored, last)) {
    // Unreadable: the day it was is lost, so today's claim is the player's.
    Log::Warning("daily calendar: the last claim '", stored, "' cannot be read");
    return true;
  }
  // Dates only, no hours: a claim at 23:59 lets the next one open a minute later.
  return DateTime::Now().Date() > last.Date();
}

void DailyCalendar::Claim() {
  if (!CanClaim()) {
    Log::Info("daily calendar: no claim open today");
    return;
  }
  const int day = claimedDays() + 1;
  // Both keys are written before the callback, so a handler that asks CanClaim sees today's claim.
  PlayerPrefs::SetInt(kClaimedKey, day);
  PlayerPrefs::SetString(kLastClaimKey, DateTime::Now().ToString());
  if (onDayClaimed) onDayClaimed(day);
}

}  // namespace daily_calendar
