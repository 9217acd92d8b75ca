// The window's screen capture, with the GPU read-back replaced by a picture: requests wait
// for the end of the frame, share one read, write RGB PNGs and report failures.
#include "platform/desktop/gl/gl_screen_capture.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include <unistd.h>
#include <vector>

#include "platform/files/file_asset_store.h"

namespace {

namespace fs = std::filesystem;

class GlScreenCaptureTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // Process id and test name give each test its own folder; removing it first clears what an
    // earlier run with the same id may have left.
    dir = fs::temp_directory_path() /
          ("orvella_capture_" + std::to_string(getpid()) + "_" +
           std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
    fs::remove_all(dir);
    fs::create_directories(dir);
  }
  void TearDown() override { fs::remove_all(dir); }

  // Both callbacks stand in for the GPU. The first captures the fixture, so a test can change
  // frameReady after the capture is built, and the capture must not outlive the fixture.
  platform::GlScreenCapture Capture() {
    return platform::GlScreenCapture(
        [this](std::vector<unsigned char>& rgb, int& w, int& h) {
          // Counted before the readiness check, so failed reads count as well.
          ++reads;
          if (!frameReady) return false;
          w = 3;
          h = 2;
          // Top row red, bottom row blue.
          rgb = {255, 0, 0, 255, 0, 0, 255, 0, 0, 0, 0, 255, 0, 0, 255, 0, 0, 255};
          return true;
        },
        [](int& w, int& h) {
          w = 3;
          h = 2;
        });
  }

  fs::path dir;
  int reads = 0;
  bool frameReady = true;
};

TEST_F(GlScreenCaptureTest, WritesTheFinishedFrameOnceForEveryRequestOfTheFrame) {
  auto capture = Capture();
  EXPECT_EQ(capture.ScreenWidth(), 3);
  EXPECT_EQ(capture.ScreenHeight(), 2);
  std::vector<bool> results;
  // The callback is optional: the second request passes null and its file is still written.
  capture.CaptureFrame((dir / "a.png").string(), [&](bool ok) { results.push_back(ok); });
  capture.CaptureFrame((dir / "b.png").string(), nullptr);
  EXPECT_EQ(reads, 0) << "nothing is read before the frame is finished";
  EXPECT_FALSE(fs::exists(dir / "a.png"));
  // Callbacks run inside FinishFrame, so the results can be checked as soon as it returns.
  capture.FinishFrame();
  EXPECT_EQ(reads, 1);
  EXPECT_EQ(results, std::vector<bool>{true});
  EXPECT_EQ(capture.PendingCount(), 0);

  // The store reads the PNG back by name without its extension and returns four bytes per pixel,
  // although the capture supplied three.
  const platform::FileAssetStore store(dir.string());
  const platform::Image image = store.LoadImage("a");
  ASSERT_EQ(image.width, 3);
  ASSERT_EQ(image.height, 2);
  EXPECT_EQ(image.rgba[0], 255) << "top row first";
  EXPECT_EQ(image.rgba[2], 0);
  // Skips one row of 3 pixels at 4 bytes each, then takes the blue byte: index 14.
  EXPECT_EQ(image.rgba[3 * 4 + 2], 255) << "the bottom row is blue";
  EXPECT_TRUE(fs::exists(dir / "b.png"));

  capture.FinishFrame();
  EXPECT_EQ(reads, 1) << "no request, no read";
}

TEST_F(GlScreenCaptureTest, ARequestMadeInACallbackWaitsForTheNextFrame) {
  auto capture = Capture();
  // 0 means not called yet, 1 written, -1 failed.
  int second = 0;
  // The inner request arrives while FinishFrame is working through its requests, so it must go
  // into the next batch without disturbing the current one.
  capture.CaptureFrame((dir / "first.png").string(), [&](bool) {
    capture.CaptureFrame((dir / "second.png").string(), [&](bool ok) { second = ok ? 1 : -1; });
  });
  capture.FinishFrame();
  EXPECT_EQ(second, 0);
  EXPECT_EQ(capture.PendingCount(), 1);
  capture.FinishFrame();
  EXPECT_EQ(second, 1);
  EXPECT_TRUE(fs::exists(dir / "second.png"));
}

TEST_F(GlScreenCaptureTest, FailuresReachTheCallbackAndLeaveNoFile) {
  auto capture = Capture();
  frameReady = false;
  // Starts as true, so a callback that never runs fails the test too.
  bool result = true;
  capture.CaptureFrame((dir / "none.png").string(), [&](bool ok) { result = ok; });
  capture.FinishFrame();
  EXPECT_FALSE(result);
  EXPECT_FALSE(fs::exists(dir / "none.png"));

  frameReady = true;
  result = true;
  // Here the read succeeds and the write fails, because the parent folder does not exist and the
  // capture does not create it.
  capture.CaptureFrame((dir / "no_such_folder" / "x.png").string(), [&](bool ok) { result = ok; });
  capture.FinishFrame();
  EXPECT_FALSE(result);
}

}  // namespace
