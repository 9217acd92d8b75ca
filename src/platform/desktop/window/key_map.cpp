/*
 * Maps SDL key codes through one fixed switch, in which two SDL keys may share an engine key and
 * unlisted ones become None.
 */
#include "platform/desktop/window/key_map.h"

namespace platform {

engine::Key KeyMap::FromSdl(SDL_Keycode key) {
  switch (key) {
    case SDLK_BACKSPACE:
      return engine::Key::Backspace;
    case SDLK_DELETE:
      return engine::Key::Delete;
    case SDLK_RETURN:
    case SDLK_KP_ENTER:
      return engine::Key::Enter;
    case SDLK_ESCAPE:
    // Android's back button arrives as this code, so it acts like Escape.
    case SDLK_AC_BACK:
      return engine::Key::Escape;
    case SDLK_LEFT:
      return engine::Key::Left;
    case SDLK_RIGHT:
      return engine::Key::Right;
    case SDLK_HOME:
      return engine::Key::Home;
    case SDLK_END:
      return engine::Key::End;
    default:
      return engine::Key::None;
  }
}

}  // namespace platform
