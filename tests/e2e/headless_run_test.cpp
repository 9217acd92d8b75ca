// The game binary run headless as a tester runs it: a script in, a trace out, a fresh data
// folder each time. Whole levels take a fraction of a second of real time.
#include <gtest/gtest.h>

#include <sys/wait.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <vector>

#include "support/temp_dir.h"

namespace {

using nlohmann::json;

// What one run of the binary left behind. LineWith and Last hand out pointers and references into
// trace, so they hold only while the GameRun lives, and Last needs at least one line.
struct GameRun {
  int status = -1;
  std::string errors;       // standard error
  std::string traceBytes;   // the trace file as written
  std::vector<json> trace;  // its lines

  // The states announced over the whole run, in order.
  std::vector<std::string> Events() const {
    std::vector<std::string> events;
    // The lines are const, and const operator[] of nlohmann::json must not be given a missing key,
    // so each line has to carry "events", even if empty.
    for (const json& line : trace)
      for (const json& e : line["events"]) events.push_back(e.get<std::string>());
    return events;
  }
  // The first line that reports `event`, or null.
  const json* LineWith(const std::string& event) const {
    for (const json& line : trace)
      for (const json& e : line["events"])
        if (e == event) return &line;
    return nullptr;
  }
  const json& Last() const { return trace.back(); }
};

class HeadlessRunTest : public ::testing::Test {
 protected:
  // What a first start after the home screen has stored: the tutorial seen, level 1.
  static std::vector<json> FreshPlayer(int level = 1) {
    // With ORVELLA_TUTORIAL at 1 play starts without a press on the tutorial's button. These lines
    // go to the front of a script, so the settings are stored before the first snapshot is taken.
    return {{{"t", 0}, {"setting", "ORVELLA_TUTORIAL"}, {"int", 1}},
            {{"t", 0}, {"setting", "ORVELLA_SAVED_LEVEL"}, {"int", level}}};
  }
  // A snapshot every `every` seconds from 0 to `until`.
  static void Snapshots(std::vector<json>& script, double every, double until) {
    // Multiplying the index avoids the drift of a running sum, and 1e-9 keeps the last step
    // despite rounding. Both ends count: 0.25 up to 60 gives 60 / 0.25 + 1 = 241 snapshots.
    for (int i = 0; i * every <= until + 1e-9; ++i)
      script.push_back({{"t", i * every}, {"snapshot", "s" + std::to_string(i)}});
  }

  // Runs the game on `script` (one JSON object a line) with the options given and reads
  // back its trace. The data folder is the same for every run of one test.
  GameRun Play(const std::vector<json>& script, const std::string& options,
               const std::string& scriptText = "") {
    // The raw text comes first, so the line numbers in the game's messages count from its first
    // line.
    std::string text = scriptText;
    for (const json& line : script) text += line.dump() + "\n";
    const std::string scriptFile = dir.Write("script.jsonl", text);
    const std::string traceFile = dir.File("trace.jsonl");
    // An old trace must go first, or a run that stops before writing would be judged by the lines
    // of the run before it.
    std::filesystem::remove(traceFile);
    // Paths stand in single quotes for the shell, while options goes in as it is, so a caller has
    // to quote its own paths. Standard error goes to a file to be read back below.
    const std::string command = std::string(ORVELLA_BINARY) + " --headless --data-dir '" +
                                dir.File("data") + "' --scene Ingame --script '" + scriptFile +
                                "' --trace '" + traceFile + "' " + options + " > /dev/null 2> '" +
                                dir.File("stderr.txt") + "'";
    GameRun run;
    const int raw = std::system(command.c_str());
    // std::system returns a wait status, not the exit code: on Linux an exit with 2 arrives as
    // 512, and WEXITSTATUS makes it 2 again. Anything but a normal exit becomes -1, which no test
    // expects.
    run.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
    run.errors = platform_test::TempDir::Read(dir.File("stderr.txt"));
    run.traceBytes = platform_test::TempDir::Read(traceFile);
    std::istringstream in(run.traceBytes);
    for (std::string line; std::getline(in, line);) run.trace.push_back(json::parse(line));
    return run;
  }

