/*
 * Checks that Install makes its service pointers available through the accessors, and that asking
 * for a service that is not there ends the process with a message naming it.
 */
#include "platform/platform.h"

#include "platform/recording/memory_settings_store.h"
#include "platform/recording/recording_audio.h"

#include <gtest/gtest.h>

namespace platform {
namespace {

TEST(PlatformTest, HandsOutTheInstalledServices) {
  MemorySettingsStore settings;
  RecordingAudio audio;
  Services services;
  services.settings = &settings;
  services.audio = &audio;
  services.dataDir = "/tmp/data";
  Install(services);
  EXPECT_EQ(&Settings(), &settings);
  EXPECT_EQ(&Audio(), &audio);
  EXPECT_EQ(Get().dataDir, "/tmp/data");
  // Clears the pointers before the local settings and audio objects are destroyed.
  Install({});
}

TEST(PlatformDeathTest, AMissingServiceStopsWithItsName) {
  Install({});
  EXPECT_DEATH(Http(), "the HTTP client service is not installed");
  EXPECT_DEATH(Ads(), "the ads SDK service is not installed");
  EXPECT_DEATH(Clock(), "the clock service is not installed");
}

}  // namespace
}  // namespace platform
