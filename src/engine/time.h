#pragma once
// Game time. The host advances it once per frame; while the app is paused it stands still.
namespace engine {

class Time {
 public:
  static float Delta();            // seconds of the current frame
  static double SinceStart();      // game seconds since the engine started (at frame start)
  static long long FrameCount();   // frames run so far, the current one included
  static double RealSinceStart();  // host seconds since start; counts on while paused
};

class Application {
 public:
  static void SetTargetFrameRate(int fps);
  static int TargetFrameRate();  // -1 until the game asks for a rate
  static bool IsPaused();
  static void Quit();  // asks the host to end after this frame
  static bool QuitRequested();
};

}  // namespace engine
