#pragma once
// Runs the engine in a browser page (a WebAssembly build): frames from the browser's
// animation frames (emscripten_set_main_loop, so requestAnimationFrame) at real frame
// times (clamped), the pointer and keys from the page's HTML5 events, the outside
// services' answers between frames, drawing with the shared GL renderer on WebGL 2, and
// pause while the page is hidden or a full-screen ad covers it. Frame costs are kept for
// the page to read (orvella_frame_stats).
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "app/host_hooks.h"

namespace engine {
class Engine;
}
namespace platform {
class IAssetStore;
class IScreenCapture;
class GlRenderer;
class GlScreenCapture;
class OpenAlAudio;
class WebCanvas;
class WebNotifications;
}  // namespace platform

namespace app {

struct CommandLine;
class OutsideServices;

class WebPageHost {
 public:
  WebPageHost();
  ~WebPageHost();
  WebPageHost(const WebPageHost&) = delete;
  WebPageHost& operator=(const WebPageHost&) = delete;

  // Opens the canvas's WebGL 2 context and the renderer; an error line when there is none.
  std::string Open(const platform::IAssetStore* assets);
  // The screen capture of the canvas, for the platform services. Call once, after Open.
  std::unique_ptr<platform::IScreenCapture> MakeScreenCapture();

  HostHooks hooks;
  OutsideServices* outside = nullptr;             // polled before every frame
  platform::OpenAlAudio* audio = nullptr;         // unlocked by the first gesture, polled
  platform::WebNotifications* notices = nullptr;  // polled after every frame

  // Starts the frames and returns; they run from the browser's animation frames until the
  // game quits or --quit-after has passed. `engine` must outlive them.
  void Start(engine::Engine& engine, const CommandLine& cl);
  // Called once when the frames stop (the game quit, --quit-after).
  std::function<void()> onStopped;

  // One frame; public for the main-loop callback.
  void Frame();

 private:
  void Stop();

  std::unique_ptr<platform::WebCanvas> canvas_;
  std::unique_ptr<platform::GlRenderer> renderer_;
  platform::GlScreenCapture* capture_ = nullptr;  // owned by the platform services
  engine::Engine* engine_ = nullptr;
  double start_ = 0.0, previous_ = 0.0;
  bool firstFrame_ = true;
  bool running_ = false;
  bool shown_ = false;
  std::optional<double> quitAfter_;
};

// Tells the page's script that the game stopped with `status` (orvellaStopped in
// index.html): at its end, or before its first frame when it cannot start.
void TellPageStopped(int status);

}  // namespace app
