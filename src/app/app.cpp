#include "app/app.h"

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
#include "engine/scene_manager.h"
#include "game/scenes/content_check.h"
#include "game/scenes/scene_registry.h"
#include "platform/log.h"
#include "platform/platform.h"
#include "platform/recording/recording_screen_capture.h"

#ifdef __EMSCRIPTEN__
#include "app/web_page_host.h"
#include "platform/web/openal_audio.h"
#include "platform/web/web_notifications.h"
#endif

#if ORVELLA_HAVE_DESKTOP
#include "app/window_host.h"
#include "platform/desktop/audio/desktop_audio.h"
#include "platform/desktop/notifications/libnotify_presenter.h"
#include "platform/desktop/share/desktop_share_sheet.h"
#include "platform/files/file_notifications.h"
#endif

namespace app {

namespace {

// A message as one line: a line break inside it (from a file name, a key) cannot split it.
std::string OneLine(std::string message) {
  for (char& c : message) {
    if (c == '\n' || c == '\r') c = ' ';
  }
  return message;
}

void PrintError(const std::string& message) {
  std::fprintf(stderr, "orvella: %s\n", OneLine(message).c_str());
}

bool HasDisplay() {
  const char* x = std::getenv("DISPLAY");
  const char* w = std::getenv("WAYLAND_DISPLAY");
  return (x && *x) || (w && *w);
}

// What both hosts run: the automation driver, the content check, the engine with the
// game's scenes and the first scene on its way.
struct Session {
  std::unique_ptr<AutomationDriver> automation;
  std::unique_ptr<engine::Engine> engine;
};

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

#if ORVELLA_HAVE_DESKTOP
// The window: files and settings as headless, with the desktop audio and the window's
// screen capture in place of the recording ones.
int RunWindow(const CommandLine& cl) {
  PlatformBundle bundle;
  if (std::string error = bundle.CreateHeadless(cl); !error.empty()) {
    PrintError(error);
    return 1;
  }
  WindowHost host;
  if (std::string error = host.Open(cl, bundle.assets.get()); !error.empty()) {
    PrintError("cannot open the game window: " + error);
    return 1;
  }
  bundle.screenCapture = host.MakeScreenCapture();
  bundle.services.screenCapture = bundle.screenCapture.get();
  bundle.share = host.MakeShareSheet(bundle.assetsDir);
  bundle.services.share = bundle.share.get();
  bundle.audio = platform::CreateDesktopAudio(platform::DesktopSoundDir(bundle.assetsDir));
  bundle.services.audio = bundle.audio.get();
  // Reminders shown by the desktop's notification service when they fall due.
  auto notifications = std::make_unique<platform::FileNotifications>(
      (std::filesystem::path(bundle.dataDir) / PlatformBundle::kNotificationsFile).string(),
      *bundle.clock, platform::CreateDesktopNotificationPresenter("Orvella"));
  platform::FileNotifications* shownNotifications = notifications.get();
  bundle.notifications = std::move(notifications);
  bundle.services.notifications = shownNotifications;

  Session session;
  if (const int status = StartSession(cl, bundle, session); status != 0) return status;
  host.hooks = AutomationHooks(session.automation.get());
  OutsideServices outside(bundle.localAds);
  host.outside = &outside;
  host.hooks.afterFrame = [after = host.hooks.afterFrame, shownNotifications](double t) {
    if (after) after(t);
    shownNotifications->Poll();
  };
  const int status = host.Run(*session.engine, cl);
  const int automationStatus = FinishSession(session);
  return status != 0 ? status : automationStatus;
}
#endif

#ifdef __EMSCRIPTEN__
// A browser page: main() returns once the frames are started, and the browser's animation
// frames run them, so everything they use lives on past it (for the life of the page).
struct WebPage {
  PlatformBundle bundle;
  Session session;
  std::unique_ptr<OutsideServices> outside;
  WebPageHost host;
};

int StartWebPage(const CommandLine& cl) {
  static std::unique_ptr<WebPage> page;
  page = std::make_unique<WebPage>();
  PlatformBundle& bundle = page->bundle;
  if (std::string error = bundle.CreateWebPage(cl); !error.empty()) {
    PrintError(error);
    return 1;
  }
  WebPageHost& host = page->host;
  if (std::string error = host.Open(bundle.assets.get()); !error.empty()) {
    PrintError("cannot draw the game in this page: " + error);
    return 1;
  }
  bundle.screenCapture = host.MakeScreenCapture();
  bundle.services.screenCapture = bundle.screenCapture.get();
  host.audio = dynamic_cast<platform::OpenAlAudio*>(bundle.audio.get());
  host.notices = dynamic_cast<platform::WebNotifications*>(bundle.notifications.get());

  if (const int status = StartSession(cl, bundle, page->session); status != 0) return status;
  host.hooks = AutomationHooks(page->session.automation.get());
  page->outside = std::make_unique<OutsideServices>(bundle.localAds);
  host.outside = page->outside.get();
  host.onStopped = [] {
    const int status = FinishSession(page->session);
    // The page shows that the game ended (and the browser test reads the status).
    TellPageStopped(status);
  };
  host.Start(*page->session.engine, cl);
  return 0;
}

int RunWebPage(const CommandLine& cl) {
  const int status = StartWebPage(cl);
  // A page that could not start says why instead of its loading bar.
  if (status != 0) TellPageStopped(status);
  return status;
}
#endif

}  // namespace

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
#if ORVELLA_HAVE_DESKTOP
    return RunWindow(cl);
#else
    std::fprintf(stderr, "orvella: this build has no window; run 'orvella --headless' instead\n");
    return 1;
#endif
  } catch (const std::exception& e) {
    PrintError(std::string("error: ") + e.what());
    return 1;
  }
}

}  // namespace app
