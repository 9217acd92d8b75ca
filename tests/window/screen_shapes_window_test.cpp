// The game in windows of four shapes under a virtual display with software GL: a 9:16
// phone, a notched 9:19.5 phone (with its safe area), a 3:4 tablet and a low 900x700
// desktop window. Each run writes screenshots of the home screen, the first level with its
// tutorial and in play, and the end screen of a lost level, and its trace gives the
// buttons' boxes: every button inside the window and the safe area, no two overlapping,
// none under the banner. On the wide window the board is pillarboxed: the 3-D view is a
// portrait rectangle in the middle and the sky fills the sides. The screenshots are left
// in the test's folder (under the temp dir) for a person to look at when ORVELLA_KEEP_SHOTS
// is set. Skips when xvfb-run is not installed.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include <sys/wait.h>
#include <unistd.h>

#include "platform/desktop/gl/color_math.h"
#include "platform/files/file_asset_store.h"
#include "support/layout_checks.h"
#include "support/screen_shapes.h"
#include "window/virtual_display.h"
#include "window/window_fixture.h"

namespace {

namespace fs = std::filesystem;
using engine::Color;
using nlohmann::json;
using platform::ColorMath;

using test_support::ScreenShape;
using window_test::LevelOneColours;

class WindowScreenShapes : public ::testing::TestWithParam<ScreenShape> {
 protected:
  void SetUp() override {
#if !ORVELLA_HAVE_DESKTOP
    GTEST_SKIP() << "this build has no window";
#endif
    if (!window_test::HaveXvfb())
      GTEST_SKIP() << "xvfb-run is not installed (apt-get install xvfb xauth)";
    const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
    // The process id keeps two builds' suites apart.
    std::string name =
        "orvella_shapes_" + std::to_string(getpid()) + "_" + std::string(info->name());
    std::replace(name.begin(), name.end(), '/', '_');
    dir = fs::temp_directory_path() / name;
    fs::remove_all(dir);
    fs::create_directories(dir);
  }
  void TearDown() override {
    const char* keep = std::getenv("ORVELLA_KEEP_SHOTS");
    if (!HasFailure() && !(keep && *keep)) fs::remove_all(dir);
  }

  // Runs the game in a virtual screen of the shape's size, in a window filling it, with
  // the script; returns the trace's lines.
  std::vector<json> Run(const std::vector<json>& script, const std::string& options) {
    std::string text;
    for (const json& line : script) text += line.dump() + "\n";
    std::ofstream(dir / "script.jsonl") << text;
    const ScreenShape& s = GetParam();
    const std::string size = std::to_string(s.width) + "x" + std::to_string(s.height);
    const int status =
        window_test::RunOnVirtualScreen(dir, size, 280,
                                        "--window " + size + " --safe-area " + s.safeArea +
                                            " --script script.jsonl --trace trace.jsonl " + options,
                                        output, [&] { fs::remove(dir / "trace.jsonl"); });
    EXPECT_EQ(status, 0) << output;
    std::vector<json> lines;
    std::ifstream trace(dir / "trace.jsonl");
    for (std::string line; std::getline(trace, line);) lines.push_back(json::parse(line));
    return lines;
  }
  static json At(double t, const char* key, const json& value) { return {{"t", t}, {key, value}}; }
  static const json* Labelled(const std::vector<json>& trace, const std::string& label) {
    for (const json& line : trace)
      if (line.value("label", "") == label) return &line;
    return nullptr;
  }
  // A screenshot of the run, by its name without ".png".
  platform::Image Shot(const std::string& name) const {
    const platform::FileAssetStore store(dir.string());
    return store.LoadImage(name);
  }
  static Color At(const platform::Image& image, int x, int y) {
    const unsigned char* p = &image.rgba[(size_t(y) * size_t(image.width) + size_t(x)) * 4];
    return Color(p[0] / 255.f, p[1] / 255.f, p[2] / 255.f, 1.f);
  }
  static float Distance(const Color& a, const Color& b) {
    return std::max({std::abs(a.r - b.r), std::abs(a.g - b.g), std::abs(a.b - b.b)});
  }

