// Readable from the release point on, measured in the window's own frames at 540 x 960:
// the level starts, and at 1.5 s a trace snapshot and a screenshot are taken of the same
// moment. The farthest target (or the boss) is found in the picture through its world
// position and the game's camera; its numeral's and health label's glyphs are measured in
// pixels, and their luminance against the platform's pixels beside it. Heights are held
// to what the release line asks, scaled by perspective from where the target stands.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cmath>
#include <fstream>
#include <iostream>
#include <string>
#include <vector>

#include "engine/math.h"
#include "game/data/contrast.h"
#include "game/scenes/ingame_layout.h"
#include "platform/files/file_asset_store.h"
#include "window/window_fixture.h"

namespace {

using Brisvane::IngameLayout;
using engine::Color;
using engine::Vec2;
using engine::Vec3;
namespace Contrast = Brisvane::Contrast;

using window_test::kHeight;
using window_test::kWidth;
constexpr float kShotTime = 1.5f;
constexpr float kNumeralPixels = 20.f;  // at the release line
constexpr float kLabelPixels = 12.f;

// The game's main camera, as the scene builds it.
struct Projector {
  engine::Mat4 viewProjection =
      glm::perspectiveLH_NO(glm::radians(IngameLayout::kCameraFieldOfView),
                            float(kWidth) / float(kHeight), 0.3f, 1000.f) *
      glm::lookAtLH(IngameLayout::kCameraPosition, IngameLayout::kCameraLookAt, Vec3(0, 1, 0));

