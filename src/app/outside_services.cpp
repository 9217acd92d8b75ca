#include "app/outside_services.h"

#include "engine/engine.h"
#include "engine/time.h"
#include "platform/localads/local_ad_network.h"
#include "platform/localads/local_ad_screen.h"
#include "platform/platform.h"

namespace app {

OutsideServices::OutsideServices(platform::LocalAdNetwork* localAds) {
  if (localAds != nullptr) adScreen_ = std::make_unique<platform::LocalAdScreen>(*localAds);
}

OutsideServices::~OutsideServices() = default;

void OutsideServices::BeforeFrame(engine::Engine& engine, bool windowPaused) {
  const platform::Services& services = platform::Get();
  if (services.http) services.http->Poll();
  if (services.ads) services.ads->Poll();
  if (adScreen_) adScreen_->Sync();
  const bool adShowing = services.ads && services.ads->IsShowing();
  const bool paused = windowPaused || adShowing;
  if (paused != appPaused_) {
    engine.SetApplicationPaused(paused);
    // A phone may end a paused app without another frame: what the pause stored is
    // written now.
    if (paused) platform::Settings().Save();
    appPaused_ = paused;
  } else if (adShowing && !engine::Application::IsPaused()) {
    // Something else brought the app back (a script's return from the background) while
    // the ad still covers it: the game stays paused behind the ad.
    engine.SetApplicationPaused(true);
  }
}

}  // namespace app
