// The game in its window under a virtual display with software GL: a level starts with a
// fixed seed, the frame at 3 s is written, and the picture shows the level's sky
// gradient and coloured pieces on the platform. Skips when xvfb-run is not installed.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cmath>
#include <fstream>
#include <set>
#include <string>

#include "platform/desktop/gl/color_math.h"
#include "platform/files/file_asset_store.h"
#include "window/window_fixture.h"

namespace {

using engine::Color;
using platform::ColorMath;
using window_test::LevelOneColours;
using window_test::WindowTest;

TEST_F(WindowTest, TheFirstLevelShowsItsSkyAndPiecesOnThePlatform) {
  // A player who has seen the tutorial: its panel would cover the level.
  std::ofstream(dir / "seen.jsonl") << "{\"t\":0,\"setting\":\"ORVELLA_TUTORIAL\",\"int\":1}\n";
  ASSERT_EQ(RunGame("--seed 7 --scene Ingame --script seen.jsonl --screenshot out.png "
                    "--screenshot-at 3 --quit-after 3.5"),
            0)
      << output;
  const platform::FileAssetStore store(dir.string());
  const platform::Image shot = store.LoadImage("out");
  ASSERT_EQ(shot.width, 540) << output;
  ASSERT_EQ(shot.height, 960);

  // Not blank: many colours, light and dark.
  std::set<std::uint32_t> colours;
  float darkest = 1.f, lightest = 0.f;
  for (int y = 0; y < shot.height; y += 4)
    for (int x = 0; x < shot.width; x += 4) {
      const Color c = At(shot, x, y);
      colours.insert(ColorMath::PackRgba8(
          Color(std::round(c.r * 16) / 16, std::round(c.g * 16) / 16, std::round(c.b * 16) / 16)));
      darkest = std::min(darkest, ColorMath::Luminance(c));
      lightest = std::max(lightest, ColorMath::Luminance(c));
    }
  EXPECT_GT(colours.size(), 40u);
  EXPECT_GT(lightest - darkest, 0.5f);

  // The sky: the level's top colour at the top, the gradient towards its bottom colour
  // down the left edge (the platform covers the middle and the bottom rows).
  Color top, bottom;
  LevelOneColours(top, bottom);
  for (int x = 0; x < shot.width; x += 27)
    EXPECT_LT(Distance(At(shot, x, 0), top), 0.06f) << "top row at x=" << x;
  for (float f : {0.1f, 0.3f, 0.5f, 0.6f}) {
    const int y = int(f * float(shot.height));
    const Color expected = ColorMath::GradientAt(bottom, top, 1.f - f);
    EXPECT_LT(Distance(At(shot, 2, y), expected), 0.06f) << "sky at y=" << y;
  }
  EXPECT_GT(Distance(At(shot, 2, int(0.6f * float(shot.height))), top), 0.1f)
      << "the sky changes towards its bottom colour";
  // The bottom rows are the platform, not the sky's colours.
  EXPECT_GT(Distance(At(shot, shot.width / 2, shot.height - 1), bottom), 0.05f);

  // Pieces: saturated colours that are not the platform's green, on the board in the
  // lower middle of the view.
  int pieces = 0, region = 0;
  for (int y = shot.height / 2; y < shot.height * 9 / 10; ++y)
    for (int x = shot.width / 8; x < shot.width * 7 / 8; ++x, ++region) {
      const Color c = At(shot, x, y);
      const float hue = Hue(c);
      const bool green = hue > 70.f && hue < 170.f;
      if (!green && ColorMath::Saturation(c) > 0.45f && std::max({c.r, c.g, c.b}) > 0.3f) ++pieces;
    }
  EXPECT_GT(pieces, region / 100) << "coloured pieces cover at least 1% of the board area";
}

TEST_F(WindowTest, WithoutATimeTheLastFrameIsWrittenAndScriptsRunAsHeadless) {
  std::ofstream(dir / "script.jsonl") << "{\"t\":0.5,\"snapshot\":\"in-window\"}\n";
  // Host time is real time in the window: leave room for a slow first frame on a busy
  // machine with software rendering.
  ASSERT_EQ(RunGame("--seed 3 --screenshot last.png --quit-after 4 --script script.jsonl "
                    "--trace trace.jsonl"),
            0)
      << output;
  const platform::FileAssetStore store(dir.string());
  const platform::Image shot = store.LoadImage("last");
  EXPECT_EQ(shot.width, 540);
  EXPECT_EQ(shot.height, 960);
  std::ifstream trace(dir / "trace.jsonl");
  std::string line;
  ASSERT_TRUE(std::getline(trace, line)) << output;
  EXPECT_NE(line.find("in-window"), std::string::npos) << line;
}

TEST_F(WindowTest, AScreenshotThatCannotBeWrittenFailsTheRun) {
  EXPECT_EQ(RunGame("--screenshot no_such_folder/x.png --screenshot-at 0.2 --quit-after 0.5"), 1)
      << output;
  EXPECT_NE(output.find("--screenshot"), std::string::npos) << output;
}

}  // namespace
