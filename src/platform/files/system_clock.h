#pragma once
// The device clock: the system time shown in the local time zone.
#include "platform/clock.h"

namespace platform {

class SystemClock : public IClock {
 public:
  LocalDateTime Now() const override;
  std::int64_t UnixSeconds() const override;
  // In the local zone, with its daylight-saving changes.
  std::int64_t ToUnixSeconds(const LocalDateTime& time) const override;
  LocalDateTime FromUnixSeconds(std::int64_t seconds) const override;
};

}  // namespace platform
