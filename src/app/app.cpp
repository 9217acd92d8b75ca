#include "app/app.h"
#include "app/app_session.h"

#include <cstdio>
#include <cstdlib>
#include <exception>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "app/automation/automation_driver.h"
#include "app/headless_host.h"
#include "app/host_hooks.h"
#include "app/outside_services.h"
#include "app/platform_bundle.h"
#include "engine/engine.h"
#include "engine/input.h"
#include "engine/scene_manager.h"
#include "game/scenes/content_check.h"
#include "game/scenes/scene_registry.h"
#include "platform/log.h"
#include "platform/platform.h"
#include "platform/recording/recording_screen_capture.h"

#ifdef __EMSCRIPTEN__
#include "app/web_page_run.h"
#endif

namespace app {

namespace {

WindowRunner gWindowRunner = nullptr;

// A message as one line: a line break inside it (from a file name, a key) cannot split it.
std::string OneLine(std::string message) {
  for (char& c : message) {
    if (c == '\n' || c == '\r') c = ' ';
  }
  return message;
}

bool HasDisplay() {
  const char* x = std::getenv("DISPLAY");
  const char* w = std::getenv("WAYLAND_DISPLAY");
  return (x && *x) || (w && *w);
}

}  // namespace

void PrintError(const std::string& message) {
  std::fprintf(stderr, "orvella: %s\n", OneLine(message).c_str());
}

// Sets up a session on the bundle (installing it). Returns 0, or the exit status when the
// run must end before the first frame.
int StartSession(const CommandLine& cl, PlatformBundle& bundle, Session& session) {
  // Script, trace and bot: a bad script or trace file ends the run before the first frame.
  std::string automationError;
  session.automation = AutomationDriver::Open(cl, *bundle.audio, automationError);
  if (!automationError.empty()) {
    PrintError(automationError);
    return 2;
  }
  if (session.automation) {
    bundle.services.audio = &session.automation->Audio();
    bundle.services.clock = &session.automation->Clock(*bundle.clock);
  }
  bundle.Install();

  // The designers' data must hold what the game relies on before anything plays.
  if (const std::vector<std::string> problems = Brisvane::CheckContent(platform::Assets());
      !problems.empty()) {
    for (const std::string& problem : problems)
      std::fprintf(stderr, "%s\n", OneLine(problem).c_str());
    return 1;
  }

  session.engine = std::make_unique<engine::Engine>(cl.seed ? std::uint32_t(*cl.seed) : 0u);
  // Headless there is no window: --window gives the screen the screens are laid out for.
  if (cl.headless && cl.window) engine::Screen::SetSize(cl.window->width, cl.window->height);
  engine::Screen::SetSafeArea({float(cl.safeArea.left), float(cl.safeArea.top),
                               float(cl.safeArea.right), float(cl.safeArea.bottom)});
  Brisvane::RegisterGameScenes();
  engine::SceneManager::LoadScene(cl.scene.empty() ? DefaultFirstScene() : cl.scene);
  return 0;
}

// Ends the automation of a run that has played: 0, or 1 when the trace lost lines.
int FinishSession(Session& session) {
  if (!session.automation) return 0;
  if (const std::string error = session.automation->Finish(); !error.empty()) {
    PrintError(error);
    return 1;
  }
  return 0;
}

// The automation driver's calls around each frame, for either host.
HostHooks AutomationHooks(AutomationDriver* automation) {
  HostHooks hooks;
  if (automation) {
    hooks.beforeFrame = [automation](double hostTime) { automation->BeforeFrame(hostTime); };
    hooks.afterFrame = [automation](double) { automation->AfterFrame(); };
  }
  return hooks;
}

namespace {

int RunHeadless(const CommandLine& cl) {
  PlatformBundle bundle;
  if (std::string error = bundle.CreateHeadless(cl); !error.empty()) {
    PrintError(error);
    return 1;
  }
  Session session;
  if (const int status = StartSession(cl, bundle, session); status != 0) return status;

  HeadlessHost host(*session.engine);
  const HostHooks hooks = AutomationHooks(session.automation.get());
  OutsideServices outside(bundle.localAds);
  engine::Engine& engine = *session.engine;
  host.beforeFrame = [&hooks, &outside, &engine](double hostTime) {
    if (hooks.beforeFrame) hooks.beforeFrame(hostTime);
    outside.BeforeFrame(engine, false);
  };
  // Screenshots asked for in a frame are written once it has run, as the window does.
  auto* capture = dynamic_cast<platform::RecordingScreenCapture*>(bundle.screenCapture.get());
  host.afterFrame = [after = hooks.afterFrame, capture](double t) {
    if (capture) capture->FinishFrame();
    if (after) after(t);
  };
  host.Run(cl.quitAfter);
  return FinishSession(session);
}

}  // namespace

void SetWindowRunner(WindowRunner runner) { gWindowRunner = runner; }

const char* DefaultFirstScene() { return Brisvane::FirstSceneName(); }

int RunApp(const CommandLine& cl) {
  // A scene that does not exist ends the run before the data folder or the settings file
  // is touched.
  if (!cl.scene.empty() && !Brisvane::IsGameScene(cl.scene)) {
    PrintError("there is no scene named '" + ShowArgument(cl.scene) + "' (see --help)");
    return 2;
  }
  try {
    if (cl.headless) return RunHeadless(cl);
#ifdef __EMSCRIPTEN__
    // A WebAssembly build plays headless (under node) or in a browser page.
    return RunWebPage(cl);
#endif
    if (!HasDisplay()) {
      std::fprintf(stderr,
                   "orvella: no display found; the game needs one for its window "
                   "(run 'orvella --headless' to play without a window)\n");
      return 1;
    }
    if (gWindowRunner != nullptr) return gWindowRunner(cl);
    std::fprintf(stderr, "orvella: this build has no window; run 'orvella --headless' instead\n");
    return 1;
  } catch (const std::exception& e) {
    PrintError(std::string("error: ") + e.what());
    return 1;
  }
}

}  // namespace app
