/*
 * Puts together a run with a window and returns its exit status. It starts from the headless
 * bundle, opens the window, swaps in the desktop services, wires them, starts the session and
 * hands its engine to WindowHost::Run.
 */
#include "app/window_run.h"

#include <filesystem>
#include <memory>
#include <string>

#include "app/app_session.h"
#include "app/outside_services.h"
#include "app/platform_bundle.h"
#include "app/window_host.h"
#include "platform/desktop/audio/desktop_audio.h"
#include "platform/desktop/notifications/libnotify_presenter.h"
#include "platform/desktop/share/desktop_share_sheet.h"
#include "platform/files/file_notifications.h"
#include "platform/platform.h"

namespace app {

// The window: files and settings as headless, with the desktop audio and the window's
// screen capture in place of the recording ones.
int RunWindow(const CommandLine& cl) {
  PlatformBundle bundle;
  if (std::string error = bundle.CreateHeadless(cl); !error.empty()) {
    PrintError(error);
    return 1;
  }
  // Declared after the bundle and so destroyed before it: the host's destructor still calls the
  // share sheet that the bundle holds.
  WindowHost host;
  if (std::string error = host.Open(cl, bundle.assets.get()); !error.empty()) {
    PrintError("cannot open the game window: " + error);
    return 1;
  }
  bundle.screenCapture = host.MakeScreenCapture();
  bundle.share = host.MakeShareSheet(bundle.assetsDir);
  bundle.audio = platform::CreateDesktopAudio(platform::DesktopSoundDir(bundle.assetsDir));
  // Reminders shown by the desktop's notification service when they fall due.
  auto notifications = std::make_unique<platform::FileNotifications>(
      (std::filesystem::path(bundle.dataDir) / PlatformBundle::kNotificationsFile).string(),
      *bundle.clock, platform::CreateDesktopNotificationPresenter("Orvella"));
  // Ownership moves to the bundle on the next line; this pointer stays for the polling after each
  // frame.
  platform::FileNotifications* shownNotifications = notifications.get();
  bundle.notifications = std::move(notifications);
  bundle.WireServices();

  Session session;
  if (const int status = StartSession(cl, bundle, session); status != 0) return status;
  host.hooks = AutomationHooks(session.automation.get());
  OutsideServices outside(bundle.localAds);
  host.outside = &outside;
  // The hook set by the automation is copied into the new one, so both run.
  host.hooks.afterFrame = [after = host.hooks.afterFrame, shownNotifications](double t) {
    if (after) after(t);
    shownNotifications->Poll();
  };
  const int status = host.Run(*session.engine, cl);
  const int automationStatus = FinishSession(session);
  // A failed run takes precedence, but the session is finished either way.
  return status != 0 ? status : automationStatus;
}

}  // namespace app
