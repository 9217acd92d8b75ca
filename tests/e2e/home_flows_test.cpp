// The app from its home screen, through the game binary headless: presses by button name,
// the local clock set by the script, and the trace read back.
#include <gtest/gtest.h>

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "support/headless_play.h"
#include "support/temp_dir.h"

namespace {

using nlohmann::json;

// Drives the headless game with timed JSON steps and checks the trace that comes back. Each test
// lists its steps (settings, clock changes, presses, swipes, snapshots), Play runs them against an
// emptied data folder, and Labelled picks snapshots out of the trace by label for the
// expectations. Errors counts the trace lines that report an error, and EndScreenAfter finds when
// a level finished, so that later steps can be timed from it. Saved data does not carry over
// between runs, so each script has to set up the state it relies on.
class HomeFlowsTest : public ::testing::Test {
 protected:
  // Takes the action by value, so the time goes into a copy: Press(1, "RewardButton") gives
  // {"press": "RewardButton", "t": 1}.
  static json At(double t, json action) {
    action["t"] = t;
    return action;
  }
  static json Press(double t, const std::string& name) { return At(t, {{"press", name}}); }
  static json Snapshot(double t, const std::string& label) { return At(t, {{"snapshot", label}}); }

  // Runs the script from the app's own first scene; the run must end with status 0.
  std::vector<json> Play(const std::vector<json>& script, const std::string& options) {
    // Needed because a test may call Play several times in one TempDir; saved coins and levels
    // would otherwise leak from a probe into the next run. A folder that does not exist yet is not
    // an error here.
    std::filesystem::remove_all(dir.File("data"));  // every run is a fresh install
    return test_support::PlayHeadless(dir, script, options);
  }
  // The result refers into `trace`, so the trace must outlive it. If a label occurs twice, the
  // first line in trace order wins.
  static const json& Labelled(const std::vector<json>& trace, const std::string& label) {
    for (const json& line : trace)
      if (line.value("label", "") == label) return line;
    // ADD_FAILURE marks the test failed but does not leave it, so a reference must still be
    // returned; the static object outlives the call.
    static const json none = json::object();
    ADD_FAILURE() << "no snapshot " << label;
    return none;
  }
  // The host time of the first snapshot at or after `from` that shows the end screen.
  static std::optional<double> EndScreenAfter(const std::vector<json>& trace, double from) {
    // The answer is only as fine as the snapshots: with one each second, it can lie up to a second
    // after the screen really came up.
    for (const json& line : trace)
      if (line.value("t", 0.0) >= from && line.value("view", "") == "ENDGAME_VIEW")
        return line["t"].get<double>();
    return std::nullopt;
  }
  static int Errors(const std::vector<json>& trace) {
    int n = 0;
    for (const json& line : trace) n += line.contains("error") ? 1 : 0;
    return n;
  }

