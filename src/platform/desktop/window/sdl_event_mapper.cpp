/*
 * Sorts SDL events two ways: pointer, text and key input goes straight to the engine, while window
 * changes are collected in a WindowEvents for the caller. Flags for the pointer's holder and for
 * the pause state last from poll to poll, so one mapper has to see the whole event stream. Begin
 * clears the result, Handle runs once for each event, and Finish settles the pause state.
 */
#include "platform/desktop/window/sdl_event_mapper.h"

#include "engine/input.h"
#include "platform/desktop/window/key_map.h"

namespace platform {

void SdlEventMapper::Begin(WindowEvents& out) const {
  out = WindowEvents{};
  out.paused = wasPaused_;
}

void SdlEventMapper::Finish(WindowEvents& out) {
  out.paused = paused();
  // Compared with the previous poll, so a window minimised and restored within one poll reports no
  // change.
  out.pausedChanged = out.paused != wasPaused_;
  wasPaused_ = out.paused;
}

void SdlEventMapper::Handle(const SDL_Event& e, const DisplayScale& scale, bool editingText,
                            WindowEvents& out) {
  switch (e.type) {
    case SDL_QUIT:
      out.quit = true;
      break;
    case SDL_APP_WILLENTERBACKGROUND:
    case SDL_APP_DIDENTERBACKGROUND:
      // Kept apart from minimised_, so that returning to the foreground does not unpause a window
      // that is still minimised.
      background_ = true;
      break;
    case SDL_APP_WILLENTERFOREGROUND:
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
        case SDL_WINDOWEVENT_FOCUS_LOST:
          out.focusLost = true;
          // A gain before this loss is out of date. Clearing it means that both flags together can
          // only stand for lost, then regained.
          out.focusGained = false;
          break;
        case SDL_WINDOWEVENT_FOCUS_GAINED:
          out.focusGained = true;
          break;
        case SDL_WINDOWEVENT_SIZE_CHANGED:
        case SDL_WINDOWEVENT_RESIZED:
        case SDL_WINDOWEVENT_DISPLAY_CHANGED:
          out.resized = true;
          break;
        default:
          break;
      }
      break;
    case SDL_MOUSEBUTTONDOWN:
      // SDL marks mouse events it makes from touches with this id; they are dropped because the
      // finger events already drive the pointer.
      if (e.button.which == SDL_TOUCH_MOUSEID || e.button.button != SDL_BUTTON_LEFT) break;
      if (fingerDown_ || mouseDown_) break;  // a touch holds the pointer
      mouseDown_ = true;
      engine::Input::FeedPointerDown(scale.WindowToPixels({float(e.button.x), float(e.button.y)}));
      break;
    case SDL_MOUSEMOTION:
      // Moves are passed on with no button held as well, but not while a finger has the pointer.
      if (e.motion.which == SDL_TOUCH_MOUSEID || fingerDown_) break;
      engine::Input::FeedPointerMove(scale.WindowToPixels({float(e.motion.x), float(e.motion.y)}));
      break;
    case SDL_MOUSEBUTTONUP:
      if (e.button.which == SDL_TOUCH_MOUSEID || e.button.button != SDL_BUTTON_LEFT) break;
      // A release counts only after a press that was accepted, so the engine gets no stray
      // pointer-up.
      if (!mouseDown_) break;
      mouseDown_ = false;
      engine::Input::FeedPointerUp(scale.WindowToPixels({float(e.button.x), float(e.button.y)}));
      break;
    case SDL_FINGERDOWN:
      if (fingerDown_ || mouseDown_) break;  // only the first touch is the pointer
      fingerDown_ = true;
      finger_ = e.tfinger.fingerId;
      engine::Input::FeedPointerDown(scale.TouchToPixels({e.tfinger.x, e.tfinger.y}));
      break;
    case SDL_FINGERMOTION:
      // Other fingers are ignored until the one that took the pointer lifts.
      if (fingerDown_ && e.tfinger.fingerId == finger_)
        engine::Input::FeedPointerMove(scale.TouchToPixels({e.tfinger.x, e.tfinger.y}));
      break;
    case SDL_FINGERUP:
      if (fingerDown_ && e.tfinger.fingerId == finger_) {
        fingerDown_ = false;
        engine::Input::FeedPointerUp(scale.TouchToPixels({e.tfinger.x, e.tfinger.y}));
      }
      break;
    case SDL_TEXTINPUT:
      engine::Input::FeedText(e.text.text);
      break;
    case SDL_KEYDOWN: {
      const engine::Key key = KeyMap::FromSdl(e.key.keysym.sym);
      // While text is being edited, Escape falls through and reaches the engine as a key instead.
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

}  // namespace platform
