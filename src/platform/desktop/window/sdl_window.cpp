/*
 * Owns the SDL video subsystem, the window and its GL context, which are acquired in that order
 * and released in reverse. Each poll drains the SDL queue, offers every event to the other
 * windows' handler first, and passes the rest to the mapper together with the current scale. The
 * scale is measured on opening and again after a poll that saw a size event, so pointer positions
 * keep matching the drawable.
 */
#include "platform/desktop/window/sdl_window.h"

namespace platform {

namespace {

std::string SdlError(const char* what) { return std::string(what) + ": " + SDL_GetError(); }

}  // namespace

SdlWindow::~SdlWindow() { Close(); }

std::string SdlWindow::Open(const WindowSettings& settings) {
  // Opening again starts from nothing, so an earlier window and context are not leaked.
  Close();
  // Touch drives the pointer itself; synthetic mouse events from touches (and touch
  // events from the mouse) would feed it twice.
  SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
  SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
  SDL_SetHint(SDL_HINT_ORIENTATIONS, "Portrait PortraitUpsideDown");
  if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) return SdlError("SDL video");
  // Recorded so that Close gives back the subsystems only when this object started them; SDL
  // counts the starts.
  sdlStarted_ = true;

  // SDL reads these attributes when it creates the window and context, so they have to be set
  // before both.
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_FLAGS, SDL_GL_CONTEXT_FORWARD_COMPATIBLE_FLAG);
  SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
  SDL_GL_SetAttribute(SDL_GL_RED_SIZE, 8);
  SDL_GL_SetAttribute(SDL_GL_GREEN_SIZE, 8);
  SDL_GL_SetAttribute(SDL_GL_BLUE_SIZE, 8);
  // The scene is drawn into its own framebuffer; the window's needs no depth.
  SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 0);

  Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
  if (settings.fullscreen) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
  window_ = SDL_CreateWindow(settings.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                             settings.width, settings.height, flags);
  if (!window_) {
    // The message is taken before Close, whose own SDL calls could replace it.
    const std::string error = SdlError("window");
    Close();
    return error;
  }
  context_ = SDL_GL_CreateContext(window_);
  if (!context_) {
    const std::string error = SdlError("OpenGL 3.3 context");
    Close();
    return error;
  }
  SDL_GL_MakeCurrent(window_, context_);
  // Adaptive sync first, then plain vsync; without either the host holds the rate itself.
  vsync_ = SDL_GL_SetSwapInterval(-1) == 0 || SDL_GL_SetSwapInterval(1) == 0;
  SDL_SetWindowMinimumSize(window_, 180, 320);
  // Measured now because the first poll already needs the scale for pointer positions.
  RefreshScale();
  SetTextInput(false);
  counterStart_ = SDL_GetPerformanceCounter();
  counterFrequency_ = double(SDL_GetPerformanceFrequency());
  return {};
}

void SdlWindow::Close() {
  // The context goes before its window, and both before the subsystem. Clearing each member makes
  // a second call harmless, as when the destructor follows a failed Open.
  if (context_) SDL_GL_DeleteContext(context_);
  context_ = nullptr;
  if (window_) SDL_DestroyWindow(window_);
  window_ = nullptr;
  if (sdlStarted_) SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
  sdlStarted_ = false;
}

double SdlWindow::Seconds() const {
  return double(SDL_GetPerformanceCounter() - counterStart_) / counterFrequency_;
}

bool SdlWindow::RefreshScale() {
  int ww = 0, wh = 0, dw = 0, dh = 0;
  SDL_GetWindowSize(window_, &ww, &wh);
  SDL_GL_GetDrawableSize(window_, &dw, &dh);
  const DisplayScale next(ww, wh, dw, dh);
  // The scale is compared too, since the window's size in points can change while the drawable
  // keeps its pixels.
  const bool changed = next.drawableWidth() != scale_.drawableWidth() ||
                       next.drawableHeight() != scale_.drawableHeight() ||
                       next.scale() != scale_.scale();
  scale_ = next;
  return changed;
}

void SdlWindow::SetTextInput(bool active) {
  // SDL's own state is checked as well, because SDL may have text input switched on from the start
  // while textInput_ still says false.
  if (active == textInput_ && active == bool(SDL_IsTextInputActive())) return;
  textInput_ = active;
  if (active)
    SDL_StartTextInput();
  else
    SDL_StopTextInput();
}

void SdlWindow::Swap() {
  if (window_) SDL_GL_SwapWindow(window_);
}

WindowEvents SdlWindow::Poll(bool editingText) {
  WindowEvents out;
  events_.Begin(out);
  SDL_Event e;
  while (SDL_PollEvent(&e)) {
    // An event the handler takes skips the mapper, so it changes neither the game's input nor its
    // pause state.
    if (otherWindows_ && otherWindows_(e)) continue;
    events_.Handle(e, scale_, editingText, out);
  }
  events_.Finish(out);
  // A size event may leave the drawable as it was (a move between equal screens).
  out.resized = out.resized && RefreshScale();
  return out;
}

}  // namespace platform
