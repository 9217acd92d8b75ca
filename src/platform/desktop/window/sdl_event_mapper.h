#pragma once
// Turns SDL events into engine input and window state: the left mouse button and the
// first touch drive the primary pointer (in drawable pixels, whichever came first holds
// it until it lets go), typed text and editing keys go to the UI, Escape or the close
// button ask to quit unless a text field is being edited, minimising and the background
// pause the game. Needs no window, so tests feed it events they make.
#include <SDL.h>

#include "platform/desktop/window/display_scale.h"

namespace platform {

// What happened since the last poll, for the host.
struct WindowEvents {
  bool quit = false;           // the close button, or Escape with no text being edited
  bool resized = false;        // the window may have changed size: measure it again
  bool pausedChanged = false;  // `paused` below changed
  bool paused = false;         // minimised or sent to the background
  bool focusLost = false;      // the window lost the keyboard focus in this poll
  bool focusGained = false;    // and got it (back); both may be set, in that order
};

class SdlEventMapper {
 public:
  // Call once per poll before the events, and Finish after them.
  void Begin(WindowEvents& out) const;
  // `scale` maps window points to pixels; `editingText`: a text field has the focus.
  void Handle(const SDL_Event& e, const DisplayScale& scale, bool editingText, WindowEvents& out);
  void Finish(WindowEvents& out);

  bool paused() const { return minimised_ || background_; }

 private:
  bool minimised_ = false;
  bool background_ = false;
  bool wasPaused_ = false;
  bool mouseDown_ = false;
  bool fingerDown_ = false;
  SDL_FingerID finger_ = 0;
};

}  // namespace platform
