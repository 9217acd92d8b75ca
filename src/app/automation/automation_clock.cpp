/*
 * Shows the device's time until Set is called, then the set time plus the whole game seconds
 * passed since; Now is built on UnixSeconds, so both agree.
 */
#include "app/automation/automation_clock.h"

#include <cmath>
#include <utility>

namespace app {

AutomationClock::AutomationClock(const platform::IClock& device,
                                 std::function<double()> gameSeconds)
    : device_(device), gameSeconds_(std::move(gameSeconds)) {}

platform::LocalDateTime AutomationClock::Now() const { return FromUnixSeconds(UnixSeconds()); }

std::int64_t AutomationClock::UnixSeconds() const {
  if (!set_) return device_.UnixSeconds();
  // A hair over, so that 60 frames of 1/60 s count as a whole second.
  const double passed = gameSeconds_() - setAtGameTime_ + 1e-6;
  // Partial seconds are dropped, and a game time below the one noted in Set counts as zero: set at
  // 10.0, a reading at 12.5 adds 2 and one at 9.0 adds 0.
  return setSeconds_ + static_cast<std::int64_t>(std::floor(passed > 0.0 ? passed : 0.0));
}

std::int64_t AutomationClock::ToUnixSeconds(const platform::LocalDateTime& time) const {
  return device_.ToUnixSeconds(time);
}

platform::LocalDateTime AutomationClock::FromUnixSeconds(std::int64_t seconds) const {
  return device_.FromUnixSeconds(seconds);
}

void AutomationClock::Set(const platform::LocalDateTime& local) {
  set_ = true;
  setSeconds_ = device_.ToUnixSeconds(local);
  setAtGameTime_ = gameSeconds_();
}

}  // namespace app
