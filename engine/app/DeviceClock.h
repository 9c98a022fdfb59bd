#pragma once
// The device's local date and time, as the game reads it for calendars and countdowns. Game code
// never reads the system clock: it asks DateTime::Now(), which this service answers. Headless
// runs and tests set the date (`drovane --date`, the script's `date` and `advance-date`), and a
// set date then moves on with the runtime's real-time clock, so a week can pass in a second.
#include <cstdint>
#include <string>

#include "engine/core/Runtime.h"

namespace engine {

// A local civil date and time to the second (no time zone: the device's wall clock).
class DateTime {
 public:
  DateTime() = default;
  static DateTime FromParts(int year, int month, int day, int hour = 0, int minute = 0,
                            int second = 0);
  static DateTime FromSeconds(std::int64_t secondsSince1970) { return DateTime(secondsSince1970); }
  // The device's local date and time now.
  static DateTime Now();

  int Year() const;
  int Month() const;
  int Day() const;
  int Hour() const;
  int Minute() const;
  int Second() const;
  int DayOfYear() const;  // 1 on 1 January
  DateTime Date() const;  // the same day at midnight
  DateTime AddDays(int days) const { return DateTime(s_ + std::int64_t{days} * 86400); }
  DateTime AddSeconds(std::int64_t seconds) const { return DateTime(s_ + seconds); }
  std::int64_t seconds() const { return s_; }
  // Seconds from `earlier` to this.
  std::int64_t operator-(const DateTime& earlier) const { return s_ - earlier.s_; }
  auto operator<=>(const DateTime&) const = default;

  // The stored form, one fixed general format whatever the device's language:
  // "MM/dd/yyyy HH:mm:ss" ("12/31/2026 22:00:00"). Parse reads exactly that form back.
  std::string ToString() const;
  static bool TryParse(const std::string& text, DateTime& out);
  // The command line's and scripts' form: "YYYY-MM-DD HH:MM" (seconds optional).
  static bool TryParseIso(const std::string& text, DateTime& out);

 private:
  explicit DateTime(std::int64_t s) : s_(s) {}
  std::int64_t s_ = 0;  // seconds since 1970-01-01 00:00:00 local
};

class DeviceClock : public RuntimeService {
 public:
  static DeviceClock& Current() { return Runtime::Current().Service<DeviceClock>(); }
  DeviceClock();

  DateTime Now() const;
  // From now on the device shows `when`, moving on with the runtime's real time.
  void Set(const DateTime& when);
  // The device's clock moved forward (or back, with negative values).
  void Advance(std::int64_t seconds);
  bool isSet() const { return set_; }

  // The date every runtime created afterwards starts on (`drovane --date`); cleared with
  // ClearLaunchDate. Process-wide, as the device is.
  static void SetLaunchDate(const DateTime& when);
  static void ClearLaunchDate();

 private:
  bool set_ = false;
  DateTime base_;
  double realAtBase_ = 0.0;
  std::int64_t offset_ = 0;  // on top of the system clock while no date is set
};

}  // namespace engine
