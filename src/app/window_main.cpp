// orvella-window: the game with its window and the desktop backends. orvella starts it
// for every run that is not headless; run by hand it takes the same command line.
#include "app/app.h"
#include "app/app_session.h"
#include "app/main_entry.h"
#include "app/window_run.h"

int main(int argc, char** argv) {
  app::SetWindowRunner(&app::RunWindow);
  return app::RunMain(argc, argv,
                      [](const app::CommandLine& cl, char**) { return app::RunApp(cl); });
}
