#pragma once
// A clock for tests and scripted runs: it shows what it was set to and moves only when
// told. Local time has no zone here, so every day has 86400 s.
#include "platform/clock.h"

#include <cstdint>

namespace platform {

class SettableClock : public IClock {
 public:
  SettableClock() = default;
  explicit SettableClock(const LocalDateTime& now) { Set(now); }

  LocalDateTime Now() const override { return UnixSecondsToCivil(seconds_); }
  std::int64_t UnixSeconds() const override { return seconds_; }

  void Set(const LocalDateTime& now) { seconds_ = CivilToUnixSeconds(now); }
  void SetUnixSeconds(std::int64_t seconds) { seconds_ = seconds; }
  void Advance(std::int64_t seconds) { seconds_ += seconds; }

 private:
  std::int64_t seconds_ = CivilToUnixSeconds({2024, 1, 1, 12, 0, 0});
};

}  // namespace platform
