// The screens laid out for every screen shape, headless: phones from 9:16 to 9:21.5, a
// notched phone with its safe area, a tablet and desktop windows wide and low. The game
// runs with --window (the screen the layout sees) and --safe-area, and the trace's layout
// block gives the buttons' boxes on screen: every button inside the window and the safe
// area, no two overlapping, none under the banner ad, on the home screen, the in-game
// screen (tutorial, play, shop), the revive offer and the end screen.
#include <gtest/gtest.h>

#include <filesystem>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "support/headless_play.h"
#include "support/layout_checks.h"
#include "support/screen_shapes.h"
#include "support/temp_dir.h"

namespace {

using nlohmann::json;

using test_support::ScreenShape;

class ScreenShapesTest : public ::testing::TestWithParam<ScreenShape> {
 protected:
  // Plays the script on this test's screen shape.
  std::vector<json> Play(const std::vector<json>& script, const std::string& options) {
    const ScreenShape& s = GetParam();
    return test_support::PlayHeadless(dir, script,
                                      "--window " + std::to_string(s.width) + "x" +
                                          std::to_string(s.height) + " --safe-area " + s.safeArea +
                                          " " + options);
  }
  static json At(double t, const char* key, const json& value) { return {{"t", t}, {key, value}}; }
  static const json* Labelled(const std::vector<json>& trace, const std::string& label) {
    for (const json& line : trace)
      if (line.value("label", "") == label) return &line;
    return nullptr;
  }

  platform_test::TempDir dir;
};

TEST_P(ScreenShapesTest, HomeAndInGameButtonsFitTheScreenClearOfTheBanner) {
  // A new player: home (the banner is up after about 7 s), then the first level with its
  // tutorial, play, the shop.
  const std::vector<json> script = {
      At(9.0, "snapshot", "home"),        At(9.5, "press", "PlayButton"),
      At(14.0, "snapshot", "tutorial"),   At(14.5, "press", "CloseTutorialButton"),
      At(17.0, "snapshot", "playing"),    At(17.5, "press", "CanonButton"),
      At(19.0, "snapshot", "shop"),       At(19.5, "press", "CloseButton"),
      At(21.0, "snapshot", "shop closed")};
  const std::vector<json> trace = Play(script, "--seed 5 --quit-after 21.5");
  const ScreenShape& s = GetParam();
  const struct {
    const char* label;
    const char* view;
    std::vector<const char*> buttons;
  } expected[] = {
      {"home", "HOME_VIEW", {"PlayButton", "SettingButton", "ShareButton"}},
      {"tutorial", "INGAME_VIEW", {"CloseTutorialButton"}},
      {"playing", "INGAME_VIEW", {"CanonButton", "bombButton"}},
      {"shop", "INGAME_VIEW", {"CloseButton"}},
      {"shop closed", "INGAME_VIEW", {"CanonButton", "bombButton"}},
  };
  for (const auto& e : expected) {
    const json* line = Labelled(trace, e.label);
    ASSERT_NE(line, nullptr) << e.label;
    const std::string what = std::string(s.name) + " " + e.label;
    EXPECT_EQ((*line)["view"], e.view) << what;
    EXPECT_EQ((*line)["layout"]["screen"], json::array({s.width, s.height})) << what;
    for (const char* name : e.buttons)
      EXPECT_TRUE((*line)["layout"]["buttons"].contains(name)) << what << ": no " << name;
    layout_checks::ExpectButtonsFit(*line, what);
  }
  // The banner is up on every screen checked, so the checks above met it; the bomb
  // button, lowest on the right, sits above it, and so does the home screen's bottom row.
  for (const auto& e : expected)
    EXPECT_FALSE(Labelled(trace, e.label)->at("layout")["banner"].is_null())
        << s.name << " " << e.label << ": no banner to keep clear of";
  const json& home = Labelled(trace, "home")->at("layout");
  const json& playing = Labelled(trace, "playing")->at("layout");
  EXPECT_LE(layout_checks::BoxOf(home["buttons"]["ShareButton"]).bottom(),
            layout_checks::BoxOf(home["banner"]).y + 0.5)
      << s.name;
  const layout_checks::Box banner = layout_checks::BoxOf(playing["banner"]);
  const layout_checks::Box bomb = layout_checks::BoxOf(playing["buttons"]["bombButton"]);
  EXPECT_LE(bomb.bottom(), banner.y + 0.5) << s.name;
  EXPECT_NEAR(playing["covered"]["bottom"].get<double>(), s.height - banner.y, 0.5) << s.name;
}

TEST_P(ScreenShapesTest, RevivedAndEndScreenButtonsFitTheScreen) {
  // Level 25 without help is lost within the minute: the revive offer runs out and the end
  // screen follows.
  std::vector<json> script = {At(0, "setting", "ORVELLA_TUTORIAL"),
                              At(0, "setting", "ORVELLA_SAVED_LEVEL")};
  script[0]["int"] = 1;
  script[1]["int"] = 25;
  for (int i = 1; i <= 60; ++i) script.push_back(At(i, "snapshot", "s"));
  const std::vector<json> trace = Play(script, "--scene Ingame --quit-after 61");
  int revive = 0, end = 0;
  for (const json& line : trace) {
    const std::string what = std::string(GetParam().name) + " at " + line["t"].dump();
    if (line["view"] == "REVIVE_VIEW" && line["layout"]["buttons"].size() > 0) {
      ++revive;
      layout_checks::ExpectButtonsFit(line, what + " (revive)");
    }
    if (line["view"] == "ENDGAME_VIEW") {
      ++end;
      EXPECT_TRUE(line["layout"]["buttons"].contains("PlayButton")) << what;
      layout_checks::ExpectButtonsFit(line, what + " (end)");
    }
  }
  EXPECT_GT(revive, 0) << "the revive offer was never seen";
  EXPECT_GT(end, 0) << "the end screen was never reached";
}

INSTANTIATE_TEST_SUITE_P(Shapes, ScreenShapesTest, ::testing::ValuesIn(test_support::kScreenShapes),
                         test_support::ScreenShapeName);

}  // namespace
