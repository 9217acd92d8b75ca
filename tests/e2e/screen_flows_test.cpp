// The screens driven as a player drives them, through the game binary headless: presses by
// button name, what each screen shows in the trace, and where the coins of a level end up.
#include <gtest/gtest.h>

#include <filesystem>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <vector>

#include "support/headless_play.h"
#include "support/temp_dir.h"

namespace {

using nlohmann::json;

class ScreenFlowsTest : public ::testing::Test {
 protected:
  static std::vector<json> Player(int level, int coins) {
    return {{{"t", 0}, {"setting", "ORVELLA_TUTORIAL"}, {"int", 1}},
            {{"t", 0}, {"setting", "ORVELLA_SAVED_LEVEL"}, {"int", level}},
            {{"t", 0}, {"setting", "ORVELLA_TOTAL_COINS"}, {"int", coins}}};
  }
  static json Snapshot(double t, const std::string& label) {
    return {{"t", t}, {"snapshot", label}};
  }
  static json Press(double t, const std::string& name) { return {{"t", t}, {"press", name}}; }

  // Runs the script and returns the trace's lines; the run must end with status 0.
  std::vector<json> Play(const std::vector<json>& script, const std::string& options) {
    return test_support::PlayHeadless(dir, script, "--scene Ingame " + options);
  }
  static const json* Labelled(const std::vector<json>& trace, const std::string& label) {
    for (const json& line : trace)
      if (line.value("label", "") == label) return &line;
    return nullptr;
  }
  // The host time of the first snapshot that shows the end screen.
  static std::optional<double> EndScreenAt(const std::vector<json>& trace) {
    for (const json& line : trace)
      if (line.contains("view") && line["view"] == "ENDGAME_VIEW") return line["t"].get<double>();
    return std::nullopt;
  }

