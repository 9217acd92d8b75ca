#pragma once
// The window binary, orvella-window, lies beside orvella: orvella runs headless itself and
// hands a run with a window on to it, so that a headless run never loads the desktop
// libraries (SDL2, OpenGL, libnotify and what they pull in).

namespace app {

// The window binary's file name.
inline constexpr const char* kWindowBinaryName = "orvella-window";

// Replaces this process by the window binary beside it, with the same arguments. Returns
// only when that cannot be done: -1 when there is no window binary (the caller then says
// the build has no window), else 1 after an error line.
int ContinueInWindowBinary(char** argv);

}  // namespace app
