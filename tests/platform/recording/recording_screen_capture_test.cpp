/*
 * Exercises the recording screen capture and share sheet against real files in a temporary folder.
 * A capture request only takes note of the path and callback; FinishFrame writes the picture and
 * then reports the result. The image tests read the PNG back through FileAssetStore, so they check
 * the decoded pixels or size and not just that a file exists.
 */
#include "platform/recording/recording_screen_capture.h"

#include "platform/files/file_asset_store.h"
#include "platform/recording/recording_share_sheet.h"
#include "support/log_capture.h"
#include "support/temp_dir.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace platform {
namespace {

using platform_test::TempDir;

TEST(RecordingScreenCaptureTest, WritesTheFinishedFrameAsAPngOfTheScreenSize) {
  TempDir dir;
  RecordingScreenCapture capture(40, 30);
  std::vector<std::string> done;
  capture.CaptureFrame(dir.File("Screenshot.png"), [&](bool ok) {
    done.push_back(ok ? "first ok" : "first failed");
    // Asked while the frame is being finished: it waits for the next one.
    capture.CaptureFrame(dir.File("Second.png"),
                         [&](bool ok2) { done.push_back(ok2 ? "second ok" : "x"); });
  });
  EXPECT_FALSE(std::filesystem::exists(dir.File("Screenshot.png")))
      << "nothing before the frame is finished";

  capture.FinishFrame();
  EXPECT_EQ(done, std::vector<std::string>{"first ok"});
  // LoadImage is given the name without its ".png" extension.
  const Image image = FileAssetStore(dir.path().string()).LoadImage("Screenshot");
  EXPECT_EQ(image.width, 40);
  EXPECT_EQ(image.height, 30);
  capture.FinishFrame();
  EXPECT_EQ(done, (std::vector<std::string>{"first ok", "second ok"}));
}

TEST(RecordingScreenCaptureTest, APictureSetByTheHostIsWhatGetsWritten) {
  TempDir dir;
  RecordingScreenCapture capture;
  // Two pixels of three bytes each, red, green and blue. The loaded image has four bytes per
  // pixel, so an alpha of 255 follows each triple in the expected data.
  capture.SetFrame(2, 1, {1, 2, 3, 250, 251, 252});
  // A capture may come without a callback; the file is written all the same.
  capture.CaptureFrame(dir.File("shot.png"), nullptr);
  capture.FinishFrame();
  const Image image = FileAssetStore(dir.path().string()).LoadImage("shot");
  EXPECT_EQ(image.rgba, (std::vector<unsigned char>{1, 2, 3, 255, 250, 251, 252, 255}));
  EXPECT_EQ(capture.ScreenWidth(), 2);
}

TEST(RecordingScreenCaptureTest, AnUnwritablePathReportsFailure) {
  platform_test::LogCapture log;
  RecordingScreenCapture capture(4, 4);
  // Starts as true so that the check below holds only if the callback really ran and reported
  // false.
  bool result = true;
  capture.CaptureFrame("/nonexistent-folder/shot.png", [&](bool ok) { result = ok; });
  capture.FinishFrame();
  EXPECT_FALSE(result);
  EXPECT_EQ(log.lines().size(), 1u);
}

TEST(RecordingShareSheetTest, LeavesOutMissingFilesAndKeepsTheText) {
  TempDir dir;
  // The content is not a real PNG, and the path is still shared.
  const std::string shot = dir.Write("Screenshot.png", "png");
  platform_test::LogCapture log;
  RecordingShareSheet share;
  share.Share({{shot, dir.File("gone.png")}, "Share With", "Can you beat my score!!! link"});
  ASSERT_EQ(share.Shares().size(), 1u);
  EXPECT_EQ(share.Shares()[0].files, std::vector<std::string>{shot});
  EXPECT_EQ(share.Shares()[0].subject, "Share With");
  EXPECT_EQ(share.Shares()[0].text, "Can you beat my score!!! link");
  // The missing file costs one Debug line, and the share goes ahead with the file that is left.
  ASSERT_EQ(log.lines().size(), 1u);
  EXPECT_EQ(log.lines()[0].level, LogLevel::Debug);
}

}  // namespace
}  // namespace platform
