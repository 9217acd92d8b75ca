#pragma once
// The game process: picks the window or headless host, wires the platform, registers the
// scenes and runs until the player or the script ends it.
#include "app/command_line.h"

namespace app {

// Returns the process exit status.
int RunApp(const CommandLine& cl);

// The scene the game opens on when --scene is not given.
const char* DefaultFirstScene();

}  // namespace app