  Vec2 Screen(const Vec3& world) const {
    const engine::Vec4 clip = viewProjection * engine::Vec4(world, 1.f);
    return {(clip.x / clip.w + 1.f) * 0.5f * kWidth, (1.f - clip.y / clip.w) * 0.5f * kHeight};
  }
  float Depth(const Vec3& world) const { return (viewProjection * engine::Vec4(world, 1.f)).w; }
};

// Pixel rectangle holding the world box [lo, hi], clipped to the frame.
struct PixelBox {
  int x0 = 0, y0 = 0, x1 = 0, y1 = 0;  // x1, y1 exclusive
};
PixelBox ScreenRect(const Projector& camera, const Vec3& lo, const Vec3& hi) {
  float minX = 1e9f, minY = 1e9f, maxX = -1e9f, maxY = -1e9f;
  for (int i = 0; i < 8; ++i) {
    const Vec2 p = camera.Screen({i & 1 ? hi.x : lo.x, i & 2 ? hi.y : lo.y, i & 4 ? hi.z : lo.z});
    minX = std::min(minX, p.x), maxX = std::max(maxX, p.x);
    minY = std::min(minY, p.y), maxY = std::max(maxY, p.y);
  }
  return {
      std::clamp(int(std::floor(minX)), 0, kWidth), std::clamp(int(std::floor(minY)), 0, kHeight),
      std::clamp(int(std::ceil(maxX)), 0, kWidth), std::clamp(int(std::ceil(maxY)), 0, kHeight)};
}

Color Pixel(const platform::Image& image, int x, int y) {
  const unsigned char* p = &image.rgba[(size_t(y) * size_t(image.width) + size_t(x)) * 4];
  return Color(p[0] / 255.f, p[1] / 255.f, p[2] / 255.f, 1.f);
}
float Luminance(const Color& c) { return Contrast::RelativeLuminance(c.r, c.g, c.b); }

float Percentile(std::vector<float> values, float q) {
  if (values.empty()) return 0.f;
  std::sort(values.begin(), values.end());
  return values[size_t(q * float(values.size() - 1))];
}

// The platform's luminance beside a thing: its darker and lighter shade (10th and 90th
// percentile of the pixels in the given world boxes).
struct Ground {
  float dark = 0.f, light = 0.f;
  float WorstRatio(float luminance) const {
    return std::min(Contrast::Ratio(luminance, dark), Contrast::Ratio(luminance, light));
  }
};
Ground GroundBeside(const platform::Image& shot, const Projector& camera,
                    const std::vector<std::pair<Vec3, Vec3>>& boxes) {
  std::vector<float> samples;
  for (const auto& [lo, hi] : boxes) {
    const PixelBox r = ScreenRect(camera, lo, hi);
    for (int y = r.y0; y < r.y1; ++y)
      for (int x = r.x0; x < r.x1; ++x) samples.push_back(Luminance(Pixel(shot, x, y)));
  }
  return {Percentile(samples, 0.1f), Percentile(samples, 0.9f)};
}

// The glyph pixels in a rectangle: their rows' extent and their median luminance.
struct Glyphs {
  int pixels = 0, top = 0, bottom = -1;
  float luminance = 0.f;
  int Height() const { return bottom - top + 1; }
};
template <typename IsInk>
Glyphs FindGlyphs(const platform::Image& shot, const PixelBox& r, IsInk isInk) {
  Glyphs g;
  g.top = r.y1;
  std::vector<float> ink;
  for (int y = r.y0; y < r.y1; ++y) {
    int inRow = 0;
    for (int x = r.x0; x < r.x1; ++x) {
      const Color c = Pixel(shot, x, y);
      if (!isInk(c)) continue;
      ++inRow;
      ink.push_back(Luminance(c));
    }
    if (inRow < 2) continue;  // a stray edge pixel is not a glyph row
    g.top = std::min(g.top, y);
    g.bottom = std::max(g.bottom, y);
  }
  g.pixels = int(ink.size());
  g.luminance = Percentile(ink, 0.5f);
  return g;
}

// The labels' white fill, apart from sky and lit platform.
bool IsLabelFill(const Color& c) { return std::min({c.r, c.g, c.b}) > 0.85f; }

struct Stage {
  const char* name;
  std::vector<std::pair<const char*, int>> settings;
  bool boss;
};
void PrintTo(const Stage& stage, std::ostream* os) { *os << stage.name; }

class WindowReadabilityTest : public window_test::WindowTest,
                              public ::testing::WithParamInterface<Stage> {
 protected:
  // The stage's frame at the shot time and the trace line of that frame.
  void Shoot(platform::Image& shot, nlohmann::json& snapshot) {
    std::ofstream script(dir / "script.jsonl");
    for (const auto& [key, value] : GetParam().settings)
      script << R"({"t":0,"setting":")" << key << R"(","int":)" << value << "}\n";
    script << R"({"t":)" << kShotTime << R"(,"snapshot":"shot"})"
           << "\n";
    script.close();
    ASSERT_EQ(
        RunGame("--seed 7 --scene Ingame --script script.jsonl --trace trace.jsonl "
                "--screenshot shot.png --screenshot-at " +
                std::to_string(kShotTime) + " --quit-after " + std::to_string(kShotTime + 1.f)),
        0)
        << output;
    shot = platform::FileAssetStore(dir.string()).LoadImage("shot");
    ASSERT_EQ(shot.width, kWidth) << output;
    ASSERT_EQ(shot.height, kHeight);
    std::ifstream trace(dir / "trace.jsonl");
    std::string line;
    while (std::getline(trace, line)) {
      const nlohmann::json j = nlohmann::json::parse(line, nullptr, false);
      if (j.is_object() && j.value("label", "") == "shot") snapshot = j;
    }
    ASSERT_TRUE(snapshot.is_object()) << "no snapshot in the trace\n" << output;
  }
};

TEST_P(WindowReadabilityTest, TheFarthestTargetReadsFromTheReleaseLineOn) {
  platform::Image shot;
  nlohmann::json snapshot;
  ASSERT_NO_FATAL_FAILURE(Shoot(shot, snapshot));
  const Projector camera;
  const Stage& stage = GetParam();
  const char* list = stage.boss ? "bosses" : "targets";
  ASSERT_FALSE(snapshot.at(list).empty()) << snapshot.dump();
  nlohmann::json far = snapshot.at(list)[0];
  for (const auto& t : snapshot.at(list))
    if (t.at("z").get<float>() > far.at("z").get<float>()) far = t;
  const float x = far.at("x"), z = far.at("z");
  ASSERT_GT(z, 60.f) << "the shot comes while the farthest one is near the release line";
  // What the release line asks, from where it stands.
  const float scale = camera.Depth({x, 0.f, IngameLayout::kReleaseZ}) / camera.Depth({x, 0.f, z});

  if (stage.boss) {
    // The boss's body: pixels that differ from the platform around it.
    const Ground ground = GroundBeside(shot, camera,
                                       {{{x - 5.f, 0.f, z - 1.f}, {x - 3.5f, 0.1f, z + 1.f}},
                                        {{x + 3.5f, 0.f, z - 1.f}, {x + 5.f, 0.1f, z + 1.f}}});
    const PixelBox body = ScreenRect(camera, {x - 3.f, 0.f, z - 2.f}, {x + 3.f, 2.5f, z + 2.f});
    int left = kWidth, right = -1;
    for (int py = body.y0; py < body.y1; ++py)
      for (int px = body.x0; px < body.x1; ++px)
        if (ground.WorstRatio(Luminance(Pixel(shot, px, py))) > 1.5f)
          left = std::min(left, px), right = std::max(right, px);
    const int width = right - left + 1;
    std::cout << "readability " << stage.name << ": boss at z " << z << ", " << width
              << " px wide\n";
    EXPECT_GE(float(width), 45.f * scale) << "the boss stands out at the release line";
  }

  // The health label: the boss's on its label holder, a target's over its numerals.
  const float labelY = stage.boss ? 3.1f : IngameLayout::kTargetLabelY;
  const float halfLine = stage.boss ? 0.7f : IngameLayout::kTargetLabelSize * 0.5f;
  const PixelBox labelBox =
      ScreenRect(camera, {x - 3.f, labelY - halfLine, z}, {x + 3.f, labelY + halfLine, z});
  const Glyphs label = FindGlyphs(shot, labelBox, IsLabelFill);
  const Ground ground = GroundBeside(
      shot, camera,
      {{{std::max(x - 4.5f, -5.8f), 0.f, z - 1.f}, {std::max(x - 2.5f, -5.6f), 0.f, z + 1.f}},
       {{std::min(x + 2.5f, 5.6f), 0.f, z - 1.f}, {std::min(x + 4.5f, 5.8f), 0.f, z + 1.f}}});
  const float labelContrast = ground.WorstRatio(label.luminance);
  std::cout << "readability " << stage.name << ": at z " << z << " the label's glyphs are "
            << label.Height() << " px tall, contrast " << labelContrast << " (platform "
            << ground.dark << ".." << ground.light << ")\n";
  ASSERT_GT(label.pixels, 20) << "no label found in its place";
  EXPECT_GE(float(label.Height()), kLabelPixels * scale);
  EXPECT_GE(labelContrast, Contrast::kReadable);

  if (!stage.boss) {
    // The numerals: a row of digits 1.4 apart, each 1.25 wide and 1.5 tall.
    const int digits = int(std::to_string(far.at("number").get<int>()).size());
    const float half = 0.7f * float(digits - 1) + 0.75f;
    const PixelBox box =
        ScreenRect(camera, {x - half, -0.1f, z - 0.3f}, {x + half, 1.7f, z + 0.3f});
    // The numerals are bright on a deep platform: ink is lighter than the platform (the
    // dark outline of the label above is not) and clearly apart from it.
    const Glyphs numeral = FindGlyphs(shot, box, [&](const Color& c) {
      const float l = Luminance(c);
      return l > ground.light && ground.WorstRatio(l) >= 2.f;
    });
    const float contrast = ground.WorstRatio(numeral.luminance);
    std::cout << "readability " << stage.name << ": numeral " << far.at("number") << " is "
              << numeral.Height() << " px tall (" << kNumeralPixels * scale
              << " asked here), contrast " << contrast << "\n";
    ASSERT_GT(numeral.pixels, 40) << "no numeral found in its place";
    EXPECT_GE(float(numeral.Height()), kNumeralPixels * scale);
    EXPECT_GE(contrast, Contrast::kReadable);
  }
}

INSTANTIATE_TEST_SUITE_P(Window, WindowReadabilityTest,
                         ::testing::Values(Stage{"level_1", {{"ORVELLA_TUTORIAL", 1}}, false},
                                           Stage{"level_25",
                                                 {{"ORVELLA_TUTORIAL", 1},
                                                  {"ORVELLA_SAVED_LEVEL", 25}},
                                                 false},
                                           Stage{"boss_stage_10",
                                                 {{"ORVELLA_TUTORIAL", 1},
                                                  {"ORVELLA_SAVED_LEVEL", 11},
                                                  {"ORVELLA_PASSED_BOSS_STATE", 0}},
                                                 true}),
                         [](const auto& testInfo) { return std::string(testInfo.param.name); });

}  // namespace
