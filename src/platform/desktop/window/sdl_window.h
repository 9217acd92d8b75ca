#pragma once
// The game window: SDL2 with an OpenGL 3.3 core context (drawing keeps to what OpenGL ES
// 3.0 also has), high-density aware, vertical sync where the driver gives it. Events are
// turned into engine input: the mouse and the first touch drive the primary pointer in
// drawable pixels, typed text and editing keys go to the UI.
#include <SDL.h>

#include <string>

#include "platform/desktop/window/display_scale.h"

namespace platform {

struct WindowSettings {
  int width = 540;
  int height = 960;
  bool fullscreen = false;
  std::string title = "Orvella";
};

// What happened since the last poll, for the host.
struct WindowEvents {
  bool quit = false;           // the close button, or Escape with no text being edited
  bool resized = false;        // the drawable size changed
  bool pausedChanged = false;  // `paused` below changed
  bool paused = false;         // minimised or sent to the background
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
  bool minimised_ = false;
  bool background_ = false;
  DisplayScale scale_;
  SDL_FingerID finger_ = 0;
  bool fingerDown_ = false;
  bool mouseDown_ = false;
  Uint64 counterStart_ = 0;
  double counterFrequency_ = 1.0;
};

}  // namespace platform
