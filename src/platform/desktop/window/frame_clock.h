#pragma once
// Frame timing of the window host: the real time between frames, clamped so that a
// stall (a window drag, a slow first frame) does not move pieces by seconds at once, and
// the wait that holds the frame rate when the display gives no vertical sync.
namespace platform {

class FrameClock {
 public:
  static constexpr double kMaxFrameTime = 0.1;
  static constexpr int kDefaultFrameRate = 60;

  // Seconds of one frame from the real time that passed: never negative, at most
  // kMaxFrameTime.
  static double ClampFrameTime(double elapsedSeconds);
  // The frame rate to hold: the requested one, or kDefaultFrameRate when none (-1) or an
  // impossible one was asked for.
  static int EffectiveFrameRate(int requested);
  // Seconds still to wait after a frame that took `busySeconds`, to hold `frameRate`.
  static double WaitToHold(double busySeconds, int frameRate);
};

}  // namespace platform
