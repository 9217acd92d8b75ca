#pragma once
// What a host runs around every frame, the same for the headless and the window host:
// before the frame (script input for that host time), and after it has run, been drawn
// and finished (trace snapshots). Either may be empty.
#include <functional>

namespace app {

struct HostHooks {
  std::function<void(double hostTime)> beforeFrame;
  std::function<void(double hostTime)> afterFrame;
};

}  // namespace app
