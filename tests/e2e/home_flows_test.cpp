// The app from its home screen, through the game binary headless: presses by button name,
// the local clock set by the script, and the trace read back.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/temp_dir.h"

namespace {

using nlohmann::json;

class HomeFlowsTest : public ::testing::Test {
 protected:
  static json At(double t, json action) {
    action["t"] = t;
    return action;
  }
  static json Press(double t, const std::string& name) { return At(t, {{"press", name}}); }
  static json Snapshot(double t, const std::string& label) { return At(t, {{"snapshot", label}}); }

  // Runs the script from the app's own first scene; the run must end with status 0.
  std::vector<json> Play(const std::vector<json>& script, const std::string& options) {
    std::string text;
    for (const json& line : script) text += line.dump() + "\n";
    const std::string scriptFile = dir.Write("script.jsonl", text);
    const std::string traceFile = dir.File("trace.jsonl");
    std::filesystem::remove(traceFile);
    const std::string command = std::string(ORVELLA_BINARY) + " --headless --data-dir '" +
                                dir.File("data") + "' --script '" + scriptFile + "' --trace '" +
                                traceFile + "' " + options + " > /dev/null 2> /dev/null";
    const int raw = std::system(command.c_str());
    EXPECT_TRUE(WIFEXITED(raw) && WEXITSTATUS(raw) == 0) << command;
    std::vector<json> lines;
    std::istringstream in(platform_test::TempDir::Read(traceFile));
    for (std::string line; std::getline(in, line);) lines.push_back(json::parse(line));
    return lines;
  }
  static const json& Labelled(const std::vector<json>& trace, const std::string& label) {
    for (const json& line : trace)
      if (line.value("label", "") == label) return line;
    static const json none = json::object();
    ADD_FAILURE() << "no snapshot " << label;
    return none;
  }
  static int Errors(const std::vector<json>& trace) {
    int n = 0;
    for (const json& line : trace) n += line.contains("error") ? 1 : 0;
    return n;
  }

  platform_test::TempDir dir;
};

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
  const std::vector<json> trace = Play(script, "--quit-after 7.5");
  const json& home = Labelled(trace, "home");
  EXPECT_EQ(home.value("scene", ""), "Home");
  EXPECT_EQ(home.value("view", ""), "HOME_VIEW");
  EXPECT_EQ(home["coins"]["total"], 150);

  const json& first = Labelled(trace, "first");
  EXPECT_EQ(first.value("view", ""), "DAILY_REWARD_VIEW");
  EXPECT_EQ(first["coins"]["total"], 200) << "day 1 pays 50";
  EXPECT_EQ(first["settings"][kIndex], 1);
  EXPECT_EQ(Errors(trace), 1) << "the second press the same day is refused";
  EXPECT_EQ(Labelled(trace, "next day")["coins"]["total"], 200);

  const json& second = Labelled(trace, "second");
  EXPECT_EQ(second["coins"]["total"], 275) << "day 2 pays 75";
  EXPECT_EQ(second["settings"][kIndex], 2);
  EXPECT_EQ(Labelled(trace, "back home").value("view", ""), "HOME_VIEW");
}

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
  EXPECT_EQ(home["settings"].value("ORVELLA_CURRENT_CHARACTER_INDEX", -1), 1);
  EXPECT_EQ(Errors(trace), 0);
}

}  // namespace