  // GoogleTest builds a new fixture for each test, so no stored level or setting passes from one
  // test to another.
  platform_test::TempDir dir;
};

TEST_F(HeadlessRunTest, AWholeLevelPlaysToItsEndAndTheTraceFollowsIt) {
  std::vector<json> script = FreshPlayer();
  Snapshots(script, 1.0, 150.0);
  const GameRun run = Play(script, "--seed 1 --quit-after 151");
  ASSERT_EQ(run.status, 0) << run.errors;
  // Snapshots at 0, 1, ... 150 make 151 lines. The run quits at 151, a second after the last one,
  // so that one is still written.
  ASSERT_EQ(run.trace.size(), 151u);

  const std::vector<std::string> events = run.Events();
  ASSERT_GE(events.size(), 2u);
  EXPECT_EQ(events.front(), "Ingame_Playing");
  // Unplayed, the level is lost: with a rewarded video loaded by then the revive is offered
  // (and waits for the player), else the end screen follows.
  const json& end = run.Last();
  EXPECT_EQ(end["session"]["state"], events.back());
  if (events.back() == "Ingame_Revive") {
    EXPECT_EQ(end["view"], "REVIVE_VIEW");
    EXPECT_EQ(run.LineWith("Ingame_Revive")->at("ads")["rewardedReady"], true);
  } else {
    EXPECT_TRUE(events.back() == "Ingame_CompleteLevel" || events.back() == "Ingame_GameOver")
        << events.back();
    EXPECT_EQ(end["view"], "ENDGAME_VIEW");
    // Cannot be null here: the event was itself collected from the trace's lines.
    const json& last = *run.LineWith(events.back());
    const std::string endSound =
        events.back() == "Ingame_CompleteLevel" ? "level_completed" : "level_failed";
    EXPECT_NE(std::find(last["sounds"].begin(), last["sounds"].end(), endSound),
              last["sounds"].end())
        << last["sounds"];
  }
  EXPECT_EQ(end["session"]["level"], 1);
  EXPECT_GE(end["session"]["waveCount"].get<int>(), 1);
  EXPECT_TRUE(end["coins"]["total"].is_number_integer());
  EXPECT_TRUE(end["coins"]["collected"].is_number_integer());
  EXPECT_EQ(end["settings"]["ORVELLA_TUTORIAL"], 1);
  // The whole trace is searched, because the last line may show the board after the targets have
  // gone.
  EXPECT_TRUE(std::any_of(run.trace.begin(), run.trace.end(), [](const json& l) {
    return !l["targets"].empty();
  })) << "targets walked down the platform";
}

TEST_F(HeadlessRunTest, TheBotWinsLevelOneAndTheNextLevelIsStored) {
  std::vector<json> script = FreshPlayer();
  Snapshots(script, 1.0, 180.0);
  const GameRun run = Play(script, "--seed 3 --autoplay --quit-after 180");
  ASSERT_EQ(run.status, 0) << run.errors;

  const json* won = run.LineWith("Ingame_CompleteLevel");
  // The win is looked up by its event, since the moment it comes depends on how the bot plays. The
  // values checked below are those on the line that reports it.
  ASSERT_NE(won, nullptr) << "level 1 is not won within three minutes: " << run.Last().dump();
  EXPECT_EQ(run.LineWith("Ingame_GameOver"), nullptr);
  EXPECT_EQ((*won)["session"]["isRevived"], false);
  EXPECT_GT((*won)["coins"]["collected"].get<int>(), 0);
  EXPECT_EQ((*won)["settings"]["ORVELLA_SAVED_LEVEL"], 2);

  // The next start finds level 2 in the store.
  const GameRun next = Play({{{"t", 0}, {"snapshot", "start"}}, {{"t", 1}, {"snapshot", "set up"}}},
                            "--quit-after 1.1");
  ASSERT_EQ(next.status, 0) << next.errors;
  ASSERT_EQ(next.trace.size(), 2u);
  // This script stores no settings, so the 2 can only come from the data folder the first run
  // left. The session's own level is read a second later, from the line labelled "set up".
  EXPECT_EQ(next.trace[0]["settings"]["ORVELLA_SAVED_LEVEL"], 2);
  EXPECT_EQ(next.trace[1]["session"]["level"], 2);
}

TEST_F(HeadlessRunTest, TheBotWinsTheFirstBossStage) {
  std::vector<json> script = FreshPlayer(11);
  // Level 11 together with 0 here makes the stage a boss stage, which the second snapshot, at 1 s,
  // confirms through isBossState.
  script.push_back({{"t", 0}, {"setting", "ORVELLA_PASSED_BOSS_STATE"}, {"int", 0}});
  Snapshots(script, 1.0, 180.0);
  const GameRun run = Play(script, "--seed 4 --autoplay --quit-after 180");
  ASSERT_EQ(run.status, 0) << run.errors;

  ASSERT_GE(run.trace.size(), 2u);
  EXPECT_EQ(run.trace[1]["session"]["isBossState"], true);
  // The boss need not be there from the start, so the first line that lists one is used.
  const auto boss = std::find_if(run.trace.begin(), run.trace.end(),
                                 [](const json& l) { return !l["bosses"].empty(); });
  ASSERT_NE(boss, run.trace.end());
  EXPECT_TRUE((*boss)["bosses"][0]["type"].is_string());
  EXPECT_GT((*boss)["bosses"][0]["health"].get<double>(), 0.0);

  const json* won = run.LineWith("Ingame_CompleteLevel");
  ASSERT_NE(won, nullptr) << run.Last().dump();
  EXPECT_EQ((*won)["session"]["destroyedBoss"], 0);
  EXPECT_EQ((*won)["bosses"], json::array());
  // The win raises this setting from the 0 the script stored to 10, while the saved level stays
  // where it was instead of going up by one.
  EXPECT_EQ((*won)["settings"]["ORVELLA_PASSED_BOSS_STATE"], 10);
  EXPECT_EQ((*won)["settings"]["ORVELLA_SAVED_LEVEL"], 11) << "a boss stage keeps the level";
}

TEST_F(HeadlessRunTest, TheSameSeedDataAndScriptGiveTheSameRunFrameForFrame) {
  std::vector<json> script = FreshPlayer();
  Snapshots(script, 0.25, 60.0);
  const std::string options = "--autoplay --quit-after 61";
  const GameRun first = Play(script, "--seed 42 " + options);
  // The script sets only the tutorial and the level again. Anything else the first run stored
  // would carry over into the second and could make the traces differ.
  std::filesystem::remove_all(dir.File("data"));
  const GameRun second = Play(script, "--seed 42 " + options);
  std::filesystem::remove_all(dir.File("data"));
  const GameRun other = Play(script, "--seed 43 " + options);
  ASSERT_EQ(first.status, 0) << first.errors;
  ASSERT_EQ(second.status, 0) << second.errors;
  ASSERT_EQ(first.trace.size(), 241u);
  // Makes sure the traces compared below hold actual play; two runs in which nothing happened
  // would match as well.
  EXPECT_TRUE(std::any_of(first.trace.begin(), first.trace.end(),
                          [](const json& l) { return !l["targets"].empty(); }));
  // Compared inside EXPECT_TRUE rather than with EXPECT_EQ, so that a failure does not print both
  // traces in full.
  EXPECT_TRUE(first.traceBytes == second.traceBytes) << "the two runs part at some line";
  EXPECT_FALSE(first.traceBytes == other.traceBytes) << "another seed plays another level";
}

TEST_F(HeadlessRunTest, BadAutomationInputStopsTheRunBeforeTheFirstFrame) {
  // The first line is good and asks for a snapshot at 0, yet the trace stays empty: the whole
  // script is read and checked before a frame runs. The second line gives "world" one number
  // instead of two.
  const GameRun badLine = Play({}, "--quit-after 5",
                               "{\"t\":0,\"snapshot\":\"a\"}\n"
                               "{\"t\":0.5,\"pointer\":\"down\",\"world\":[1]}\n");
  EXPECT_EQ(badLine.status, 2);
  EXPECT_NE(badLine.errors.find("script.jsonl line 2: \"world\" must be [x, z]"), std::string::npos)
      << badLine.errors;
  EXPECT_TRUE(badLine.trace.empty());

  // Play always passes its own trace path, so this command is built by hand. The folders above the
  // trace file do not exist, which is why it cannot be opened.
  const std::string command = std::string(ORVELLA_BINARY) + " --headless --data-dir '" +
                              dir.File("data") + "' --trace '" + dir.File("no/such/dir/t.jsonl") +
                              "' --quit-after 1 > /dev/null 2> '" + dir.File("stderr.txt") + "'";
  const int raw = std::system(command.c_str());
  EXPECT_EQ(WIFEXITED(raw) ? WEXITSTATUS(raw) : -1, 2);
  const std::string errors = platform_test::TempDir::Read(dir.File("stderr.txt"));
  EXPECT_NE(errors.find("no/such/dir/t.jsonl: cannot be opened"), std::string::npos) << errors;
}

// A run the command line cannot start, or whose trace cannot be written, ends with its
// status and one line saying why; an unknown scene leaves the data folder untouched.
TEST_F(HeadlessRunTest, RunsThatCannotStartOrCannotWriteTheirTraceSaySo) {
  const std::string garbage = "this is not a settings file";
  dir.Write("script.jsonl", "{\"t\":0,\"snapshot\":\"a\"}\n{\"t\":0.5,\"snapshot\":\"b\"}\n");
  struct Case {
    std::string options;
    int status;
    const char* message;
  };
  // Status 2 is for runs refused at the start, 1 for one that ran but lost its trace. /dev/zero
  // never ends, so reading has to stop at a limit. On Linux each write to /dev/full fails as if
  // the disk were full, and both snapshots fall before the quit at 1 s, hence 2 of 2. The line
  // break in the scene name is shown escaped, which keeps the message on one line.
  const Case cases[] = {
      {"--scene Nowhere", 2, "no scene named 'Nowhere'"},
      {"--scene 'a\nb'", 2, "no scene named 'a\\nb'"},
      {"--script /dev/zero", 2, "script /dev/zero: larger than 64 MiB"},
      {"--screenshot shot.png", 2, "--screenshot needs the window"},
      {"--store-link file:///etc/passwd", 2, "option --store-link expects an http:// or https://"},
      {"--script '" + dir.File("script.jsonl") + "' --trace /dev/full", 1,
       "trace /dev/full: 2 of 2 snapshots could not be written"},
  };
  for (const Case& c : cases) {
    // Written anew for each case, so a run that did touch the file cannot affect the check of the
    // next.
    dir.Write("data/settings.sqlite", garbage);
    const std::string command = std::string(ORVELLA_BINARY) + " --headless --data-dir '" +
                                dir.File("data") + "' --quit-after 1 " + c.options +
                                " > /dev/null 2> '" + dir.File("stderr.txt") + "'";
    const int raw = std::system(command.c_str());
    EXPECT_EQ(WIFEXITED(raw) ? WEXITSTATUS(raw) : -1, c.status) << c.options;
    const std::string errors = platform_test::TempDir::Read(dir.File("stderr.txt"));
    EXPECT_NE(errors.find(c.message), std::string::npos) << c.options << ": " << errors;
    // rfind from position 0 picks the rows by how their options begin. The two --script rows are
    // not held to this.
    if (c.options.rfind("--scene", 0) == 0 || c.options.rfind("--screenshot", 0) == 0 ||
        c.options.rfind("--store-link", 0) == 0) {
      EXPECT_TRUE(platform_test::TempDir::Read(dir.File("data/settings.sqlite")) == garbage)
          << c.options << ": a run that never starts leaves the settings file alone";
    }
  }
}

TEST_F(HeadlessRunTest, ABrokenAssetsCopyIsRejectedWithAClearMessage) {
  struct Case {
    const char* file;
    // Gets the text of the shipped file and returns what is written in its place.
    std::function<std::string(const std::string&)> damage;
  };
  const Case cases[] = {
      {"Levels.json", [](const std::string& text) { return text.substr(0, text.size() / 2); }},
      // A value nested far deeper than any data needs: the message shows a short preview.
      {"Letter_Configs/A.json",
       [](const std::string& text) {
         // Swaps the first value for 50000 nested arrays: {"a":1,"b":2} becomes
         // {"a":[[...]],"b":2}. The brackets balance, so the text is still well-formed JSON. The
         // old value ends at the first comma or closing brace, so it must be a plain one without
         // either.
         const std::size_t colon = text.find(':');
         const std::size_t end = text.find_first_of(",}", colon);
         return text.substr(0, colon + 1) + std::string(50000, '[') + std::string(50000, ']') +
                text.substr(end);
       }},
  };
  for (const Case& c : cases) {
    const std::filesystem::path assets = dir.path() / "assets";
    // Without an overwrite option the copy fails on files that exist, and the previous case's
    // damaged file must not stay.
    std::filesystem::remove_all(assets);
    std::filesystem::copy(ORVELLA_TEST_ASSETS, assets, std::filesystem::copy_options::recursive);
    const std::string text = platform_test::TempDir::Read((assets / c.file).string());
    dir.Write(std::string("assets/") + c.file, c.damage(text));

    std::vector<json> script = FreshPlayer();
    Snapshots(script, 1.0, 3.0);
    const GameRun run = Play(script, "--quit-after 3 --assets '" + assets.string() + "'");
    EXPECT_EQ(run.status, 1) << c.file;
    EXPECT_NE(run.errors.find(c.file), std::string::npos) << run.errors.substr(0, 400);
    // The nested value alone is 100000 characters long, so a message that quoted it whole would
    // break this limit.
    EXPECT_LT(run.errors.size(), 2000u) << "the message shows a preview, not the whole value";
    EXPECT_TRUE(run.trace.empty()) << "no frame ran";
  }
}

}  // namespace

