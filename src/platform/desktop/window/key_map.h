#pragma once
// SDL key codes to the engine's editing keys (the UI input field uses them).
#include <SDL_keycode.h>

#include "engine/input.h"

namespace platform {

class KeyMap {
 public:
  // Key::None for every key the engine does not use.
  static engine::Key FromSdl(SDL_Keycode key);
};

}  // namespace platform
