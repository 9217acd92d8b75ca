// orvella-window: the game with its window and the desktop backends. orvella starts it
// for every run that is not headless; run by hand it takes the same command line.
#include <cstdio>

#include "app/app.h"
#include "app/app_session.h"
#include "app/command_line.h"
#include "app/window_run.h"

int main(int argc, char** argv) {
  app::SetWindowRunner(&app::RunWindow);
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
  return app::RunApp(parsed.options);
}
