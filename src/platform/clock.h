#pragma once
// The device clock in local time.
#include <cstdint>

namespace platform {

struct LocalDateTime {
  int year = 1970;
  int month = 1;  // 1..12
  int day = 1;    // 1..31
  int hour = 0;
  int minute = 0;
  int second = 0;
};

class IClock {
 public:
  virtual ~IClock() = default;
  virtual LocalDateTime Now() const = 0;
  // Seconds since the Unix epoch, for differences between two moments.
  virtual std::int64_t UnixSeconds() const = 0;
};

}  // namespace platform
