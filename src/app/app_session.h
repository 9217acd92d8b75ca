#pragma once
// What the headless and the window hosts share around a run: setting up the session on a
// platform bundle, ending its automation, the automation's frame hooks and the error line.
#include <memory>
#include <string>

#include "app/automation/automation_driver.h"
#include "app/command_line.h"
#include "app/host_hooks.h"
#include "app/platform_bundle.h"
#include "engine/engine.h"

namespace app {

// What both hosts run: the automation driver, the content check, the engine with the
// game's scenes and the first scene on its way.
struct Session {
  std::unique_ptr<AutomationDriver> automation;
  std::unique_ptr<engine::Engine> engine;
};

// Sets up a session on the bundle (installing it). Returns 0, or the exit status when the
// run must end before the first frame.
int StartSession(const CommandLine& cl, PlatformBundle& bundle, Session& session);
// Ends the automation of a run that has played: 0, or 1 when the trace lost lines.
int FinishSession(Session& session);
// The automation driver's calls around each frame, for either host.
HostHooks AutomationHooks(AutomationDriver* automation);
// "orvella: MESSAGE" on stderr, as one line.
void PrintError(const std::string& message);

// The window run, which lives in the window binary (orvella-window) with the desktop
// backends; RunApp calls it for a run with a window once it is set.
using WindowRunner = int (*)(const CommandLine& cl);
void SetWindowRunner(WindowRunner runner);

}  // namespace app
