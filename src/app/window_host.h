#pragma once
// Runs the engine in the desktop window: real frame times (clamped), the pointer and
// keyboard from SDL, the outside services' answers between frames, drawing with the GL
// renderer, pause while minimised, in the background or behind a full-screen ad, and the
// --screenshot of the frame at --screenshot-at (or of the last frame).
#include <memory>
#include <string>

#include "app/host_hooks.h"

namespace engine {
class Engine;
}
namespace platform {
class IAssetStore;
class IScreenCapture;
class DesktopShareSheet;
class GlRenderer;
class GlScreenCapture;
class SdlWindow;
}  // namespace platform

namespace app {

struct CommandLine;

class OutsideServices;

class WindowHost {
 public:
  WindowHost();
  ~WindowHost();
  WindowHost(const WindowHost&) = delete;
  WindowHost& operator=(const WindowHost&) = delete;

  // Opens the window (--window, --fullscreen) with its renderer; `assets` gives the
  // pictures and fonts. Returns an error line when there is no usable window or GL.
  std::string Open(const CommandLine& cl, const platform::IAssetStore* assets);
  // The screen capture of this window, for the platform services. Call once, after Open.
  std::unique_ptr<platform::IScreenCapture> MakeScreenCapture();
  // The share sheet of this window: a panel window beside it. Call once, after Open.
  std::unique_ptr<platform::DesktopShareSheet> MakeShareSheet(const std::string& assetsDir);

  HostHooks hooks;
  // Polled before every frame, after the hooks (may be null).
  OutsideServices* outside = nullptr;

  // Runs frames until the window closes, Escape, the game quits or --quit-after has
  // passed. Returns the exit status (1 when the asked-for screenshot could not be made).
  int Run(engine::Engine& engine, const CommandLine& cl);

 private:
  bool WriteScreenshot(const std::string& path);

  std::unique_ptr<platform::SdlWindow> window_;
  std::unique_ptr<platform::GlRenderer> renderer_;
  platform::GlScreenCapture* capture_ = nullptr;  // owned by the platform services
  platform::DesktopShareSheet* share_ = nullptr;  // owned by the platform services
  bool paused_ = false;  // minimised or in the background: nothing is drawn
};

}  // namespace app
