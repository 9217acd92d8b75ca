/*
 * Plain arithmetic on durations, with no clock or state of its own; the caller measures the time
 * and does the waiting.
 */
#include "platform/desktop/window/frame_clock.h"

#include <algorithm>
#include <cmath>

namespace platform {

double FrameClock::ClampFrameTime(double elapsedSeconds) {
  if (!std::isfinite(elapsedSeconds) || elapsedSeconds <= 0.0) return 0.0;
  return std::min(elapsedSeconds, kMaxFrameTime);
}

int FrameClock::EffectiveFrameRate(int requested) {
  return requested > 0 && requested <= 1000 ? requested : kDefaultFrameRate;
}

double FrameClock::WaitToHold(double busySeconds, int frameRate) {
  // At 60 frames a second, 10 ms of work leaves about 6.7 ms; a frame that overran waits 0.
  const double period = 1.0 / double(EffectiveFrameRate(frameRate));
  if (!std::isfinite(busySeconds)) return 0.0;
  return std::max(0.0, period - busySeconds);
}

}  // namespace platform
