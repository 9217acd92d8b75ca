#include "platform/desktop/window/sdl_window.h"

#include "engine/input.h"
#include "platform/desktop/window/key_map.h"
#include "platform/log.h"

namespace platform {

namespace {

std::string SdlError(const char* what) { return std::string(what) + ": " + SDL_GetError(); }

}  // namespace

SdlWindow::~SdlWindow() { Close(); }

std::string SdlWindow::Open(const WindowSettings& settings) {
  Close();
  // Touch drives the pointer itself; synthetic mouse events from touches (and touch
  // events from the mouse) would feed it twice.
  SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
  SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
  SDL_SetHint(SDL_HINT_ORIENTATIONS, "Portrait PortraitUpsideDown");
  if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) return SdlError("SDL video");
  sdlStarted_ = true;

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
  RefreshScale();
  SetTextInput(false);
  counterStart_ = SDL_GetPerformanceCounter();
  counterFrequency_ = double(SDL_GetPerformanceFrequency());
  return {};
}

void SdlWindow::Close() {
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
  const bool changed = next.drawableWidth() != scale_.drawableWidth() ||
                       next.drawableHeight() != scale_.drawableHeight() ||
                       next.scale() != scale_.scale();
  scale_ = next;
  return changed;
}

void SdlWindow::SetTextInput(bool active) {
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
  const bool wasPaused = minimised_ || background_;
  SDL_Event e;
  while (SDL_PollEvent(&e)) {
    switch (e.type) {
      case SDL_QUIT:
        out.quit = true;
        break;
      case SDL_APP_WILLENTERBACKGROUND:
        background_ = true;
        break;
      case SDL_APP_DIDENTERFOREGROUND:
        background_ = false;
        break;
      case SDL_WINDOWEVENT:
        switch (e.window.event) {
          case SDL_WINDOWEVENT_MINIMIZED:
            minimised_ = true;
            break;
          case SDL_WINDOWEVENT_RESTORED:
          case SDL_WINDOWEVENT_MAXIMIZED:
          case SDL_WINDOWEVENT_SHOWN:
            minimised_ = false;
            break;
          case SDL_WINDOWEVENT_CLOSE:
            out.quit = true;
            break;
          case SDL_WINDOWEVENT_SIZE_CHANGED:
          case SDL_WINDOWEVENT_RESIZED:
          case SDL_WINDOWEVENT_DISPLAY_CHANGED:
            if (RefreshScale()) out.resized = true;
            break;
          default:
            break;
        }
        break;
      case SDL_MOUSEBUTTONDOWN:
        if (e.button.which == SDL_TOUCH_MOUSEID || e.button.button != SDL_BUTTON_LEFT) break;
        if (fingerDown_) break;  // a touch holds the pointer
        mouseDown_ = true;
        engine::Input::FeedPointerDown(
            scale_.WindowToPixels({float(e.button.x), float(e.button.y)}));
        break;
      case SDL_MOUSEMOTION:
        if (e.motion.which == SDL_TOUCH_MOUSEID || fingerDown_) break;
        engine::Input::FeedPointerMove(
            scale_.WindowToPixels({float(e.motion.x), float(e.motion.y)}));
        break;
      case SDL_MOUSEBUTTONUP:
        if (e.button.which == SDL_TOUCH_MOUSEID || e.button.button != SDL_BUTTON_LEFT) break;
        if (!mouseDown_) break;
        mouseDown_ = false;
        engine::Input::FeedPointerUp(scale_.WindowToPixels({float(e.button.x), float(e.button.y)}));
        break;
      case SDL_FINGERDOWN:
        if (fingerDown_ || mouseDown_) break;  // only the first touch is the pointer
        fingerDown_ = true;
        finger_ = e.tfinger.fingerId;
        engine::Input::FeedPointerDown(scale_.TouchToPixels({e.tfinger.x, e.tfinger.y}));
        break;
      case SDL_FINGERMOTION:
        if (fingerDown_ && e.tfinger.fingerId == finger_)
          engine::Input::FeedPointerMove(scale_.TouchToPixels({e.tfinger.x, e.tfinger.y}));
        break;
      case SDL_FINGERUP:
        if (fingerDown_ && e.tfinger.fingerId == finger_) {
          fingerDown_ = false;
          engine::Input::FeedPointerUp(scale_.TouchToPixels({e.tfinger.x, e.tfinger.y}));
        }
        break;
      case SDL_TEXTINPUT:
        engine::Input::FeedText(e.text.text);
        break;
      case SDL_KEYDOWN: {
        const engine::Key key = KeyMap::FromSdl(e.key.keysym.sym);
        if (key == engine::Key::Escape && !editingText) {
          out.quit = true;
          break;
        }
        if (key != engine::Key::None) engine::Input::FeedKey(key);
        break;
      }
      default:
        break;
    }
  }
  out.paused = minimised_ || background_;
  out.pausedChanged = out.paused != wasPaused;
  return out;
}

}  // namespace platform
