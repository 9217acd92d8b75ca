/*
 * Checks how program arguments become either a set of options or an error text. ParseCommandLine
 * is called with a plain list of arguments or with argc and argv, where the first entry is the
 * program's name. The result's ok() tells whether the options may be used; otherwise error holds
 * one line for the user. Accepted arguments come first, then the help and version texts, and a
 * table of refused arguments closes the file.
 */
#include "app/command_line.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace app {
namespace {

using testing::HasSubstr;
using Args = std::vector<std::string>;

// The optional members must be empty and not zero, so that the program can tell a missing --seed
// from --seed 0.
TEST(CommandLineTest, NoArgumentsMeansTheDefaults) {
  const CommandLineResult result = ParseCommandLine(Args{});
  ASSERT_TRUE(result.ok()) << result.error;
  const CommandLine& cl = result.options;
  EXPECT_FALSE(cl.headless);
  EXPECT_TRUE(cl.dataDir.empty());
  EXPECT_FALSE(cl.seed.has_value());
  EXPECT_FALSE(cl.quitAfter.has_value());
  EXPECT_FALSE(cl.window.has_value());
}

TEST(CommandLineTest, ReadsAHeadlessAutomationRun) {
  // The first entry must be skipped, since a bare word is otherwise refused as an unexpected
  // argument. Values are given both ways, as the next argument and after an equals sign in
  // --trace=t.jsonl.
  const char* argv[] = {"orvella",         "--headless",   "--data-dir", "/tmp/d",
                        "--seed",          "42",           "--script",   "s.jsonl",
                        "--trace=t.jsonl", "--quit-after", "12.5",       "--scene",
                        "Ingame",          "--assets",     "/a",         "--autoplay"};
  const CommandLineResult result = ParseCommandLine(int(std::size(argv)), argv);
  ASSERT_TRUE(result.ok()) << result.error;
  const CommandLine& cl = result.options;
  EXPECT_TRUE(cl.headless);
  EXPECT_TRUE(cl.autoplay);
  EXPECT_EQ(cl.dataDir, "/tmp/d");
  EXPECT_EQ(cl.seed, 42u);
  EXPECT_EQ(cl.script, "s.jsonl");
  EXPECT_EQ(cl.trace, "t.jsonl");
  // A time below 0 is refused by the parser, so -1 can only mean that no value was read; the check
  // then fails without touching an empty optional.
  EXPECT_DOUBLE_EQ(cl.quitAfter.value_or(-1), 12.5);
  EXPECT_EQ(cl.scene, "Ingame");
  EXPECT_EQ(cl.assets, "/a");
}

TEST(CommandLineTest, ReadsWindowAndScreenshotOptions) {
  // The first seed is 2^64 - 1, the largest one accepted. It has to parse even though the 7 after
  // it replaces it, because a bad value would turn the whole result into an error.
  const CommandLineResult result = ParseCommandLine(
      Args{"--window", "720x1280", "--fullscreen", "--screenshot", "shot.png", "--screenshot-at=3",
           "--seed", "18446744073709551615", "--seed", "7", "--safe-area", "132,102,0,8"});
  ASSERT_TRUE(result.ok()) << result.error;
  const CommandLine& cl = result.options;
  ASSERT_TRUE(cl.window.has_value());
  EXPECT_EQ(cl.window->width, 720);
  EXPECT_EQ(cl.window->height, 1280);
  EXPECT_TRUE(cl.fullscreen);
  EXPECT_EQ(cl.screenshot, "shot.png");
  EXPECT_DOUBLE_EQ(cl.screenshotAt.value_or(-1), 3.0);
  EXPECT_EQ(cl.seed, 7u) << "a later repeat wins";
  // The four numbers are given as top, bottom, left, right; four different values show up any
  // swap.
  EXPECT_EQ(cl.safeArea.top, 132);
  EXPECT_EQ(cl.safeArea.bottom, 102);
  EXPECT_EQ(cl.safeArea.left, 0);
  EXPECT_EQ(cl.safeArea.right, 8);
}

TEST(CommandLineTest, ReadsTheLeaderboardSettings) {
  const CommandLineResult result = ParseCommandLine(
      Args{"--leaderboard-url", "https://127.0.0.1:8443/lb/", "--leaderboard-private-code=Write123",
           "--leaderboard-public-code", "abc123"});
  ASSERT_TRUE(result.ok()) << result.error;
  // The address is kept as typed, with its port and the slash at the end.
  EXPECT_EQ(result.options.leaderboardUrl, "https://127.0.0.1:8443/lb/");
  EXPECT_EQ(result.options.leaderboardPrivateCode, "Write123");
  EXPECT_EQ(result.options.leaderboardPublicCode, "abc123");
  EXPECT_FALSE(ParseCommandLine(Args{"--leaderboard-url"}).ok());
}

// Both web schemes are accepted, and port, path and query come through unchanged. The refused
// links are in the table of bad arguments below.
TEST(CommandLineTest, ReadsAStoreLinkOfTheWebOnly) {
  for (const char* link : {"https://orvella.test/app?id=7", "http://127.0.0.1:8080/store"}) {
    const CommandLineResult result = ParseCommandLine(Args{"--store-link", link});
    ASSERT_TRUE(result.ok()) << result.error;
    EXPECT_EQ(result.options.storeLink, link);
  }
  EXPECT_EQ(ParseCommandLine(Args{}).options.storeLink, "") << "the assets' link by default";
}

TEST(CommandLineTest, HelpAndVersionAreFlags) {
  EXPECT_TRUE(ParseCommandLine(Args{"--help"}).options.help);
  EXPECT_TRUE(ParseCommandLine(Args{"--version"}).options.version);
  EXPECT_EQ(VersionText(), std::string("orvella ") + ORVELLA_VERSION);
  // The list is kept by hand, so the help text of a new option is checked only once its name is
  // added here.
  for (const char* option :
       {"--data-dir", "--assets", "--seed", "--scene", "--script", "--trace", "--quit-after",
        "--autoplay", "--window", "--fullscreen", "--screenshot", "--screenshot-at", "--headless",
        "--version", "--leaderboard-url", "--leaderboard-private-code", "--leaderboard-public-code",
        "--store-link"}) {
    EXPECT_THAT(HelpText(), HasSubstr(option));
  }
  EXPECT_THAT(UsageHint(), HasSubstr("--help"));
}

// One refused command line and a part of the message it must give.
struct BadCase {
  Args args;
  std::string error;
};

TEST(CommandLineTest, BadArgumentsGiveAOneLineErrorNamingTheProblem) {
  // An empty value counts as a missing one. A following argument that starts with two dashes is
  // not taken as a value, so --data-dir --headless lacks one, whereas -1 after --seed is taken and
  // then refused as a number. 18446744073709551616 is 2^64, one more than a seed can hold.
  const BadCase cases[] = {
      {{"--frobnicate"}, "unknown option '--frobnicate'"},
      {{"-h"}, "unknown option '-h'"},
      {{"level3"}, "unexpected argument 'level3'"},
      {{"--seed"}, "option --seed needs a value"},
      {{"--seed="}, "option --seed needs a value"},
      {{"--data-dir", "--headless"}, "option --data-dir needs a value"},
      {{"--seed", "abc"}, "option --seed expects a whole number, 0 or more, not 'abc'"},
      {{"--seed", "-1"}, "not '-1'"},
      {{"--seed", "12x"}, "not '12x'"},
      {{"--seed", "18446744073709551616"}, "not '18446744073709551616'"},
      {{"--quit-after", "-2"},
       "option --quit-after expects a number of seconds, 0 or more, not '-2'"},
      {{"--quit-after", "soon"}, "not 'soon'"},
      {{"--quit-after", "inf"}, "not 'inf'"},
      {{"--screenshot-at", "nan", "--screenshot", "a.png"}, "not 'nan'"},
      {{"--window", "540"}, "option --window expects WIDTHxHEIGHT"},
      {{"--window", "0x960"}, "not '0x960'"},
      {{"--window", "540x"}, "not '540x'"},
      {{"--window", "99999x10"}, "not '99999x10'"},
      {{"--safe-area", "10,20,30"}, "option --safe-area expects TOP,BOTTOM,LEFT,RIGHT"},
      {{"--safe-area", "10,20,30,40,"}, "not '10,20,30,40,'"},
      {{"--safe-area", "10,-2,0,0"}, "not '10,-2,0,0'"},
      {{"--safe-area", "10,,0,0"}, "not '10,,0,0'"},
      {{"--safe-area", "99999,0,0,0"}, "not '99999,0,0,0'"},
      {{"--headless=yes"}, "option --headless takes no value"},
      {{"--screenshot-at", "2"}, "option --screenshot-at needs --screenshot FILE as well"},
      {{"--headless", "--screenshot", "a.png"}, "--screenshot needs the window"},
      {{"--store-link", "ftp://orvella.test/app"},
       "option --store-link expects an http:// or https:// address, not 'ftp://orvella.test/app'"},
      {{"--store-link", "orvella.test/app"}, "not 'orvella.test/app'"},
      {{"--store-link", "javascript:alert(1)"}, "not 'javascript:alert(1)'"},
      {{"--store-link", "https://"}, "not 'https://'"},
      {{"--store-link", "https:///path"}, "not 'https:///path'"},
      {{"--store-link", "https://a.test/x y"}, "not 'https://a.test/x y'"},
      {{"--store-link", "https://a.test/\x1b[2J"}, "not 'https://a.test/\\x1b[2J'"},
      // Echoed values stay on one line and short.
      {{"--seed", "1\n2"}, "not '1\\n2'"},
      {{"--frob\x1b[2J"}, "unknown option '--frob\\x1b[2J'"},
      {{"--seed", std::string(5000, '7') + "x"}, "not '" + std::string(200, '7') + "...'"},
  };
  // These checks hold for every case, whatever the input. The seed of 5000 sevens is cut to 200
  // characters and three dots, which keeps its message under 400, and control characters are
  // spelled out as text, so a line break in a value cannot split the message.
  for (const BadCase& c : cases) {
    const CommandLineResult result = ParseCommandLine(c.args);
    EXPECT_FALSE(result.ok()) << testing::PrintToString(c.args);
    EXPECT_THAT(result.error, HasSubstr(c.error)) << testing::PrintToString(c.args);
    EXPECT_EQ(result.error.find('\n'), std::string::npos) << result.error;
    EXPECT_LT(result.error.size(), 400u);
  }
}

}  // namespace
}  // namespace app
