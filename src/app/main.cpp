// orvella: the game's entry point. A run with a window goes on in the window binary beside
// this one (app/window_binary.h); headless runs stay here, without the desktop libraries.
#include <cstdio>

#include "app/app.h"
#include "app/main_entry.h"
#include "app/window_binary.h"

namespace {

int RunHeadlessOrHandOn(const app::CommandLine& cl, char** argv) {
  if (!cl.headless) {
    std::fflush(nullptr);
    if (const int status = app::ContinueInWindowBinary(argv); status >= 0) return status;
  }
  return app::RunApp(cl);
}

}  // namespace

int main(int argc, char** argv) { return app::RunMain(argc, argv, &RunHeadlessOrHandOn); }
