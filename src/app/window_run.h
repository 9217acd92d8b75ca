#pragma once
// The run with a window: the headless run's files and settings, with the desktop audio,
// notifications, share sheet and the window's screen capture. Linked only into the window
// binary, which loads the desktop libraries (SDL2, OpenGL, libnotify).
#include "app/command_line.h"

namespace app {

int RunWindow(const CommandLine& cl);

}  // namespace app
