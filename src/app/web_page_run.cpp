#include "app/web_page_run.h"

// Built only for a browser page (WebAssembly).
#ifdef __EMSCRIPTEN__

#include <memory>
#include <string>

#include "app/app_session.h"
#include "app/outside_services.h"
#include "app/platform_bundle.h"
#include "app/web_page_host.h"
#include "platform/web/openal_audio.h"
#include "platform/web/web_notifications.h"

namespace app {

namespace {

// main() returns once the frames are started, and the browser's animation frames run
// them, so everything they use lives on past it (for the life of the page).
struct WebPage {
  PlatformBundle bundle;
  Session session;
  std::unique_ptr<OutsideServices> outside;
  WebPageHost host;
};

std::unique_ptr<WebPage> gPage;

int StartWebPage(const CommandLine& cl) {
  gPage = std::make_unique<WebPage>();
  PlatformBundle& bundle = gPage->bundle;
  if (std::string error = bundle.CreateWebPage(cl); !error.empty()) {
    PrintError(error);
    return 1;
  }
  WebPageHost& host = gPage->host;
  if (std::string error = host.Open(bundle.assets.get()); !error.empty()) {
    PrintError("cannot draw the game in this page: " + error);
    return 1;
  }
  bundle.screenCapture = host.MakeScreenCapture();
  bundle.WireServices();
  host.audio = dynamic_cast<platform::OpenAlAudio*>(bundle.audio.get());
  host.notices = dynamic_cast<platform::WebNotifications*>(bundle.notifications.get());

  if (const int status = StartSession(cl, bundle, gPage->session); status != 0) return status;
  host.hooks = AutomationHooks(gPage->session.automation.get());
  gPage->outside = std::make_unique<OutsideServices>(bundle.localAds);
  host.outside = gPage->outside.get();
  host.onStopped = [] {
    // The page shows that the game ended (and the browser test reads the status).
    TellPageStopped(FinishSession(gPage->session));
  };
  host.Start(*gPage->session.engine, cl);
  return 0;
}

}  // namespace

int RunWebPage(const CommandLine& cl) {
  const int status = StartWebPage(cl);
  // A page that could not start says why instead of its loading bar.
  if (status != 0) TellPageStopped(status);
  return status;
}

}  // namespace app

#endif  // __EMSCRIPTEN__
