// The entry both binaries share: what it answers itself, what it refuses, and what it hands
// to the binary's runner.
#include "app/main_entry.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace app {
namespace {

// What the test runner was given; it returns 7 so the status is seen to be its own.
int gRuns = 0;
CommandLine gRunWith;
char** gRunArgv = nullptr;

// A plain function captures nothing, so it leaves what it got in globals. RunEntry resets the
// count and argv but not gRunWith, which therefore tells something only when gRuns is 1.
int RecordingRunner(const CommandLine& cl, char** argv) {
  ++gRuns;
  gRunWith = cl;
  gRunArgv = argv;
  return 7;
}

struct Outcome {
  int status = -1;
  std::string out, err;
};

Outcome RunEntry(std::vector<std::string> args) {
  args.insert(args.begin(), "orvella");
  std::vector<char*> argv;
  // Pointers are taken only after the insert above, which may move the strings. The closing null
  // is not counted in argc, which is the size of args.
  for (std::string& arg : args) argv.push_back(arg.data());
  argv.push_back(nullptr);
  gRuns = 0;
  gRunArgv = nullptr;
  testing::internal::CaptureStdout();
  testing::internal::CaptureStderr();
  Outcome o;
  o.status = RunMain(int(args.size()), argv.data(), &RecordingRunner);
  // Both captures end before the check below, so a failure message from it reaches the real
  // output.
  o.out = testing::internal::GetCapturedStdout();
  o.err = testing::internal::GetCapturedStderr();
  // Still null when the entry answered by itself and the runner was not called.
  if (gRunArgv != nullptr) {
    EXPECT_EQ(gRunArgv, argv.data()) << "the runner gets main's argv";
  }
  return o;
}

TEST(MainEntryTest, AnswersHelpAndVersionAndRefusesABadCommandLine) {
  struct Case {
    std::vector<std::string> args;
    int status;
    std::string out, errStart;
  };
  const Case cases[] = {
      {{"--help"}, 0, HelpText(), ""},
      {{"--version", "--headless"}, 0, VersionText() + "\n", ""},
      {{"--seed", "x"}, 2, "", "orvella: option --seed"},
      {{"--no-such-option"}, 2, "", "orvella: "},
  };
  for (const Case& c : cases) {
    const Outcome o = RunEntry(c.args);
    EXPECT_EQ(o.status, c.status) << c.args[0];
    EXPECT_EQ(o.out, c.out) << c.args[0];
    // rfind from position 0 tests for a prefix, and the empty errStart of the first two rows
    // matches whatever was written.
    EXPECT_EQ(o.err.rfind(c.errStart, 0), 0u) << o.err;
    if (c.status == 2) {
      EXPECT_NE(o.err.find(UsageHint()), std::string::npos) << o.err;
    }
    EXPECT_EQ(gRuns, 0) << c.args[0] << " runs nothing";
  }
}

TEST(MainEntryTest, AGoodCommandLineGoesToTheRunner) {
  const Outcome o = RunEntry({"--headless", "--seed", "12"});
  EXPECT_EQ(o.status, 7);
  EXPECT_EQ(gRuns, 1);
  EXPECT_TRUE(gRunWith.headless);
  EXPECT_EQ(gRunWith.seed, 12u);
  EXPECT_EQ(o.out + o.err, "") << "the entry itself says nothing";
}

}  // namespace
}  // namespace app
