// The window host's pure parts: pointer positions from window points to drawable pixels
// on high-density screens, frame times clamped after stalls, and the frame cap.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "platform/desktop/window/display_scale.h"
#include "platform/desktop/window/frame_clock.h"
#include "platform/desktop/window/key_map.h"

namespace {

using engine::Vec2;
using platform::DisplayScale;
using platform::FrameClock;

TEST(DisplayScale, MapsWindowPointsToDrawablePixels) {
  struct Case {
    const char* name;
    int ww, wh, dw, dh;
    Vec2 point, pixels;
  };
  // The factor is drawable size over window size, so 600 / 400 turns (100, 10) into (150, 15). A
  // minimised window has no size to divide by, and points then pass through unchanged.
  const Case cases[] = {
      {"same size", 540, 960, 540, 960, {270, 480}, {270, 480}},
      {"retina 2x", 540, 960, 1080, 1920, {270, 480}, {540, 960}},
      {"fractional 1.5x", 400, 800, 600, 1200, {100, 10}, {150, 15}},
      {"corner", 540, 960, 1080, 1920, {540, 960}, {1080, 1920}},
      {"minimised (zero sizes)", 0, 0, 0, 0, {5, 5}, {5, 5}},
  };
  for (const Case& c : cases) {
    const DisplayScale s(c.ww, c.wh, c.dw, c.dh);
    const Vec2 p = s.WindowToPixels(c.point);
    EXPECT_NEAR(p.x, c.pixels.x, 1e-4f) << c.name;
    EXPECT_NEAR(p.y, c.pixels.y, 1e-4f) << c.name;
  }
}

TEST(DisplayScale, TouchFractionsCoverTheDrawableAndStayOnIt) {
  const DisplayScale s(540, 960, 1080, 1920);
  EXPECT_EQ(s.TouchToPixels({0.5f, 0.25f}), Vec2(540, 480));
  EXPECT_EQ(s.TouchToPixels({1.f, 1.f}), Vec2(1080, 1920));
  // Touches come as fractions of the window. They are held to the range 0 to 1 before scaling:
  // -0.2 becomes 0 and 1.3 becomes 1, which is 1920 pixels down.
  EXPECT_EQ(s.TouchToPixels({-0.2f, 1.3f}), Vec2(0, 1920)) << "touches leaving the window";
}

TEST(FrameClock, ClampsFrameTimes) {
  const double nan = std::numeric_limits<double>::quiet_NaN();
  const double inf = std::numeric_limits<double>::infinity();
  struct Case {
    double elapsed, frame;
  };
  // Long stalls are cut to 0.1 seconds, so the game does not leap ahead, and time never runs
  // backwards. NaN and infinity are not treated as long stalls but give 0; NaN needs its own care
  // because every ordered comparison with it is false.
  const Case cases[] = {{1.0 / 60.0, 1.0 / 60.0},
                        {0.1, 0.1},
                        {0.5, 0.1},
                        {3600.0, 0.1},
                        {0.0, 0.0},
                        {-0.2, 0.0},
                        {nan, 0.0},
                        {inf, 0.0}};
  for (const Case& c : cases)
    EXPECT_DOUBLE_EQ(FrameClock::ClampFrameTime(c.elapsed), c.frame) << c.elapsed;
}

TEST(FrameClock, HoldsTheRequestedRateOrSixty) {
  // Zero and negative rates mean no request and give 60; an absurdly high one ends at 60 too.
  EXPECT_EQ(FrameClock::EffectiveFrameRate(-1), 60);
  EXPECT_EQ(FrameClock::EffectiveFrameRate(0), 60);
  EXPECT_EQ(FrameClock::EffectiveFrameRate(30), 30);
  EXPECT_EQ(FrameClock::EffectiveFrameRate(100000), 60);
  // The wait is what remains of the frame: 1 / 60 is about 0.0167, less the 0.004 already spent
  // leaves about 0.0127 seconds.
  EXPECT_NEAR(FrameClock::WaitToHold(0.004, 60), 1.0 / 60.0 - 0.004, 1e-12);
  EXPECT_NEAR(FrameClock::WaitToHold(0.010, 30), 1.0 / 30.0 - 0.010, 1e-12);
  EXPECT_EQ(FrameClock::WaitToHold(0.05, 60), 0.0) << "a slow frame does not wait";
  // An unusable measurement must not turn into a sleep of unknown length.
  EXPECT_EQ(FrameClock::WaitToHold(std::numeric_limits<double>::quiet_NaN(), 60), 0.0);
}

TEST(KeyMap, EditingKeysReachTheUiAndOthersDoNot) {
  using engine::Key;
  EXPECT_EQ(platform::KeyMap::FromSdl(SDLK_BACKSPACE), Key::Backspace);
  EXPECT_EQ(platform::KeyMap::FromSdl(SDLK_KP_ENTER), Key::Enter);
  EXPECT_EQ(platform::KeyMap::FromSdl(SDLK_AC_BACK), Key::Escape) << "a phone's back key";
  EXPECT_EQ(platform::KeyMap::FromSdl(SDLK_HOME), Key::Home);
  // Mapping letters here as well would let one key press arrive twice, as a key and as text.
  EXPECT_EQ(platform::KeyMap::FromSdl(SDLK_a), Key::None) << "letters come as text";
}

}  // namespace