  platform_test::TempDir dir;
};

TEST_F(ScreenFlowsTest, WinClaimAndGoOnToTheNextLevel) {
  // First find when the bot's win brings the end screen up, then play it again and press.
  std::vector<json> probe = Player(1, 150);
  for (int i = 1; i <= 180; ++i) probe.push_back(Snapshot(i, "s"));
  const std::optional<double> end =
      EndScreenAt(Play(probe, "--seed 3 --autoplay --quit-after 181"));
  ASSERT_TRUE(end) << "level 1 is not won within three minutes";

  const double t = *end + 2.0;
  std::vector<json> script = Player(1, 150);
  script.push_back(Snapshot(t - 0.5, "end"));
  script.push_back(Press(t, "ClaimButton"));
  script.push_back(Snapshot(t + 1.0, "claimed"));
  script.push_back(Press(t + 1.5, "ClaimButton"));  // the block is gone: an error line
  script.push_back(Press(t + 2.0, "PlayButton"));
  script.push_back(Snapshot(t + 5.0, "next level"));
  const std::vector<json> trace =
      Play(script, "--seed 3 --autoplay --quit-after " + std::to_string(t + 5.5));
  const json* atEnd = Labelled(trace, "end");
  const json* claimed = Labelled(trace, "claimed");
  const json* next = Labelled(trace, "next level");
  ASSERT_TRUE(atEnd && claimed && next);

  EXPECT_EQ((*atEnd)["session"]["state"], "Ingame_CompleteLevel");
  EXPECT_EQ((*atEnd)["texts"]["currentLevelText"], "Level: 2");
  EXPECT_EQ((*atEnd)["texts"]["levelCompletedTextTrans"], "LEVEL\nCOMPLETE!");
  EXPECT_FALSE((*atEnd)["texts"].contains("levelFailedTextTrans"));
  const int collected = (*atEnd)["coins"]["collected"].get<int>();
  ASSERT_GT(collected, 0);
  EXPECT_EQ((*atEnd)["texts"]["collectedCoinsText"], std::to_string(collected));
  EXPECT_EQ((*atEnd)["buttons"]["ClaimButton"], true);

  EXPECT_EQ((*claimed)["coins"]["total"], 150 + collected);
  EXPECT_EQ((*claimed)["settings"]["ORVELLA_TOTAL_COINS"], 150 + collected);
  EXPECT_FALSE((*claimed)["buttons"].contains("ClaimButton"));
  int errors = 0;
  for (const json& line : trace) errors += line.contains("error") ? 1 : 0;
  EXPECT_EQ(errors, 1) << "the second claim finds no button";

  EXPECT_EQ((*next)["scene"], "Ingame");
  EXPECT_EQ((*next)["view"], "INGAME_VIEW");
  EXPECT_EQ((*next)["session"]["level"], 2);
  EXPECT_EQ((*next)["texts"]["levelText"], "Level: 2");
  EXPECT_EQ((*next)["coins"]["total"], 150 + collected) << "banked once";
}

TEST_F(ScreenFlowsTest, LoseWithNoVideoAndReplay) {
  // Level 25 without help: the first targets reach the line. The local ad network has a
  // video loaded by then, so the revive is offered; untouched, its countdown runs out and
  // the end screen follows.
  std::vector<json> probe = Player(25, 150);
  for (int i = 1; i <= 60; ++i) probe.push_back(Snapshot(i, "s"));
  const std::vector<json> first = Play(probe, "--quit-after 61");
  const std::optional<double> end = EndScreenAt(first);
  ASSERT_TRUE(end);
  for (const json& line : first)
    if (line["view"] == "REVIVE_VIEW") {
      EXPECT_EQ(line["ads"]["rewardedReady"], true);
    }

  const double t = *end + 1.0;
  std::vector<json> script = Player(25, 150);
  script.push_back(Snapshot(t, "end"));
  script.push_back(Press(t + 0.5, "PlayButton"));
  script.push_back(Snapshot(t + 4.0, "replay"));
  const std::vector<json> trace = Play(script, "--quit-after " + std::to_string(t + 4.5));
  const json* atEnd = Labelled(trace, "end");
  const json* replay = Labelled(trace, "replay");
  ASSERT_TRUE(atEnd && replay);
  EXPECT_EQ((*atEnd)["session"]["state"], "Ingame_GameOver");
  EXPECT_EQ((*atEnd)["texts"]["levelFailedTextTrans"], "LEVEL\nFAILED");
  EXPECT_EQ((*atEnd)["texts"]["currentLevelText"], "Level: 25");
  EXPECT_TRUE((*atEnd)["buttons"].contains("PlayButton"));
  EXPECT_EQ((*replay)["session"]["level"], 25);
  EXPECT_EQ((*replay)["session"]["state"], "Ingame_Playing");
}

TEST_F(ScreenFlowsTest, LoseReviveByVideoAndLoseAgainToTheEndScreen) {
  // Level 25 without help is lost in its first waves, with a video loaded by then. Find
  // when the revive offer comes up, then play it again and take the offer.
  std::vector<json> probe = Player(25, 150);
  for (int i = 1; i <= 60; ++i) probe.push_back(Snapshot(i, "s"));
  std::optional<double> offer;
  for (const json& line : Play(probe, "--quit-after 61"))
    if (!offer && line["view"] == "REVIVE_VIEW") offer = line["t"].get<double>();
  ASSERT_TRUE(offer) << "no revive offer within a minute";

  const double t = *offer + 0.5;
  std::vector<json> script = Player(25, 150);
  script.push_back({{"t", 0}, {"ad", "completed"}});
  script.push_back(Snapshot(t - 0.25, "offer"));
  script.push_back(Press(t, "ReviveButton"));
  script.push_back(Snapshot(t + 0.1, "pressed"));
  script.push_back(Snapshot(t + 2.0, "video"));
  script.push_back(Snapshot(t + 4.0, "video later"));
  for (int i = 8; i <= 120; ++i) script.push_back(Snapshot(t + i, "after"));
  const std::vector<json> trace = Play(script, "--quit-after " + std::to_string(t + 121));
  const json* atOffer = Labelled(trace, "offer");
  const json* pressed = Labelled(trace, "pressed");
  const json* video = Labelled(trace, "video");
  const json* later = Labelled(trace, "video later");
  ASSERT_TRUE(atOffer && pressed && video && later);

  EXPECT_EQ((*atOffer)["session"]["state"], "Ingame_Revive");
  EXPECT_EQ((*atOffer)["ads"]["rewardedReady"], true);
  EXPECT_TRUE((*atOffer)["texts"].contains("countDownText")) << (*atOffer)["texts"];
  EXPECT_EQ((*atOffer)["buttons"]["ReviveButton"], true);
  int exploded = 0;
  for (const json& letter : (*atOffer)["letters"]) exploded += letter["active"] ? 0 : 1;
  EXPECT_GT(exploded, 0) << "the letters blew up at the line";
  EXPECT_EQ((*pressed)["buttons"]["ReviveButton"], false) << "one press only";

  // The video covers the game, whose time stands still: the offer waits behind it.
  EXPECT_EQ((*video)["ads"]["showing"], "rewarded") << (*video)["ads"];
  EXPECT_EQ((*video)["session"]["state"], "Ingame_Revive");
  EXPECT_EQ((*later)["ads"]["showing"], "rewarded");
  EXPECT_EQ((*later)["texts"]["countDownText"], (*video)["texts"]["countDownText"]);
  EXPECT_EQ((*video)["music"]["state"], "paused");

  // After the video (6 s) play is back with every letter, and the offer is used up.
  const json* back = nullptr;
  const json* end = nullptr;
  for (const json& line : trace) {
    if (line.value("label", "") != "after") continue;
    if (!back && line["session"]["state"] == "Ingame_Playing") back = &line;
    if (!end && line["view"] == "ENDGAME_VIEW") end = &line;
  }
  ASSERT_TRUE(back) << "play did not resume after the video";
  EXPECT_EQ((*back)["view"], "INGAME_VIEW");
  EXPECT_TRUE((*back)["ads"]["showing"].is_null());
  EXPECT_EQ((*back)["session"]["isRevived"], true);
  EXPECT_EQ((*back)["texts"]["levelText"], "Level: 25");
  EXPECT_EQ((*back)["music"]["state"], "playing") << "the music of play comes back";
  ASSERT_EQ((*back)["letters"].size(), (*atOffer)["letters"].size());
  for (const json& letter : (*back)["letters"]) EXPECT_EQ(letter["active"], true) << letter;

  // Untouched, the level is lost again, now without an offer: straight to the end screen.
  ASSERT_TRUE(end) << "the second loss brought no end screen";
  EXPECT_GT((*end)["t"].get<double>(), (*back)["t"].get<double>());
  EXPECT_EQ((*end)["session"]["state"], "Ingame_GameOver");
  EXPECT_EQ((*end)["texts"]["levelFailedTextTrans"], "LEVEL\nFAILED");
  EXPECT_TRUE((*end)["buttons"].contains("PlayButton"));
  for (const json& line : trace) EXPECT_FALSE(line.contains("error")) << line;
  int offers = 0;
  std::string previous;
  for (const json& line : trace) {
    const std::string view = line["view"].is_string() ? line["view"].get<std::string>() : "";
    offers += view == "REVIVE_VIEW" && previous != view ? 1 : 0;
    previous = view;
  }
  EXPECT_EQ(offers, 1) << "a revived level is not offered a second revive";
}

TEST_F(ScreenFlowsTest, BuyACannonFromTheShop) {
  std::vector<json> script = Player(1, 500);
  script.push_back(Press(2.0, "CanonButton"));
  script.push_back(Snapshot(2.6, "shop open"));
  script.push_back(Press(3.0, "purchaseButton"));
  script.push_back(Snapshot(3.6, "bought"));
  script.push_back(Press(4.0, "bogusButton"));
  const std::vector<json> trace = Play(script, "--quit-after 4.5");
  const json* open = Labelled(trace, "shop open");
  const json* bought = Labelled(trace, "bought");
  ASSERT_TRUE(open && bought);
  EXPECT_EQ((*open)["session"]["isPause"], true);
  EXPECT_EQ((*open)["buttons"]["purchaseButton"], true);
  EXPECT_EQ((*open)["texts"]["priceText"], "100");
  EXPECT_EQ((*bought)["session"]["isPause"], false);
  ASSERT_EQ((*bought)["cannons"].size(), 1u);
  EXPECT_EQ((*bought)["cannons"][0]["type"], "CANON_0");
  EXPECT_EQ((*bought)["coins"]["total"], 400);
  EXPECT_EQ(trace.back()["error"], "script line 8: no active button \"bogusButton\"");
}

}  // namespace
