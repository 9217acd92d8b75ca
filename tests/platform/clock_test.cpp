/*
 * Checks calendar conversion in two layers: the pure functions between LocalDateTime and Unix
 * seconds, then the two clocks. The conversion tests go both ways and through out-of-range fields,
 * since adding to a field and converting back is how a date gets normalised. The settable clock is
 * checked against exact dates; the system clock depends on the machine's zone, so its results are
 * compared with each other.
 */
#include "platform/clock.h"

#include "platform/files/system_clock.h"
#include "platform/recording/settable_clock.h"

#include <gtest/gtest.h>

#include <ostream>

namespace platform {

// Readable failures: 2024-12-31 23:59:59.
static void PrintTo(const LocalDateTime& t, std::ostream* out) {
  *out << t.year << "-" << t.month << "-" << t.day << " " << t.hour << ":" << t.minute << ":"
       << t.second;
}

namespace {

TEST(CivilTimeTest, ConvertsKnownDatesBothWays) {
  struct Case {
    LocalDateTime time;
    std::int64_t seconds;
  };
  const Case cases[] = {
      {{1970, 1, 1, 0, 0, 0}, 0},
      {{1969, 12, 31, 23, 59, 59}, -1},
      {{2000, 3, 1, 0, 0, 0}, 951868800},       // after a leap day of a century year
      {{2024, 2, 29, 12, 30, 15}, 1709209815},  // a leap day
      {{2024, 12, 31, 23, 59, 59}, 1735689599},
      {{2100, 3, 1, 0, 0, 0}, 4107542400},  // 2100 has no leap day
  };
  for (const Case& c : cases) {
    EXPECT_EQ(CivilToUnixSeconds(c.time), c.seconds) << c.seconds;
    EXPECT_EQ(UnixSecondsToCivil(c.seconds), c.time) << c.seconds;
  }
}

// Each case goes to seconds and back, so the result has its fields in range again: day 0 of March
// 2024 becomes 29 February.
TEST(CivilTimeTest, OutOfRangeFieldsCarryOver) {
  EXPECT_EQ(UnixSecondsToCivil(CivilToUnixSeconds({2024, 13, 1, 0, 0, 0})),
            (LocalDateTime{2025, 1, 1, 0, 0, 0}));
  EXPECT_EQ(UnixSecondsToCivil(CivilToUnixSeconds({2024, 3, 0, 0, 0, 0})),
            (LocalDateTime{2024, 2, 29, 0, 0, 0}));
  EXPECT_EQ(UnixSecondsToCivil(CivilToUnixSeconds({2024, 1, 1, 0, 0, -1})),
            (LocalDateTime{2023, 12, 31, 23, 59, 59}));
}

TEST(CivilTimeTest, DateTimesOrderAsTheCalendarDoes) {
  EXPECT_LT((LocalDateTime{2024, 1, 31, 23, 0, 0}), (LocalDateTime{2024, 2, 1, 0, 0, 0}));
  EXPECT_LT((LocalDateTime{2023, 12, 31, 23, 59, 59}), (LocalDateTime{2024, 1, 1, 0, 0, 0}));
  EXPECT_EQ((LocalDateTime{2024, 5, 6, 7, 8, 9}), (LocalDateTime{2024, 5, 6, 7, 8, 9}));
}

TEST(SettableClockTest, ShowsWhatItWasSetToAndAdvancesAcrossTheYear) {
  SettableClock clock(LocalDateTime{2024, 12, 31, 23, 59, 59});
  const std::int64_t before = clock.UnixSeconds();
  clock.Advance(1);
  EXPECT_EQ(clock.Now(), (LocalDateTime{2025, 1, 1, 0, 0, 0}));
  EXPECT_EQ(clock.UnixSeconds() - before, 1);
  // A whole day back from midnight on 1 January lands on midnight of 31 December, which the next
  // sum starts from.
  clock.Advance(-86400);
  EXPECT_EQ(clock.Now(), (LocalDateTime{2024, 12, 31, 0, 0, 0}));
  // One day and 30 seconds past that midnight; the clock itself is not set by this call.
  EXPECT_EQ(clock.AddSeconds(clock.Now(), 86400 + 30), (LocalDateTime{2025, 1, 1, 0, 0, 30}));
}

TEST(SystemClockTest, LocalTimeAndEpochSecondsAgree) {
  const SystemClock clock;
  const std::int64_t now = clock.UnixSeconds();
  EXPECT_EQ(clock.ToUnixSeconds(clock.FromUnixSeconds(now)), now);
  // A day later is a day later in seconds, whatever the zone (a noon avoids DST gaps).
  LocalDateTime noon = clock.FromUnixSeconds(now);
  noon.hour = 12;
  noon.minute = noon.second = 0;
  LocalDateTime next = noon;
  // On the last day of a month this gives a day such as 32, which the conversion has to carry into
  // the next month.
  next.day += 1;
  const std::int64_t diff = clock.ToUnixSeconds(next) - clock.ToUnixSeconds(noon);
  EXPECT_GE(diff, 82800);  // 23 h on a spring-forward day
  EXPECT_LE(diff, 90000);  // 25 h on a fall-back day
}

}  // namespace
}  // namespace platform
