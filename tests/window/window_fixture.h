#pragma once
// The game binary in a 540x960 virtual screen with software GL, for the window tests: each
// test gets its own folder, and a run's log is kept in `output`. Skips when xvfb-run is not
// installed.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>

#include <nlohmann/json.hpp>

#include <sys/wait.h>
#include <unistd.h>

#include "engine/math.h"
#include "platform/asset_store.h"
#include "window/virtual_display.h"

namespace window_test {

namespace fs = std::filesystem;
using engine::Color;

// Runs the game binary in `dir` under a virtual screen of `screen` pixels ("540x960") with
// software GL, its output in `output`; returns its exit status (-1 when it did not exit).
// Tests run side by side (here and in other builds): each starts its search for a free
// display number elsewhere, and a virtual display that fails to come up is tried again,
// after `beforeEachTry` clears what a failed try left.
inline int RunOnVirtualScreen(const fs::path& dir, const std::string& screen, int timeoutSeconds,
                              const std::string& arguments, std::string& output,
                              const std::function<void()>& beforeEachTry = {}) {
  int status = -1;
  for (int attempt = 0; attempt < 3; ++attempt) {
    if (beforeEachTry) beforeEachTry();
    const fs::path log = dir / "log.txt";
    const int display = 100 + int((unsigned(getpid()) * 7u + unsigned(attempt) * 131u) % 800u);
    const std::string command =
        "cd '" + dir.string() + "' && LIBGL_ALWAYS_SOFTWARE=1 timeout " +
        std::to_string(timeoutSeconds) + " xvfb-run -a -n " + std::to_string(display) +
        " -s '-screen 0 " + screen + "x24' '" + std::string(ORVELLA_BINARY) + "' --data-dir '" +
        (dir / "data").string() + "' " + arguments + " > '" + log.string() + "' 2>&1";
    const int raw = std::system(command.c_str());
    std::ifstream in(log);
    std::stringstream text;
    text << in.rdbuf();
    output = text.str();
    status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
    if (!VirtualDisplayFailed(output)) break;
  }
  return status;
}

// The first level's sky colours (top, bottom) from the shipped level table.
inline void LevelOneColours(Color& top, Color& bottom) {
  std::ifstream in(std::string(ORVELLA_TEST_ASSETS) + "/Levels.json");
  const nlohmann::json levels = nlohmann::json::parse(in);
  for (const auto& level : levels.at("listLevelConfiguration")) {
    if (level.at("minLevel").get<int>() != 1) continue;
    const auto t = level.at("backgroundTopColor"), b = level.at("backgroundBottomColor");
    top = Color(t[0], t[1], t[2]);
    bottom = Color(b[0], b[1], b[2]);
    return;
  }
  FAIL() << "no level 1 in Levels.json";
}

class WindowTest : public ::testing::Test {
 protected:
  void SetUp() override {
#if !ORVELLA_HAVE_DESKTOP
    GTEST_SKIP() << "this build has no window";
#endif
    if (!HaveXvfb()) GTEST_SKIP() << "xvfb-run is not installed (apt-get install xvfb xauth)";
    dir = fs::temp_directory_path() /
          ("orvella_window_" + std::to_string(getpid()) + "_" +
           std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
    fs::remove_all(dir);
    fs::create_directories(dir);
  }
  void TearDown() override {
    if (!HasFailure()) fs::remove_all(dir);
  }

  // Runs the game in a 540x960 virtual screen; returns its exit status, output in `output`.
  int RunGame(const std::string& arguments) {
    return RunOnVirtualScreen(dir, std::to_string(kWidth) + "x" + std::to_string(kHeight), 120,
                              arguments, output);
  }

  static Color At(const platform::Image& image, int x, int y) {
    const unsigned char* p = &image.rgba[(size_t(y) * size_t(image.width) + size_t(x)) * 4];
    return Color(p[0] / 255.f, p[1] / 255.f, p[2] / 255.f, 1.f);
  }
  static float Distance(const Color& a, const Color& b) {
    return std::max({std::abs(a.r - b.r), std::abs(a.g - b.g), std::abs(a.b - b.b)});
  }
  // Hue in degrees.
  static float Hue(const Color& c) {
    const float hi = std::max({c.r, c.g, c.b}), lo = std::min({c.r, c.g, c.b}), d = hi - lo;
    if (d <= 0.f) return 0.f;
    float h = hi == c.r   ? std::fmod((c.g - c.b) / d, 6.f)
              : hi == c.g ? (c.b - c.r) / d + 2.f
                          : (c.r - c.g) / d + 4.f;
    h *= 60.f;
    return h < 0.f ? h + 360.f : h;
  }

  fs::path dir;
  std::string output;
};

}  // namespace window_test
