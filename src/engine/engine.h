#pragma once
// The engine instance: owns the scenes, the template store, the component and routine
// registries, time, input and the random source. The host creates one, registers scenes,
// loads the first one and calls Frame() once per frame. Tests create their own.
//
// One frame, in order:
//   1. advance time (the host passes the frame time; input was fed before the call),
//      then the pre-update hooks of engine modules (the UI event system)
//   2. Start of components enabled since the last frame
//   3. Update of every active, enabled component, in order of creation
//   4. routines whose next-frame or timed wait is over (scheduled calls are routines)
//   5. end-of-frame destruction, then a pending scene change or background-load step
//   6. the draw callback
//   7. routines waiting for the end of the frame
#include <cstdint>
#include <functional>
#include <memory>

namespace engine {

class EngineImpl;

class Engine {
 public:
  explicit Engine(std::uint32_t seed = 0);
  ~Engine();
  Engine(const Engine&) = delete;
  Engine& operator=(const Engine&) = delete;

  static Engine& Current();
  static bool Exists();

  void Frame(float deltaSeconds);
  // Host time runs on while the app is paused (no updates, game time stands still).
  void AdvanceRealTime(double seconds);
  void SetApplicationPaused(bool paused);
  void SetDrawCallback(std::function<void()> draw);

  EngineImpl& impl() { return *impl_; }

 private:
  std::unique_ptr<EngineImpl> impl_;
};

}  // namespace engine
