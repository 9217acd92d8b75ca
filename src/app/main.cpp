// orvella: the game's entry point. A run with a window goes on in the window binary beside
// this one (app/window_binary.h); headless runs stay here, without the desktop libraries.
#include <cstdio>

#include "app/app.h"
#include "app/command_line.h"
#include "app/window_binary.h"

int main(int argc, char** argv) {
  const app::CommandLineResult parsed = app::ParseCommandLine(argc, argv);
  if (!parsed.ok()) {
    std::fprintf(stderr, "orvella: %s\n%s\n", parsed.error.c_str(), app::UsageHint().c_str());
    return 2;
  }
  if (parsed.options.help) {
    std::fputs(app::HelpText().c_str(), stdout);
    return 0;
  }
  if (parsed.options.version) {
    std::printf("%s\n", app::VersionText().c_str());
    return 0;
  }
  if (!parsed.options.headless) {
    std::fflush(nullptr);
    if (const int status = app::ContinueInWindowBinary(argv); status >= 0) return status;
  }
  return app::RunApp(parsed.options);
}