namespace {

TEST_F(HeadlessRunTest, AFirstLevelWaitsForTheTutorialsPlayButton) {
  // A fresh player: nothing starts until the tutorial panel's play button is pressed
  // (at the button's place on the 540x960 screen), and the panel stays seen afterwards.
  std::vector<json> script = {{{"t", 0}, {"setting", "ORVELLA_SAVED_LEVEL"}, {"int", 1}},
                              {{"t", 2}, {"snapshot", "waiting"}},
                              {{"t", 2.5}, {"pointer", "down"}, {"screen", {270, 457}}},
                              {{"t", 2.6}, {"pointer", "up"}, {"screen", {270, 457}}},
                              {{"t", 3}, {"snapshot", "pressed"}}};
  const GameRun run = Play(script, "--seed 2 --quit-after 3.5");
  ASSERT_EQ(run.status, 0) << run.errors;
  ASSERT_EQ(run.trace.size(), 2u);
  // Before play begins the session already reports this state, so it does not mean a lost level
  // here; the empty event list shows that nothing has been announced.
  EXPECT_EQ(run.trace[0]["session"]["state"], "Ingame_GameOver") << "not started yet";
  EXPECT_TRUE(run.trace[0]["events"].empty());
  EXPECT_EQ(run.trace[1]["session"]["state"], "Ingame_Playing");
  // The script never stores this setting, so the press itself did.
  EXPECT_EQ(run.trace[1]["settings"]["ORVELLA_TUTORIAL"], 1);
  EXPECT_NE(std::find(run.trace[1]["sounds"].begin(), run.trace[1]["sounds"].end(), "button"),
            run.trace[1]["sounds"].end());
}

}  // namespace

