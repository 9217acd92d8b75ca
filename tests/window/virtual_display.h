#pragma once
// The virtual display the window tests draw on. A test that draws in its own process runs
// its check here when there is a display, else runs itself again under xvfb-run with
// software GL and expects that run to pass; it skips when there is neither. Its picture is
// read back from the renderer, and kept as a PNG when the test is asked to.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include <unistd.h>

#include "support/temp_dir.h"

#if ORVELLA_HAVE_DESKTOP
#include "platform/desktop/gl/gl_renderer.h"
#include "platform/files/png_writer.h"
#endif

namespace window_test {

// The size of the windows the tests open, a phone's screen in portrait.
inline constexpr int kWidth = 540, kHeight = 960;

inline bool HaveXvfb() { return std::system("command -v xvfb-run > /dev/null 2>&1") == 0; }

// Whether a run's output shows that the virtual display, not the program, failed: the
// server did not come up, the game found no display, or xvfb-run could not clean up after
// itself (it then exits 5 in place of the program's status). Such a run is tried again.
inline bool VirtualDisplayFailed(const std::string& output) {
  return output.find("Xvfb failed") != std::string::npos ||
         output.find("cannot open the game window") != std::string::npos ||
         output.find("xvfb-run: error:") != std::string::npos;
}

inline void CheckOnADisplay(const std::function<void()>& check) {
  const char* display = std::getenv("DISPLAY");
  if (display && *display) {
    check();
    return;
  }
  if (!HaveXvfb()) GTEST_SKIP() << "no display and no xvfb-run (apt-get install xvfb xauth)";
  const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
  const std::string test = std::string(info->test_suite_name()) + "." + info->name();
  const std::filesystem::path self = std::filesystem::read_symlink("/proc/self/exe");
  const std::string log = (std::filesystem::temp_directory_path() /
                           ("orvella_display_" + std::to_string(getpid()) + ".log"))
                              .string();
  int status = -1;
  std::string text;
  for (unsigned attempt = 0; attempt < 3; ++attempt) {
    // Each process starts its search for a free display number elsewhere.
    const int server = 100 + int((unsigned(getpid()) * 11u + attempt * 131u) % 800u);
    const std::string command = "LIBGL_ALWAYS_SOFTWARE=1 timeout 120 xvfb-run -a -n " +
                                std::to_string(server) + " -s '-screen 0 540x960x24' '" +
                                self.string() + "' --gtest_filter=" + test + " > '" + log +
                                "' 2>&1";
    status = std::system(command.c_str());
    text = platform_test::TempDir::Read(log);
    std::remove(log.c_str());
    if (status == 0 || !VirtualDisplayFailed(text)) break;
  }
  EXPECT_EQ(status, 0) << text;
}

#if ORVELLA_HAVE_DESKTOP
// The frame last drawn, which must be width x height, into `rgb`; written to `keep` as a
// PNG when that is set.
inline ::testing::AssertionResult ReadFrame(platform::GlRenderer& renderer, int width, int height,
                                            const std::string& keep,
                                            std::vector<unsigned char>& rgb) {
  int w = 0, h = 0;
  if (!renderer.ReadFrame(rgb, w, h)) return ::testing::AssertionFailure() << "no frame to read";
  if (w != width || h != height)
    return ::testing::AssertionFailure()
           << "the frame is " << w << "x" << h << ", not " << width << "x" << height;
  if (!keep.empty() && !platform::WritePng(keep, w, h, 3, rgb.data()))
    return ::testing::AssertionFailure() << "cannot write " << keep;
  return ::testing::AssertionSuccess();
}
#endif

}  // namespace window_test
