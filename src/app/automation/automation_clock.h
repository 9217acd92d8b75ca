#pragma once
// The clock the game sees during an automated run: the device clock until a script sets
// it, then the local time it was set to, moving on with game time (which stands still
// while the app is in the background). Conversions between local time and epoch seconds
// are the device clock's, so a set local time reads back as itself.
#include <cstdint>
#include <functional>

#include "platform/clock.h"

namespace app {

class AutomationClock : public platform::IClock {
 public:
  // `gameSeconds` tells the game time now (seconds since the engine started).
  AutomationClock(const platform::IClock& device, std::function<double()> gameSeconds);

  platform::LocalDateTime Now() const override;
  std::int64_t UnixSeconds() const override;
  std::int64_t ToUnixSeconds(const platform::LocalDateTime& time) const override;
  platform::LocalDateTime FromUnixSeconds(std::int64_t seconds) const override;

  // From now on the clock shows `local`, advancing with game time.
  void Set(const platform::LocalDateTime& local);
  bool IsSet() const { return set_; }

 private:
  const platform::IClock& device_;
  std::function<double()> gameSeconds_;
  bool set_ = false;
  std::int64_t setSeconds_ = 0;
  double setAtGameTime_ = 0.0;
};

}  // namespace app