  platform_test::TempDir dir;
};

// The coins go 150, 200, 275 as the two claims pay 50 and 75. The second clock setting lies 24
// hours and one second after the first.
TEST_F(HomeFlowsTest, TwoDailyRewardsClaimedADayApart) {
  const char* kIndex = "ORVELLA_SAVED_DAILY_REWARD_CONFIGURATION_INDEX";
  const std::vector<json> script = {
      At(0, {{"clock", "2026-03-01T10:00:00"}}),
      Snapshot(0.5, "home"),
      Press(1, "RewardButton"),
      Press(2, "claimButton"),
      Snapshot(3, "first"),
      Press(3.5, "claimButton"),  // locked until tomorrow: an error line, nothing paid
      At(4, {{"clock", "2026-03-02T10:00:01"}}),
      Snapshot(4.5, "next day"),
      Press(5, "claimButton"),
      Snapshot(6, "second"),
      Press(6.5, "CloseButton"),
      Snapshot(7, "back home"),
  };
  // Quits half a second after the last snapshot, so that one still gets into the trace.
  const std::vector<json> trace = Play(script, "--quit-after 7.5");
  const json& home = Labelled(trace, "home");
  EXPECT_EQ(home.value("scene", ""), "Home");
  EXPECT_EQ(home.value("view", ""), "HOME_VIEW");
  EXPECT_EQ(home["coins"]["total"], 150);

  const json& first = Labelled(trace, "first");
  EXPECT_EQ(first.value("view", ""), "DAILY_REWARD_VIEW");
  EXPECT_EQ(first["coins"]["total"], 200) << "day 1 pays 50";
  EXPECT_EQ(first["settings"][kIndex], 1);
  // The count covers the whole run, so it also shows that the presses on the other screens went
  // through.
  EXPECT_EQ(Errors(trace), 1) << "the second press the same day is refused";
  // Still 200: neither the refused press nor the clock change pays anything by itself.
  EXPECT_EQ(Labelled(trace, "next day")["coins"]["total"], 200);

  const json& second = Labelled(trace, "second");
  EXPECT_EQ(second["coins"]["total"], 275) << "day 2 pays 75";
  EXPECT_EQ(second["settings"][kIndex], 2);
  EXPECT_EQ(Labelled(trace, "back home").value("view", ""), "HOME_VIEW");
}

// Starts from 1000 coins so the purchase is affordable. The presses that change scene are given
// two seconds before the next snapshot, to let the new scene come up.
TEST_F(HomeFlowsTest, HomeToCharactersBuySelectAndBackHome) {
  const std::vector<json> script = {
      At(0, {{"setting", "ORVELLA_TOTAL_COINS"}, {"int", 1000}}),
      Press(1, "CharacterButton"),
      Snapshot(3, "characters"),
      // A swipe to the left brings the next character to the centre.
      At(3.5, {{"swipe", {{"from", {400, 480}}, {"to", {250, 480}}, {"seconds", 0.2}}}}),
      Snapshot(4.5, "swiped"),
      Press(5, "unlockButton"),
      Snapshot(5.5, "bought"),
      Press(6, "selectButton"),
      Snapshot(8, "home again"),
  };
  const std::vector<json> trace = Play(script, "--quit-after 8.5");
  const json& characters = Labelled(trace, "characters");
  EXPECT_EQ(characters.value("scene", ""), "Character");
  EXPECT_EQ(characters.value("view", ""), "CHARACTER_VIEW");
  const json& bought = Labelled(trace, "bought");
  EXPECT_EQ(bought["settings"].value("Bruno", 0), 1);
  EXPECT_EQ(bought["coins"]["total"], 600) << "the 400 character";
  const json& home = Labelled(trace, "home again");
  EXPECT_EQ(home.value("scene", ""), "Home");
  EXPECT_EQ(home.value("view", ""), "HOME_VIEW");
  // The default of -1 keeps a missing key apart from a stored index 0.
  EXPECT_EQ(home["settings"].value("ORVELLA_CURRENT_CHARACTER_INDEX", -1), 1);
  EXPECT_EQ(Errors(trace), 0);
}

TEST_F(HomeFlowsTest, PlayTwoLevelsThenBuyAndSelectACharacterInOneRun) {
  // The bot plays the levels; the script does what a player does on the screens. Two
  // probes find when each level's end screen comes up, then the whole run is played.
  std::vector<json> script = {
      At(0, {{"setting", "ORVELLA_TUTORIAL"}, {"int", 1}}),
      At(0, {{"setting", "ORVELLA_TOTAL_COINS"}, {"int", 1000}}),
      Snapshot(0.5, "home"),
      Press(1, "PlayButton"),
      Snapshot(4, "level 1"),
  };
  // The fixed seed lets a level play out the same way in each run; without it, an end time found
  // by a probe would not hold in the final run. The quit time is appended to the trailing option.
  const std::string options = "--seed 3 --autoplay --quit-after ";
  // Replays the script so far from time 0, with a snapshot each second after `from`. For probe(4)
  // these fall at 5 to 244 and the run quits at 245.
  auto probe = [&](double from) {
    // A copy, so the 240 probe snapshots stay out of the real script.
    std::vector<json> probing = script;
    for (int i = 1; i <= 240; ++i) probing.push_back(Snapshot(from + i, "probe"));
    // Searching from `from` matters in the second probe: its script already holds the "first end"
    // snapshot, which would otherwise be found again.
    return EndScreenAfter(Play(probing, options + std::to_string(from + 241)), from);
  };
  const std::optional<double> firstEnd = probe(4);
  // Stops the test here, since the time of every later step is worked out from this value.
  ASSERT_TRUE(firstEnd) << "level 1 did not end within four minutes";
  const double t1 = *firstEnd;
  script.push_back(Snapshot(t1 + 1, "first end"));
  script.push_back(Press(t1 + 1.5, "ClaimButton"));
  script.push_back(Press(t1 + 2.5, "PlayButton"));  // next level
  script.push_back(Snapshot(t1 + 6, "level 2"));
  // The steps that claim and start level 2 are already in the script, so this probe plays through
  // level 1 again to reach it.
  const std::optional<double> secondEnd = probe(t1 + 6);
  ASSERT_TRUE(secondEnd) << "level 2 did not end within four minutes";
  const double t2 = *secondEnd;
  script.push_back(Snapshot(t2 + 1, "second end"));
  script.push_back(Press(t2 + 1.5, "ClaimButton"));
  script.push_back(Press(t2 + 2.5, "HomeButton"));
  script.push_back(Snapshot(t2 + 6, "back home"));
  script.push_back(Press(t2 + 6.5, "CharacterButton"));
  script.push_back(Snapshot(t2 + 8.5, "characters"));
  script.push_back(
      At(t2 + 9, {{"swipe", {{"from", {400, 480}}, {"to", {250, 480}}, {"seconds", 0.2}}}}));
  script.push_back(Press(t2 + 10.5, "unlockButton"));
  script.push_back(Snapshot(t2 + 11, "bought"));
  script.push_back(Press(t2 + 11.5, "selectButton"));
  script.push_back(Snapshot(t2 + 14, "home at the end"));
  const std::vector<json> trace = Play(script, options + std::to_string(t2 + 14.5));

  const json& home = Labelled(trace, "home");
  EXPECT_EQ(home.value("view", ""), "HOME_VIEW");
  EXPECT_EQ(home["settings"].value("ORVELLA_SAVED_LEVEL", 0), 1) << "written by the home scene";
  const json& level1 = Labelled(trace, "level 1");
  EXPECT_EQ(level1.value("scene", ""), "Ingame");
  EXPECT_EQ(level1["session"]["level"], 1);

  const json& first = Labelled(trace, "first end");
  // The end screen alone does not tell a win from a loss, so the state is checked before anything
  // that depends on winning.
  ASSERT_EQ(first["session"]["state"], "Ingame_CompleteLevel") << "the bot lost level 1";
  // Read from the trace because the bot's takings are not fixed by the test; the later totals are
  // built from it.
  const int collected1 = first["coins"]["collected"].get<int>();
  // This snapshot comes half a second before the claim press, so the next level is saved by the
  // win and not by claiming.
  EXPECT_EQ(first["settings"].value("ORVELLA_SAVED_LEVEL", 0), 2);
  const json& level2 = Labelled(trace, "level 2");
  EXPECT_EQ(level2.value("scene", ""), "Ingame");
  EXPECT_EQ(level2.value("view", ""), "INGAME_VIEW");
  EXPECT_EQ(level2["session"]["level"], 2);
  EXPECT_EQ(level2["coins"]["total"], 1000 + collected1) << "level 1's coins banked once";

  const json& second = Labelled(trace, "second end");
  ASSERT_EQ(second["session"]["state"], "Ingame_CompleteLevel") << "the bot lost level 2";
  EXPECT_EQ(second["session"]["level"], 2);
  const int collected2 = second["coins"]["collected"].get<int>();
  const json& back = Labelled(trace, "back home");
  EXPECT_EQ(back.value("scene", ""), "Home");
  EXPECT_EQ(back.value("view", ""), "HOME_VIEW");
  EXPECT_EQ(back["coins"]["total"], 1000 + collected1 + collected2);

  EXPECT_EQ(Labelled(trace, "characters").value("view", ""), "CHARACTER_VIEW");
  const json& bought = Labelled(trace, "bought");
  EXPECT_EQ(bought["settings"].value("Bruno", 0), 1);

  const json& end = Labelled(trace, "home at the end");
  EXPECT_EQ(end.value("scene", ""), "Home");
  EXPECT_EQ(end.value("view", ""), "HOME_VIEW");
  // With 30 and 45 collected, for example, this is 1000 + 30 + 45 - 400 = 675.
  const int expected = 1000 + collected1 + collected2 - 400;
  EXPECT_EQ(end["coins"]["total"], expected);
  EXPECT_EQ(end["settings"].value("ORVELLA_TOTAL_COINS", -1), expected) << "stored";
  EXPECT_EQ(end["settings"].value("ORVELLA_SAVED_LEVEL", 0), 3);
  EXPECT_EQ(end["settings"].value("ORVELLA_CURRENT_CHARACTER_INDEX", -1), 1);
  EXPECT_EQ(Errors(trace), 0);
}

TEST_F(HomeFlowsTest, AShareSendsTheStoreLinkOfTheCommandLine) {
  const std::vector<json> script = {Press(1, "ShareButton"), Snapshot(3, "shared")};
  const std::vector<json> trace =
      Play(script, "--store-link 'https://orvella.test/get?from=share' --quit-after 3.5");
  const json& shared = Labelled(trace, "shared");
  // Reading "text" from a share that is not an object would throw, so the test stops here and
  // prints what it got.
  ASSERT_TRUE(shared["share"].is_object()) << shared["share"];
  const std::string text = shared["share"]["text"].get<std::string>();
  // The leading space checks that the link stands apart from the message before it.
  const std::string link = " https://orvella.test/get?from=share";
  // Guards the subtraction below: with a shorter text the unsigned result would wrap and substr
  // would throw.
  ASSERT_GE(text.size(), link.size());
  EXPECT_EQ(text.substr(text.size() - link.size()), link) << text;
}

}  // namespace
