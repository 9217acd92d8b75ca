/*
 * Converts between epoch seconds and local calendar time through the C library, whose time zone
 * setting both directions share.
 */
#include "platform/files/system_clock.h"

#include <ctime>

namespace platform {

LocalDateTime SystemClock::Now() const { return FromUnixSeconds(UnixSeconds()); }

std::int64_t SystemClock::UnixSeconds() const { return std::int64_t(std::time(nullptr)); }

std::int64_t SystemClock::ToUnixSeconds(const LocalDateTime& t) const {
  std::tm tm{};
  // `tm` counts years from 1900 and months from 0: March 2024 is stored as 124 and 2.
  tm.tm_year = t.year - 1900;
  tm.tm_mon = t.month - 1;
  tm.tm_mday = t.day;
  tm.tm_hour = t.hour;
  tm.tm_min = t.minute;
  tm.tm_sec = t.second;
  tm.tm_isdst = -1;  // let the zone rules decide
  return std::int64_t(std::mktime(&tm));
}

LocalDateTime SystemClock::FromUnixSeconds(std::int64_t seconds) const {
  const auto time = std::time_t(seconds);
  std::tm tm{};
  localtime_r(&time, &tm);
  return {tm.tm_year + 1900, tm.tm_mon + 1, tm.tm_mday, tm.tm_hour, tm.tm_min, tm.tm_sec};
}

}  // namespace platform
