/*
 * Converts calendar fields to Unix seconds and back using integer arithmetic alone, with no time
 * zone applied. Both directions go through a day count whose years start in March and repeat in
 * 400-year eras of 146097 days.
 */
#include "platform/clock.h"

namespace platform {
namespace {

std::int64_t FloorDiv(std::int64_t a, std::int64_t b) {
  // Division in C++ truncates toward zero, so -1 / 86400 is 0; subtracting 1 when the signs differ
  // and a remainder is left gives -1, which puts that second in 31 December 1969.
  return a / b - ((a % b != 0) && ((a < 0) != (b < 0)));
}

// Days since 1970-01-01 of a proleptic Gregorian date (month 1..12).
std::int64_t DaysFromCivil(std::int64_t y, int m, int d) {
  y -= m <= 2;
  const std::int64_t era = FloorDiv(y, 400);
  const std::int64_t yoe = y - era * 400;
  const std::int64_t doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
  const std::int64_t doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
  return era * 146097 + doe - 719468;
}

}  // namespace

std::int64_t CivilToUnixSeconds(const LocalDateTime& t) {
  // Normalise the month first so that month 0 or 13 carries into the year.
  const std::int64_t monthIndex = std::int64_t(t.year) * 12 + (t.month - 1);
  const std::int64_t year = FloorDiv(monthIndex, 12);
  const int month = int(monthIndex - year * 12) + 1;
  // The day is added as an offset from the 1st, so day 32 of January becomes 1 February.
  const std::int64_t days = DaysFromCivil(year, month, 1) + (t.day - 1);
  return days * 86400 + std::int64_t(t.hour) * 3600 + std::int64_t(t.minute) * 60 + t.second;
}

LocalDateTime UnixSecondsToCivil(std::int64_t seconds) {
  const std::int64_t days = FloorDiv(seconds, 86400);
  const std::int64_t rest = seconds - days * 86400;
  const std::int64_t z = days + 719468;
  const std::int64_t era = FloorDiv(z, 146097);
  const std::int64_t doe = z - era * 146097;
  const std::int64_t yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
  const std::int64_t doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
  const std::int64_t mp = (5 * doy + 2) / 153;
  LocalDateTime out;
  out.day = int(doy - (153 * mp + 2) / 5 + 1);
  // mp counts months from March, so 0 is March and 10 is January, which belongs to the next civil
  // year.
  out.month = int(mp < 10 ? mp + 3 : mp - 9);
  out.year = int(yoe + era * 400 + (out.month <= 2));
  out.hour = int(rest / 3600);
  out.minute = int(rest % 3600 / 60);
  out.second = int(rest % 60);
  return out;
}

std::int64_t IClock::ToUnixSeconds(const LocalDateTime& time) const {
  return CivilToUnixSeconds(time);
}

LocalDateTime IClock::FromUnixSeconds(std::int64_t seconds) const {
  return UnixSecondsToCivil(seconds);
}

}  // namespace platform
