#include "app/headless_host.h"

#include <cmath>

#include "engine/engine.h"
#include "engine/time.h"
#include "platform/platform.h"

namespace app {

void HeadlessHost::Run(std::optional<double> quitAfterSeconds) {
  // Count frames rather than summing floats, so "2 s" is exactly 120 frames.
  const long long limit =
      quitAfterSeconds
          ? static_cast<long long>(std::llround(*quitAfterSeconds / double(kFrameTime)))
          : -1;
  while (limit < 0 || frames_ < limit) {
    const double hostTime = double(frames_) * double(kFrameTime);
    if (beforeFrame) beforeFrame(hostTime);
    // Answers of web requests arrive between frames, as in the window.
    if (platform::IHttpClient* http = platform::Get().http) http->Poll();
    engine_.Frame(kFrameTime);
    if (afterFrame) afterFrame(hostTime);
    ++frames_;
    if (engine::Application::QuitRequested()) break;
  }
}

}  // namespace app
