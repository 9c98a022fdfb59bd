/*
 * Calendar arithmetic on a single count of seconds since the start of 1970, in wall time with no
 * zone attached, plus the clock that supplies the current value. Parts are derived from the count
 * on each call, and parsing goes the other way through FromParts. The clock follows the system
 * time plus an offset until it is set; from then on it runs from a fixed base by the Runtime's
 * real time.
 */
#include "engine/app/DeviceClock.h"

#include <chrono>
#include <cstdio>
#include <ctime>
#include <optional>

namespace engine {
namespace {

using namespace std::chrono;

constexpr std::int64_t kDay = 86400;

// Rounds down where plain division rounds toward zero. For -1 and 86400 the quotient is 0 with a
// remainder, so the result is -1: the second before 1970 belongs to the previous day.
std::int64_t FloorDiv(std::int64_t a, std::int64_t b) {
  return a / b - ((a % b != 0) && ((a < 0) != (b < 0)));
}

year_month_day Civil(std::int64_t seconds) {
  return year_month_day(sys_days(days(FloorDiv(seconds, kDay))));
}

// Stays within 0 to 86399 for negative counts too; -1 gives 86399, which is 23:59:59.
std::int64_t SecondOfDay(std::int64_t seconds) {
  return seconds - FloorDiv(seconds, kDay) * kDay;
}

// The one read of the operating system's clock: the device's local wall time.
std::int64_t SystemLocalSeconds() {
  const std::time_t now = std::time(nullptr);
  std::tm local{};
  localtime_r(&now, &local);
  // The C library counts years from 1900 and months from 0, hence the two corrections.
  return DateTime::FromParts(local.tm_year + 1900, local.tm_mon + 1, local.tm_mday, local.tm_hour,
                             local.tm_min, local.tm_sec)
      .seconds();
}

// Shared by the whole process and read only when a DeviceClock is constructed, so changing it
// leaves existing clocks alone.
std::optional<DateTime> launchDate;

bool ValidParts(int y, int mo, int d, int h, int mi, int s) {
  if (y < 1 || y > 9999 || h < 0 || h > 23 || mi < 0 || mi > 59 || s < 0 || s > 59) return false;
  // The calendar check rejects dates such as 30 February, and 29 February outside leap years.
  return year_month_day(year(y), month(static_cast<unsigned>(mo)), day(static_cast<unsigned>(d)))
      .ok();
}

// Reads exactly `digits` digits at `p`, advancing it.
bool Digits(const std::string& text, std::size_t& p, int digits, int& out) {
  // On failure the position stays at the offending character and out may hold a partial number, so
  // callers must give up.
  out = 0;
  for (int i = 0; i < digits; ++i, ++p) {
    if (p >= text.size() || text[p] < '0' || text[p] > '9') return false;
    out = out * 10 + (text[p] - '0');
  }
  return true;
}

bool Literal(const std::string& text, std::size_t& p, char c) {
  if (p >= text.size() || text[p] != c) return false;
  ++p;
  return true;
}

}  // namespace

// Nothing is checked here, so the date must exist; the parsers run ValidParts first. 2 January
// 1970 01:00:05 gives 1 * 86400 + 3600 + 5 = 90005.
DateTime DateTime::FromParts(int y, int mo, int d, int h, int mi, int s) {
  const std::int64_t dayNumber = sys_days(year_month_day(year(y), month(static_cast<unsigned>(mo)),
                                                         day(static_cast<unsigned>(d))))
                                     .time_since_epoch()
                                     .count();
  return DateTime(dayNumber * kDay + h * 3600 + mi * 60 + s);
}

DateTime DateTime::Now() {
  return DeviceClock::Current().Now();
}

int DateTime::Year() const {
  return static_cast<int>(Civil(s_).year());
}
int DateTime::Month() const {
  return static_cast<int>(static_cast<unsigned>(Civil(s_).month()));
}
int DateTime::Day() const {
  return static_cast<int>(static_cast<unsigned>(Civil(s_).day()));
}
int DateTime::Hour() const {
  return static_cast<int>(SecondOfDay(s_) / 3600);
}
int DateTime::Minute() const {
  return static_cast<int>(SecondOfDay(s_) / 60 % 60);
}
int DateTime::Second() const {
  return static_cast<int>(SecondOfDay(s_) % 60);
}
int DateTime::DayOfYear() const {
  const DateTime newYear = FromParts(Year(), 1, 1);
  // Both values are midnights, so the division is exact. 1 February is 31 days after new year and
  // gives 32.
  return static_cast<int>((Date().s_ - newYear.s_) / kDay) + 1;
}
DateTime DateTime::Date() const {
  return DateTime(FloorDiv(s_, kDay) * kDay);
}

std::string DateTime::ToString() const {
  char buf[32];
  // Month comes before day, in the same layout that TryParse reads back.
  std::snprintf(buf, sizeof buf, "%02d/%02d/%04d %02d:%02d:%02d", Month(), Day(), Year(), Hour(),
                Minute(), Second());
  return buf;
}

bool DateTime::TryParse(const std::string& text, DateTime& out) {
  std::size_t p = 0;
  int y, mo, d, h, mi, s;
  // Every field needs its full width, so "1/2/2024 10:00:00" is refused, as is any trailing text.
  // The output is left untouched on failure.
  if (!Digits(text, p, 2, mo) || !Literal(text, p, '/') || !Digits(text, p, 2, d) ||
      !Literal(text, p, '/') || !Digits(text, p, 4, y) || !Literal(text, p, ' ') ||
      !Digits(text, p, 2, h) || !Literal(text, p, ':') || !Digits(text, p, 2, mi) ||
      !Literal(text, p, ':') || !Digits(text, p, 2, s) || p != text.size())
    return false;
  if (!ValidParts(y, mo, d, h, mi, s)) return false;
  out = FromParts(y, mo, d, h, mi, s);
  return true;
}

bool DateTime::TryParseIso(const std::string& text, DateTime& out) {
  std::size_t p = 0;
  int y, mo, d, h = 0, mi = 0, s = 0;
  if (!Digits(text, p, 4, y) || !Literal(text, p, '-') || !Digits(text, p, 2, mo) ||
      !Literal(text, p, '-') || !Digits(text, p, 2, d))
    return false;
  // A date alone means midnight, and "2024-03-05 07:30" leaves the seconds at 0. The separator
  // must be a space.
  if (p != text.size()) {
    if (!Literal(text, p, ' ') || !Digits(text, p, 2, h) || !Literal(text, p, ':') ||
        !Digits(text, p, 2, mi))
      return false;
    if (p != text.size() && (!Literal(text, p, ':') || !Digits(text, p, 2, s))) return false;
    if (p != text.size()) return false;
  }
  if (!ValidParts(y, mo, d, h, mi, s)) return false;
  out = FromParts(y, mo, d, h, mi, s);
  return true;
}

DeviceClock::DeviceClock() {
  if (launchDate) Set(*launchDate);
}

DateTime DeviceClock::Now() const {
  if (!set_) return DateTime::FromSeconds(SystemLocalSeconds() + offset_);
  const double real = Runtime::Current().time().realtimeSinceStartup - realAtBase_;
  // Whole seconds only: 59.9 s of real time adds 59. The base itself doesn't move here, so the
  // dropped fraction doesn't build up over calls.
  return base_.AddSeconds(static_cast<std::int64_t>(real));
}

void DeviceClock::Set(const DateTime& when) {
  set_ = true;
  base_ = when;
  Runtime* rt = Runtime::CurrentOrNull();
  // With no Runtime current, the base is tied to a real-time reading of 0.
  realAtBase_ = rt ? rt->time().realtimeSinceStartup : 0.0;
}

void DeviceClock::Advance(std::int64_t seconds) {
  // Moving the base keeps the real time already elapsed since Set. The offset in the other branch
  // no longer counts once the clock is set.
  if (set_)
    base_ = base_.AddSeconds(seconds);
  else
    offset_ += seconds;
}

void DeviceClock::SetLaunchDate(const DateTime& when) {
  launchDate = when;
}
void DeviceClock::ClearLaunchDate() {
  launchDate.reset();
}

}  // namespace engine
