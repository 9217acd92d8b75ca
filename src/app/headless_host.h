#pragma once
// Runs the engine without a window: 1/60 s per frame, as fast as the CPU allows, until
// the requested time has passed or the game asks to quit.
#include <functional>
#include <optional>

namespace engine {
class Engine;
}

namespace app {

class HeadlessHost {
 public:
  static constexpr int kFrameRate = 60;
  static constexpr float kFrameTime = 1.f / float(kFrameRate);

  explicit HeadlessHost(engine::Engine& engine) : engine_(engine) {}

  // Called before each frame with the host time (seconds since start) of that frame.
  std::function<void(double hostTime)> beforeFrame;
  // Called after each frame has run, with the same host time.
  std::function<void(double hostTime)> afterFrame;

  // Runs frames until `quitAfterSeconds` of host time have passed (all of them run), or
  // the game quits. Without a limit it runs until the game quits.
  void Run(std::optional<double> quitAfterSeconds);
  long long framesRun() const { return frames_; }

 private:
  engine::Engine& engine_;
  long long frames_ = 0;
};

}  // namespace app
