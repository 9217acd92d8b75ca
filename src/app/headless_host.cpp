#include "app/headless_host.h"

#include <cmath>
#include <limits>

#include "engine/engine.h"
#include "engine/time.h"
#include "platform/platform.h"

namespace app {

void HeadlessHost::Run(std::optional<double> quitAfterSeconds) {
  // Count frames rather than summing floats, so "2 s" is exactly 120 frames. A limit
  // beyond what a frame count holds (--quit-after 1e300) is as good as none.
  long long limit = -1;
  if (quitAfterSeconds) {
    const double frames = *quitAfterSeconds * double(kFrameRate);
    limit = frames < 9.0e18 ? std::llround(frames) : std::numeric_limits<long long>::max();
  }
  while (limit < 0 || frames_ < limit) {
    // The hook runs the script and the outside services (web requests and ads answer
    // there, between frames, as in the window). n/60 exactly: the float frame time (1/60 rounded)
    // times n drifts by 0.0002 s an hour.
    const double hostTime = double(frames_) / double(kFrameRate);
    if (beforeFrame) beforeFrame(hostTime);
    engine_.Frame(kFrameTime);
    if (afterFrame) afterFrame(hostTime);
    ++frames_;
    if (engine::Application::QuitRequested()) break;
  }
}

}  // namespace app
