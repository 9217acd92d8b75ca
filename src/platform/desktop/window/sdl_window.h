#pragma once
// The game window: SDL2 with an OpenGL 3.3 core context (drawing keeps to what OpenGL ES
// 3.0 also has), high-density aware, vertical sync where the driver gives it. Its events
// become engine input through SdlEventMapper.
#include <SDL.h>

#include <functional>
#include <string>
#include <utility>

#include "platform/desktop/window/display_scale.h"
#include "platform/desktop/window/sdl_event_mapper.h"

namespace platform {

struct WindowSettings {
  int width = 540;
  int height = 960;
  bool fullscreen = false;
  std::string title = "Orvella";
};

class SdlWindow {
 public:
  SdlWindow() = default;
  ~SdlWindow();
  SdlWindow(const SdlWindow&) = delete;
  SdlWindow& operator=(const SdlWindow&) = delete;

  // Opens the window and its GL context. Returns an error line on failure (nothing is
  // left open then).
  std::string Open(const WindowSettings& settings);
  bool isOpen() const { return window_ != nullptr; }

  // Handles every pending event. `editingText`: a text field has the focus, so Escape
  // ends the edit rather than the game.
  WindowEvents Poll(bool editingText);
  // Events of other windows (a share panel) go first to `handler`; those it takes (true)
  // never reach the game.
  void SetOtherWindowEvents(std::function<bool(const SDL_Event&)> handler) {
    otherWindows_ = std::move(handler);
  }
  // Starts or stops text entry (shows the on-screen keyboard on a phone).
  void SetTextInput(bool active);
  void Swap();

  bool hasVsync() const { return vsync_; }
  const DisplayScale& scale() const { return scale_; }
  int drawableWidth() const { return scale_.drawableWidth(); }
  int drawableHeight() const { return scale_.drawableHeight(); }
  // Seconds since the window opened, from the high-resolution counter.
  double Seconds() const;

 private:
  bool RefreshScale();
  void Close();

  SDL_Window* window_ = nullptr;
  SDL_GLContext context_ = nullptr;
  bool sdlStarted_ = false;
  bool vsync_ = false;
  bool textInput_ = false;
  DisplayScale scale_;
  SdlEventMapper events_;
  std::function<bool(const SDL_Event&)> otherWindows_;
  Uint64 counterStart_ = 0;
  double counterFrequency_ = 1.0;
};

}  // namespace platform
