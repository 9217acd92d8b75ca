// A newcomer's first level, played through the game binary headless on a fresh data
// folder as a new player plays it: wait for the tutorial card, press its button, drag the
// leftmost letter onto its twin once, as the card's hand shows, and then only watch.
#include <gtest/gtest.h>

#include <sys/wait.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <vector>

#include "support/temp_dir.h"

namespace {

using nlohmann::json;

constexpr double kCardSeen = 2.0;    // the card has been up this long
constexpr double kPressPlay = 2.5;   // its button
constexpr double kDragAt = 4.0;      // the one drag, over half a second
constexpr double kWatchUntil = 200;  // level 1 ends well within this

class FirstLevelTest : public ::testing::Test {
 protected:
  // Runs the game on `script` with its own data folder `name` (fresh on the first run) and
  // returns the trace's lines; the run must end with status 0.
  std::vector<json> Play(const std::string& name, const std::vector<json>& script, int seed,
                         double quitAfter) {
    std::string text;
    for (const json& line : script) text += line.dump() + "\n";
    const std::string scriptFile = dir.Write(name + "/script.jsonl", text);
    const std::string traceFile = dir.File(name + "/trace.jsonl");
    std::filesystem::remove(traceFile);
    const std::string command = std::string(ORVELLA_BINARY) + " --headless --data-dir '" +
                                dir.File(name + "/data") + "' --scene Ingame --seed " +
                                std::to_string(seed) + " --script '" + scriptFile + "' --trace '" +
                                traceFile + "' --quit-after " + std::to_string(quitAfter) +
                                " > /dev/null 2> /dev/null";
    const int raw = std::system(command.c_str());
    EXPECT_TRUE(WIFEXITED(raw) && WEXITSTATUS(raw) == 0) << command;
    std::vector<json> lines;
    std::istringstream in(platform_test::TempDir::Read(traceFile));
    for (std::string line; std::getline(in, line);) lines.push_back(json::parse(line));
    return lines;
  }

  // What the home screen stores before a first play; the card then holds the level.
  static std::vector<json> FirstStart() {
    return {{{"t", 0}, {"setting", "ORVELLA_SAVED_LEVEL"}, {"int", 1}},
            {{"t", kCardSeen}, {"snapshot", "card"}}};
  }

  // The newcomer's whole run on `seed`: a first look at the board decides which letter is
  // the leftmost and which is its twin (the nearest equal one); the same seed then plays
  // the same board again with the drag.
  std::vector<json> Newcomer(int seed) {
    const std::string name = "seed" + std::to_string(seed);
    const std::vector<json> look = Play(name + "/look", FirstStart(), seed, kCardSeen + 0.1);
    if (look.size() != 1) {
      ADD_FAILURE() << "seed " << seed << ": no look at the board";
      return {};
    }
    std::vector<json> letters;
    for (const json& l : look[0]["letters"])
      if (l["active"] == true) letters.push_back(l);
    const auto x = [](const json& l) { return l["x"].get<double>(); };
    const auto leftmost = std::min_element(
        letters.begin(), letters.end(), [&](const json& a, const json& b) { return x(a) < x(b); });
    const json* twin = nullptr;
    for (const json& l : letters)
      if (&l != &*leftmost && l["type"] == (*leftmost)["type"] &&
          (twin == nullptr || std::abs(x(l) - x(*leftmost)) < std::abs(x(*twin) - x(*leftmost))))
        twin = &l;
    if (twin == nullptr) {
      ADD_FAILURE() << "seed " << seed << ": no twin for the leftmost letter";
      return {};
    }
    const double fromX = x(*leftmost), toX = x(*twin), z = (*leftmost)["z"].get<double>();

    std::vector<json> script = FirstStart();
    script.push_back({{"t", kPressPlay}, {"press", "CloseTutorialButton"}});
    script.push_back({{"t", kPressPlay + 0.5}, {"snapshot", "playing"}});
    script.push_back({{"t", kDragAt}, {"pointer", "down"}, {"world", {fromX, z}}});
    for (int i = 1; i <= 10; ++i)
      script.push_back({{"t", kDragAt + 0.05 * i},
                        {"pointer", "move"},
                        {"world", {fromX + (toX - fromX) * i / 10.0, z}}});
    script.push_back({{"t", kDragAt + 0.6}, {"pointer", "up"}, {"world", {toX, z}}});
    script.push_back({{"t", kDragAt + 1.5}, {"snapshot", "merged"}});
    for (double t = 10; t < kWatchUntil; t += 5)
      script.push_back({{"t", t}, {"snapshot", "watching"}});
    return Play(name + "/play", script, seed, kWatchUntil);
  }

  static const json* Labelled(const std::vector<json>& trace, const std::string& label) {
    for (const json& line : trace)
      if (line.value("label", "") == label) return &line;
    return nullptr;
  }
  static bool Won(const std::vector<json>& trace) {
    for (const json& line : trace)
      for (const json& e : line["events"])
        if (e == "Ingame_CompleteLevel") return true;
    return false;
  }

  platform_test::TempDir dir;
};

TEST_F(FirstLevelTest, ANewcomerWhoFollowsTheCardWinsLevelOneNineteenTimesInTwenty) {
  int wins = 0;
  std::string lost;
  for (int seed = 1; seed <= 20; ++seed) {
    const std::vector<json> trace = Newcomer(seed);
    ASSERT_FALSE(trace.empty()) << "seed " << seed;
    const json* merged = Labelled(trace, "merged");
    ASSERT_NE(merged, nullptr) << "seed " << seed;
    // The one drag made one merge: one letter fewer on the board, and a B among them.
    int active = 0;
    bool hasB = false;
    for (const json& l : (*merged)["letters"]) {
      active += l["active"] == true;
      hasB = hasB || l["type"] == "B";
    }
    EXPECT_TRUE(hasB) << "seed " << seed << ": " << (*merged)["letters"];
    EXPECT_GE(active, 2) << "seed " << seed;
    if (Won(trace)) {
      ++wins;
    } else {
      lost += " " + std::to_string(seed);
    }
  }
  RecordProperty("wins", wins);
  EXPECT_GE(wins, 19) << "lost on seeds" << lost;
}

TEST_F(FirstLevelTest, TheHandShowsOnAFirstStartAndGoesAfterTheFirstMerge) {
  const std::vector<json> trace = Newcomer(1);
  const json *card = Labelled(trace, "card"), *playing = Labelled(trace, "playing"),
             *merged = Labelled(trace, "merged");
  ASSERT_TRUE(card && playing && merged);
  EXPECT_EQ((*card)["session"]["state"], "Ingame_GameOver") << "the card holds the level";
  EXPECT_TRUE((*card)["buttons"].contains("CloseTutorialButton"));
  EXPECT_EQ((*card)["tutorialHand"], true) << "beside the card";
  EXPECT_EQ((*playing)["session"]["state"], "Ingame_Playing");
  EXPECT_EQ((*playing)["tutorialHand"], true) << "until the first merge";
  EXPECT_EQ((*merged)["tutorialHand"], false);
  for (const json& line : trace) {
    if (line["t"].get<double>() > (*merged)["t"].get<double>()) {
      EXPECT_EQ(line["tutorialHand"], false) << "at " << line["t"];
    }
  }

  // The next start is level 2, which never shows the hand.
  const std::vector<json> next = Play("seed1/play", {{{"t", 1}, {"snapshot", "next"}}}, 1, 1.1);
  ASSERT_EQ(next.size(), 1u);
  EXPECT_EQ(next[0]["session"]["level"], 2);
  EXPECT_EQ(next[0]["tutorialHand"], false);
}

}  // namespace
