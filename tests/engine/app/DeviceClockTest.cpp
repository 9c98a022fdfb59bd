// The device's date and time: the stored form round-trips and refuses what it did not write,
// calendar arithmetic, and a set clock that moves on with the runtime's real time.
#include "engine/app/DeviceClock.h"
#include "tests/support/EngineTest.h"

using namespace engine;

namespace {

class DeviceClockTest : public enginetest::EngineTest {};

TEST_F(DeviceClockTest, TheStoredFormRoundTrips) {
  struct Case {
    DateTime when;
    const char* text;
    int dayOfYear;
  };
  // The dates sit on edges: the last and first second-counts around a new year, a leap day (31 +
  // 29 = day 60), the 366th day of a leap year, and a date before 1970. The text has month before
  // day, with every field padded.
  const Case cases[] = {
      {DateTime::FromParts(2026, 12, 31, 22, 0, 0), "12/31/2026 22:00:00", 365},
      {DateTime::FromParts(2027, 1, 1, 0, 0, 0), "01/01/2027 00:00:00", 1},
      {DateTime::FromParts(2028, 2, 29, 23, 59, 59), "02/29/2028 23:59:59", 60},
      {DateTime::FromParts(2028, 12, 31, 7, 5, 3), "12/31/2028 07:05:03", 366},
      {DateTime::FromParts(1969, 7, 20, 20, 17, 40), "07/20/1969 20:17:40", 201},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(c.when.ToString(), c.text);
    DateTime back;
    ASSERT_TRUE(DateTime::TryParse(c.text, back));
    EXPECT_EQ(back, c.when);
    EXPECT_EQ(c.when.DayOfYear(), c.dayOfYear);
  }
}

// The list covers missing parts, values out of range, a 29 February in a common year, unpadded
// fields, a trailing space and other separators. The parser accepts the stored form exactly and
// nothing near it.
TEST_F(DeviceClockTest, DamagedTextIsRefused) {
  for (const char* text :
       {"", "garbage", "12/31/2026", "12/31/2026 22:00", "13/01/2026 10:00:00",
        "02/30/2026 10:00:00", "02/29/2027 10:00:00", "12/31/2026 24:00:00", "12/31/2026 22:60:00",
        "1/2/2026 10:00:00", "12/31/2026 22:00:00 ", "12-31-2026 22:00:00", "2026-12-31 22:00"}) {
    SCOPED_TRACE(text);
    DateTime out;
    EXPECT_FALSE(DateTime::TryParse(text, out));
  }
  DateTime out;
  // The ISO form has a parser of its own, in which the time may be left out and the seconds are
  // not needed, but fields must still be padded.
  EXPECT_TRUE(DateTime::TryParseIso("2026-12-31 22:00", out));
  EXPECT_EQ(out, DateTime::FromParts(2026, 12, 31, 22, 0));
  EXPECT_TRUE(DateTime::TryParseIso("2026-12-31", out));
  EXPECT_FALSE(DateTime::TryParseIso("2026-13-01 10:00", out));
  EXPECT_FALSE(DateTime::TryParseIso("2026-12-31 9:00", out));
}

TEST_F(DeviceClockTest, ArithmeticCrossesYearsAndDates) {
  const DateTime eve = DateTime::FromParts(2026, 12, 31, 22, 30, 15);
  EXPECT_EQ(eve.Date(), DateTime::FromParts(2026, 12, 31));
  // 22:30:15 plus 7200 seconds passes midnight and the year's end together.
  EXPECT_EQ(eve.AddSeconds(2 * 3600), DateTime::FromParts(2027, 1, 1, 0, 30, 15));
  EXPECT_EQ(eve.AddDays(1).Year(), 2027);
  // Subtracting two dates gives seconds.
  EXPECT_EQ(eve.AddDays(1) - eve, 86400);
  EXPECT_EQ(eve.Hour(), 22);
  EXPECT_EQ(eve.Minute(), 30);
  EXPECT_EQ(eve.Second(), 15);
  // Before 1970 the day still starts at midnight.
  EXPECT_EQ(DateTime::FromParts(1969, 12, 31, 23, 0).Date(), DateTime::FromParts(1969, 12, 31));
}

TEST_F(DeviceClockTest, ASetDateMovesOnWithRealTimeAndAdvances) {
  DeviceClock& clock = DeviceClock::Current();
  // A new runtime starts with no date set; setting one is what fixes the values below.
  EXPECT_FALSE(clock.isSet());
  clock.Set(DateTime::FromParts(2026, 3, 10, 22, 0));
  // Ninety real seconds turn 22:00:00 into 22:01:30.
  AdvanceRealSeconds(90.0f);
  EXPECT_EQ(DateTime::Now(), DateTime::FromParts(2026, 3, 10, 22, 1, 30));
  // Advance takes seconds, here two days and one hour, and a negative amount below moves the date
  // back.
  clock.Advance(2 * 86400 + 3600);
  EXPECT_EQ(DateTime::Now(), DateTime::FromParts(2026, 3, 12, 23, 1, 30));
  clock.Advance(-3 * 86400);
  EXPECT_EQ(DateTime::Now(), DateTime::FromParts(2026, 3, 9, 23, 1, 30));
  // Game time standing still does not stop the device's clock.
  Time::SetTimeScale(0.0f);
  AdvanceRealSeconds(30.0f);
  EXPECT_EQ(DateTime::Now(), DateTime::FromParts(2026, 3, 9, 23, 2, 0));
}

// The launch date is kept outside the runtime, so it survives Restart and sets the clock of the
// new one.
TEST_F(DeviceClockTest, TheLaunchDateStartsEveryNewRuntime) {
  DeviceClock::SetLaunchDate(DateTime::FromParts(2030, 6, 1, 8, 0));
  Restart();
  EXPECT_EQ(DateTime::Now(), DateTime::FromParts(2030, 6, 1, 8, 0));
  // Has to be cleared again, or every runtime started later in this process would begin in 2030.
  DeviceClock::ClearLaunchDate();
  Restart();
  EXPECT_FALSE(DeviceClock::Current().isSet());
}

}  // namespace
