#pragma once
// Stand-in for the daily-rewards calendar package: seven days, one claim per calendar day of
// the device clock, its own state in the store, and a claim callback that receives the day
// number (1 to 7). After the seventh day the calendar is complete and grants nothing more.
#include <functional>
#include <string>

#include "engine/Engine.h"
#include "engine/app/DeviceClock.h"

namespace daily_calendar {

inline constexpr int kDays = 7;
// The package's own keys, apart from the game's.
inline constexpr const char* kClaimedKey = "DailyCalendar_Claimed";
inline constexpr const char* kLastClaimKey = "DailyCalendar_LastClaim";

class DailyCalendar : public engine::Behaviour {
  ENGINE_COMPONENT(DailyCalendar, engine::Behaviour)

 public:
  // Called with the day just claimed, 1 to 7.
  std::function<void(int)> onDayClaimed;

  static void DeclareOperations(engine::OperationBuilder<DailyCalendar>& ops) {
    ops.Add("Claim", &DailyCalendar::Claim);
  }

  // Days claimed so far (0 to 7).
  int claimedDays() const;
  // A claim is open: days are left, and the device's date is past the last claim's (a clock
  // set back does not open one).
  bool CanClaim() const;
  void Claim();
};

}  // namespace daily_calendar
