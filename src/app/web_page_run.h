#pragma once
// The game in a browser page (WebAssembly build): the page's platform set, its host on
// the canvas, and the frames started from the browser's animation frames.
#include "app/command_line.h"

namespace app {

// Starts the game in the page and returns at once (0), the frames running on; or the
// exit status when it cannot start, which the page is told of and shows.
int RunWebPage(const CommandLine& cl);

}  // namespace app
