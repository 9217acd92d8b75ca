// Sharing: the text with exactly one space before the link, a share with no screenshot, a
// share asked for while the screenshot is still being written, and the settings file.
#include "game/services/share_manager.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "engine/game_object.h"
#include "game/data/config_error.h"
#include "game/services/coin_manager.h"
#include "game/services/services_factory.h"
#include "game/services/services_manager.h"
#include "game/services/services_test_support.h"
#include "platform/recording/recording_screen_capture.h"
#include "platform/recording/recording_share_sheet.h"
#include "support/log_capture.h"
#include "support/temp_dir.h"
#include "support/test_world.h"

namespace {

using Brisvane::ShareManager;

// Before the world, which installs them: a capture that writes its files (answered when
// the test says), in a data folder of the test's own.
struct ShareDoubles {
  platform_test::TempDir dir;
  platform::RecordingScreenCapture capture{4, 2};
};

// ShareDoubles comes first in the base list, so its folder and capture are built before the world
// that is handed their address and path, and are destroyed after it. With the bases swapped, the
// world would get a pointer to a capture not yet built.
class ShareManagerTest : protected ShareDoubles, public services_test::ServicesTest {
 protected:
  ShareManagerTest() : ServicesTest({.screenCapture = &capture, .dataDir = dir.path().string()}) {
    // The settings must be in place before the services object is created and given its first
    // frame, because the tests expect the share manager to hold this link from the start.
    assets.servicesJson = R"({"shareManager": {"appUrl": "https://store.test/orvella"}})";
    share = Brisvane::CreateServicesObject()->ShareManager();
    Frames(1);
  }

  platform::RecordingShareSheet& sheet = world.share;
  ShareManager* share = nullptr;
};

TEST_F(ShareManagerTest, TheTextIsTheMessageOneSpaceAndTheLink) {
  struct Case {
    const char* text;
    const char* url;
    const char* expected;
  };
  // In the second case two spaces end the text and two begin the link; all four are trimmed and a
  // single one is put between. In the third the link is empty, so no space is left hanging after
  // the text.
  const Case cases[] = {
      {"Can you beat my score!!!", "https://store.test/orvella",
       "Can you beat my score!!! https://store.test/orvella"},
      {"Beat this!  ", "  https://store.test/orvella", "Beat this! https://store.test/orvella"},
      {"Beat this!", "", "Beat this!"},
  };
  for (const Case& c : cases) {
    share->shareText = c.text;
    share->appUrl = c.url;
    EXPECT_EQ(share->ShareMessage(), c.expected);
  }
}

TEST_F(ShareManagerTest, AShareWithNoScreenshotCarriesTheSubjectAndTextAlone) {
  EXPECT_EQ(share->ScreenshotFilePath(), dir.File("cache/Screenshot.png"));
  share->OpenShareSheet();
  ASSERT_EQ(sheet.Shares().size(), 1u);
  EXPECT_TRUE(sheet.Shares()[0].files.empty());
  EXPECT_EQ(sheet.Shares()[0].subject, "Share With");
  EXPECT_EQ(sheet.Shares()[0].text, "Can you beat my score!!! https://store.test/orvella");
  ASSERT_NE(share->LastShare(), nullptr);
  EXPECT_FALSE(share->LastShare()->fileExisted);
}

TEST_F(ShareManagerTest, AShareAskedForWhileTheScreenshotIsWrittenWaitsForIt) {
  share->CreateScreenshot();
  share->OpenShareSheet();
  EXPECT_TRUE(sheet.Shares().empty()) << "the file is not written before the frame ends";
  capture.FinishFrame();
  EXPECT_TRUE(std::filesystem::is_regular_file(share->ScreenshotFilePath()));
  // One engine frame is run so that the waiting share can find the finished file and go out.
  Frames(1);
  ASSERT_EQ(sheet.Shares().size(), 1u);
  ASSERT_EQ(sheet.Shares()[0].files.size(), 1u);
  EXPECT_EQ(sheet.Shares()[0].files[0], share->ScreenshotFilePath());
  EXPECT_TRUE(share->LastShare()->fileExisted);
}

TEST_F(ShareManagerTest, AScreenshotThatNeverArrivesGivesTheTextAloneAfterAWait) {
  share->CreateScreenshot();
  share->OpenShareSheet();
  // The wait is in seconds, at 60 frames to a second. Stopping 2 frames short and then running 4
  // more checks both sides of the limit with room for rounding: a wait of 1 s would be looked at
  // after 58 and after 62 frames. FinishFrame() is not called, so the file never appears.
  Frames(static_cast<int>(ShareManager::kMaxScreenshotWait * 60) - 2);
  EXPECT_TRUE(sheet.Shares().empty());
  Frames(4);
  ASSERT_EQ(sheet.Shares().size(), 1u);
  EXPECT_TRUE(sheet.Shares()[0].files.empty());
  EXPECT_EQ(sheet.Shares()[0].text, "Can you beat my score!!! https://store.test/orvella");
}

TEST_F(ShareManagerTest, ALinkWithSpacesInTheSettingsIsRefusedAndTheDefaultsKept) {
  // The coinManager section is valid by itself. It stands beside the bad link to show that one bad
  // section keeps the values of the others out too.
  assets.servicesJson =
      R"({"shareManager": {"appUrl": "https://a b"}, "coinManager": {"initialCoins": 5}})";
  EXPECT_THROW(Brisvane::ApplyServicesSettings(nlohmann::json::parse(*assets.servicesJson),
                                               *Brisvane::ServicesManager::Instance()),
               Brisvane::ConfigError);
  EXPECT_EQ(share->AppUrl(), "https://store.test/orvella");
  EXPECT_NE(Brisvane::ServicesManager::Instance()->CoinManager()->initialCoins, 5)
      << "nothing is changed when any section is bad";
}

}  // namespace

namespace {

TEST(ShareManagerShutdown, AScreenshotFinishedAfterTheAppEndedTouchesNothing) {
  // The folder and the capture are declared before the world so that they outlive it; the capture
  // is still used after StopEngine().
  platform_test::TempDir dir;
  platform::RecordingScreenCapture capture{4, 2};
  test_support::TestWorld world({.screenCapture = &capture, .dataDir = dir.path().string()});
  auto& share = engine::CreateGameObject("Share")->AddComponent<ShareManager>();
  share.CreateScreenshot();
  world.StopEngine();
  capture.FinishFrame();  // the manager is gone; its answer must find nothing to write to
  EXPECT_TRUE(std::filesystem::is_regular_file(dir.File("cache/Screenshot.png")));
}

}  // namespace