  fs::path dir;
  std::string output;
};

// Software GL draws a large window slowly, and game time then runs slower than the
// host's clock (a frame counts at most 0.1 s): runs last longer on larger windows.
double Slowness(const ScreenShape& s) {
  return std::max(1.0, std::sqrt(double(s.width) * double(s.height) / (540.0 * 960.0)));
}

// Snapshots and screenshots every `step` seconds from `from` to `to` (host time), labelled
// "s<t>" with the picture "s<t>.png".
void Watch(std::vector<json>& script, double from, double to, double step) {
  for (double t = from; t <= to + 1e-9; t += step) {
    const std::string label = "s" + std::to_string(int(std::lround(t * 10)));
    script.push_back({{"t", t}, {"snapshot", label}});
    script.push_back({{"t", t}, {"screenshot", label + ".png"}});
  }
}

// The last trace line showing `view` with `button` among its buttons, or null.
const json* LastShowing(const std::vector<json>& trace, const char* view, const char* button) {
  const json* found = nullptr;
  for (const json& line : trace)
    if (line.contains("layout") && line["view"] == view &&
        line["layout"]["buttons"].contains(button))
      found = &line;
  return found;
}

TEST_P(WindowScreenShapes, HomeAndFirstLevelFitTheWindow) {
  const ScreenShape& s = GetParam();
  const double k = Slowness(s);
  const struct {
    const char* name;
    const char* options;
    bool tutorialSeen;
    const char* view;
    const char* button;
    double seconds;
  } runs[] = {
      {"home", "", false, "HOME_VIEW", "PlayButton", 9.0},
      {"tutorial", "--scene Ingame", false, "INGAME_VIEW", "CloseTutorialButton", 8.0},
      {"playing", "--scene Ingame", true, "INGAME_VIEW", "bombButton", 9.0},
  };
  json playing;
  for (const auto& r : runs) {
    std::vector<json> script;
    if (r.tutorialSeen) script.push_back({{"t", 0}, {"setting", "ORVELLA_TUTORIAL"}, {"int", 1}});
    const double end = r.seconds * k;
    Watch(script, end - 2.0 * k, end, k);
    const std::vector<json> trace = Run(script, std::string("--seed 5 ") + r.options +
                                                    " --quit-after " + std::to_string(end + 0.5));
    const json* line = LastShowing(trace, r.view, r.button);
    ASSERT_NE(line, nullptr) << s.name << ": no " << r.view << " with " << r.button << "\n"
                             << output;
    const std::string what = std::string(s.name) + " " + r.name;
    EXPECT_EQ((*line)["layout"]["screen"], json::array({s.width, s.height})) << what;
    layout_checks::ExpectButtonsFit(*line, what);
    const std::string label = (*line)["label"].get<std::string>();
    const platform::Image shot = Shot(label);
    EXPECT_EQ(shot.width, s.width) << what;
    EXPECT_EQ(shot.height, s.height) << what;
    fs::copy_file(dir / (label + ".png"), dir / (std::string(r.name) + ".png"),
                  fs::copy_options::overwrite_existing);
    if (std::string(r.name) == "playing") playing = *line;
  }

  // The 3-D view: the whole window up to 3:4, a centred 3:4 rectangle on wider windows.
  const layout_checks::Box view = layout_checks::BoxOf(playing["layout"]["view3d"]);
  const bool wide = s.width * 4 > s.height * 3;
  const double viewWidth = wide ? std::round(s.height * 0.75) : s.width;
  EXPECT_NEAR(view.w, viewWidth, 0.5) << s.name;
  EXPECT_NEAR(view.h, s.height, 0.5) << s.name;
  EXPECT_NEAR(view.x, std::floor((s.width - viewWidth) / 2), 0.5) << s.name;
  if (!wide) return;

  // The pillarbox sides show the level's sky gradient at their height, the same on both
  // sides; the middle of the view's bottom rows is the platform, not the sky.
  const platform::Image shot = Shot("playing");
  ASSERT_EQ(shot.width, s.width);
  Color top, bottom;
  LevelOneColours(top, bottom);
  const int left = int(view.x) / 2, right = int(view.right()) + (s.width - int(view.right())) / 2;
  for (float f : {0.45f, 0.55f, 0.65f, 0.75f}) {
    const int y = int(f * float(shot.height));
    const Color expected = ColorMath::GradientAt(bottom, top, 1.f - f);
    EXPECT_LT(Distance(At(shot, left, y), expected), 0.06f) << "left side at y=" << y;
    EXPECT_LT(Distance(At(shot, right, y), expected), 0.06f) << "right side at y=" << y;
    EXPECT_LT(Distance(At(shot, 2, y), At(shot, shot.width - 3, y)), 0.02f) << "y=" << y;
  }
  const int inside = int(view.x + view.w / 2);
  const int low = int(0.8f * float(shot.height));
  EXPECT_GT(Distance(At(shot, inside, low), ColorMath::GradientAt(bottom, top, 0.2f)), 0.08f)
      << "the platform is in the middle of the view";
}

// The end screen needs half a minute of play in real time before it shows, which software
// GL stretches to minutes on the large windows; the headless screen-shape tests check its
// layout at every shape, so the window run takes the phone and the pillarboxed desktop.
class WindowEndScreenShapes : public WindowScreenShapes {};

TEST_P(WindowEndScreenShapes, TheEndScreenOfALostLevelFitsTheWindow) {
  // Level 25 without help is lost after about half a minute of game time; the revive
  // offer runs out and the end screen stays. The last picture that shows it is checked.
  const ScreenShape& s = GetParam();
  const double end = 55.0 * Slowness(s);
  std::vector<json> script = {{{"t", 0}, {"setting", "ORVELLA_TUTORIAL"}, {"int", 1}},
                              {{"t", 0}, {"setting", "ORVELLA_SAVED_LEVEL"}, {"int", 25}}};
  Watch(script, end - 4.0 * Slowness(s), end, 2.0 * Slowness(s));
  const std::vector<json> trace =
      Run(script, "--scene Ingame --quit-after " + std::to_string(end + 0.5));
  const json* line = LastShowing(trace, "ENDGAME_VIEW", "PlayButton");
  ASSERT_NE(line, nullptr) << s.name << ": the end screen was not reached\n" << output;
  layout_checks::ExpectButtonsFit(*line, std::string(s.name) + " end screen");
  const std::string label = (*line)["label"].get<std::string>();
  const platform::Image shot = Shot(label);
  EXPECT_EQ(shot.width, s.width);
  fs::copy_file(dir / (label + ".png"), dir / "end.png", fs::copy_options::overwrite_existing);
}

// The prefix starts with "Window": the window label picks the tests by that name.
INSTANTIATE_TEST_SUITE_P(
    WindowShapes, WindowScreenShapes,
    ::testing::ValuesIn(test_support::ScreenShapesNamed({"phone_9x16", "notched_phone_9x19_5",
                                                         "tablet_3x4", "desktop_900x700"})),
    test_support::ScreenShapeName);
INSTANTIATE_TEST_SUITE_P(WindowShapes, WindowEndScreenShapes,
                         ::testing::ValuesIn(test_support::ScreenShapesNamed({"phone_9x16",
                                                                              "desktop_900x700"})),
                         test_support::ScreenShapeName);

}  // namespace