namespace {

// Leaving the app schedules the two reminders by the clock the script set; coming back
// withdraws the reward reminder and leaves the daily one.
TEST_F(HeadlessRunTest, BackgroundSchedulesRemindersByTheScriptsClock) {
  std::vector<json> script = FreshPlayer();
  script.push_back({{"t", 0}, {"clock", "2024-06-01T12:00:00"}});
  script.push_back({{"t", 1}, {"background", true}});
  // Has the same time as the line before it and must stand after it, so that the snapshot sees the
  // reminders already scheduled. The same goes for the pair at 2 s.
  script.push_back({{"t", 1}, {"snapshot", "away"}});
  script.push_back({{"t", 2}, {"background", false}});
  script.push_back({{"t", 2}, {"snapshot", "back"}});
  const GameRun run = Play(script, "--seed 1 --quit-after 2.5");
  ASSERT_EQ(run.status, 0) << run.errors;
  ASSERT_EQ(run.trace.size(), 2u);
  const json& away = run.trace[0]["notifications"];
  ASSERT_EQ(away.size(), 2u);
  EXPECT_EQ(away[0]["channel"], "daily_notification_chanel_id");
  // The clock reads 12:00:00 at 0 s and the app leaves at 1 s, so the pause is at 12:00:01 and the
  // daily reminder comes at that time the next day. The reward's 30 s give 12:00:31.
  EXPECT_EQ(away[0]["fireTime"], "2024-06-02T12:00:01") << "a day after the pause";
  EXPECT_EQ(away[1]["channel"], "reward_coins_notification_chanel_id");
  EXPECT_EQ(away[1]["text"], "Your reward is ready. Claim it now !!!");
  EXPECT_EQ(away[1]["fireTime"], "2024-06-01T12:00:31") << "the reward is due: 30 s";
  const json& back = run.trace[1]["notifications"];
  ASSERT_EQ(back.size(), 1u);
  EXPECT_EQ(back[0]["channel"], "daily_notification_chanel_id");
  EXPECT_TRUE(run.trace[1]["share"].is_null()) << "nothing shared";
}

// The headless game loads no desktop library: the window, renderer, audio and notification
// backends live in orvella-window, and libcurl is opened only when a request is made.
TEST(HeadlessBinaryTest, NeedsNoDesktopOrHttpLibrary) {
  // ldd also lists the libraries that other libraries pull in, so an indirect dependency is found
  // too. Its errors join the listing and show up in the failure messages.
  const std::string command = std::string("ldd '") + ORVELLA_BINARY + "' 2>&1";
  std::FILE* pipe = ::popen(command.c_str(), "r");
  ASSERT_NE(pipe, nullptr);
  std::string listing;
  // A longer line arrives in pieces, but they are joined in listing before the search, so a name
  // cut in two is still found.
  char buffer[512];
  while (std::fgets(buffer, sizeof buffer, pipe) != nullptr) listing += buffer;
  ASSERT_EQ(::pclose(pipe), 0) << listing;
  // Shows that the listing is a real one. With an empty or odd listing, the checks for absent
  // names below would pass without proving anything.
  ASSERT_NE(listing.find("libc.so"), std::string::npos) << listing;
  for (const char* library : {"libSDL2", "libGL", "libOpenGL", "libnotify", "libcurl", "libX11"})
    EXPECT_EQ(listing.find(library), std::string::npos) << library << " in\n" << listing;
}

}  // namespace
