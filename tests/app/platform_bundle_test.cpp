// The platform bundle's services: every member, the data dir and the command line's
// leaderboard settings and store link reach the game, and a host that swaps a member
// keeps the rest.
#include "app/platform_bundle.h"

#include <gtest/gtest.h>

#include <memory>

#include "app/command_line.h"
#include "platform/recording/recording_screen_capture.h"
#include "platform/recording/recording_share_sheet.h"
#include "support/temp_dir.h"

namespace app {
namespace {

// Each service pointer is the bundle's own member.
void ExpectWiredToMembers(const PlatformBundle& bundle) {
  const platform::Services& s = bundle.services;
  EXPECT_EQ(s.settings, bundle.settings.get());
  EXPECT_EQ(s.assets, bundle.assets.get());
  EXPECT_EQ(s.clock, bundle.clock.get());
  EXPECT_EQ(s.audio, bundle.audio.get());
  EXPECT_EQ(s.http, bundle.http.get());
  EXPECT_EQ(s.ads, bundle.ads.get());
  EXPECT_EQ(s.notifications, bundle.notifications.get());
  EXPECT_EQ(s.screenCapture, bundle.screenCapture.get());
  EXPECT_EQ(s.share, bundle.share.get());
  EXPECT_EQ(s.dataDir, bundle.dataDir);
}

TEST(PlatformBundleTest, ServicesCarryTheMembersAndTheCommandLine) {
  const platform_test::TempDir temp;
  CommandLine cl;
  cl.headless = true;
  cl.dataDir = temp.File("data");
  cl.assets = ORVELLA_TEST_ASSETS;
  cl.storeLink = "https://orvella.test/app";
  cl.leaderboardUrl = "http://127.0.0.1:9/lb/";

  PlatformBundle bundle;
  ASSERT_EQ(bundle.CreateHeadless(cl), "");
  ExpectWiredToMembers(bundle);
  EXPECT_EQ(bundle.dataDir, cl.dataDir);
  EXPECT_EQ(bundle.services.storeLink, cl.storeLink);
  EXPECT_EQ(bundle.services.leaderboard.baseUrl, cl.leaderboardUrl);

  // As the window and the page do: their own capture and share sheet in place of these.
  bundle.screenCapture = std::make_unique<platform::RecordingScreenCapture>(720, 1280);
  bundle.share = std::make_unique<platform::RecordingShareSheet>();
  bundle.WireServices();
  ExpectWiredToMembers(bundle);
  EXPECT_EQ(bundle.services.storeLink, cl.storeLink) << "rewiring keeps the command line's";
  EXPECT_EQ(bundle.services.leaderboard.baseUrl, cl.leaderboardUrl);
}

}  // namespace
}  // namespace app
