#pragma once
// What both binaries' main() share: the command line read, --help and --version answered
// and a bad command line refused, before the binary's own runner takes the run.
#include "app/command_line.h"

namespace app {

// Runs the game on a good command line; `argv` is main()'s, for a runner that starts
// another binary with the same arguments. Returns the process exit status.
using MainRunner = int (*)(const CommandLine& cl, char** argv);

// Returns the process exit status: 2 after an error line and the usage hint for a bad
// command line, 0 after the help or the version, else what `run` returns.
int RunMain(int argc, char** argv, MainRunner run);

}  // namespace app
