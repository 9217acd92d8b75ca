#pragma once
// The device clock in local time.
#include <compare>
#include <cstdint>

namespace platform {

struct LocalDateTime {
  int year = 1970;
  int month = 1;  // 1..12
  int day = 1;    // 1..31
  int hour = 0;
  int minute = 0;
  int second = 0;

  // Fields compare in calendar order, so earlier moments compare less.
  friend bool operator==(const LocalDateTime&, const LocalDateTime&) = default;
  friend auto operator<=>(const LocalDateTime&, const LocalDateTime&) = default;
};

class IClock {
 public:
  virtual ~IClock() = default;
  virtual LocalDateTime Now() const = 0;
  // Seconds since the Unix epoch, for differences between two moments.
  virtual std::int64_t UnixSeconds() const = 0;

  // Conversions between a local date-time and epoch seconds in this clock's time zone.
  // The game measures "24 hours since the latest claim" and builds "now + N seconds" with
  // them. The defaults treat local time as UTC, which is exact for a clock without a time
  // zone (the settable test clock); the system clock uses the device's zone.
  virtual std::int64_t ToUnixSeconds(const LocalDateTime& time) const;
  virtual LocalDateTime FromUnixSeconds(std::int64_t seconds) const;

  // `time` moved by `seconds` (may be negative).
  LocalDateTime AddSeconds(const LocalDateTime& time, std::int64_t seconds) const {
    return FromUnixSeconds(ToUnixSeconds(time) + seconds);
  }
};

// Calendar arithmetic without a time zone: the proleptic Gregorian calendar, every day
// 86400 s. Out-of-range fields (month 13, second 75) carry over as a calendar would.
std::int64_t CivilToUnixSeconds(const LocalDateTime& time);
LocalDateTime UnixSecondsToCivil(std::int64_t seconds);

}  // namespace platform
