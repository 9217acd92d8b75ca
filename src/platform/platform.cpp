/*
 * Holds one set of service pointers for the whole process and hands each out as a reference,
 * stopping the program when it is unset.
 */
#include "platform/platform.h"

#include <cstdio>
#include <cstdlib>

namespace platform {
namespace {

Services& Installed() {
  static Services services;
  return services;
}

// The message is flushed before the abort, so the name of the unset service is not lost.
template <typename T>
T& Require(T* service, const char* name) {
  if (service == nullptr) {
    std::fprintf(stderr, "orvella: error: the %s service is not installed\n", name);
    std::fflush(stderr);
    std::abort();
  }
  return *service;
}

}  // namespace

Services& Get() { return Installed(); }
// Replaces the whole set, so a pointer left null in the new one is unset afterwards. Only pointers
// are copied: the services stay the caller's and must outlive their use.
void Install(const Services& services) { Installed() = services; }

ISettingsStore& Settings() { return Require(Installed().settings, "settings store"); }
IAssetStore& Assets() { return Require(Installed().assets, "asset store"); }
IClock& Clock() { return Require(Installed().clock, "clock"); }
IAudio& Audio() { return Require(Installed().audio, "audio"); }
IHttpClient& Http() { return Require(Installed().http, "HTTP client"); }
IAdsSdk& Ads() { return Require(Installed().ads, "ads SDK"); }
INotifications& Notifications() { return Require(Installed().notifications, "notifications"); }
IScreenCapture& ScreenCapture() { return Require(Installed().screenCapture, "screen capture"); }
IShareSheet& Share() { return Require(Installed().share, "share sheet"); }

}  // namespace platform
