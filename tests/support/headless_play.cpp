/*
 * Writes a test's script to disk, plays it through one blocking shell command, and parses the
 * trace file that run leaves behind.
 */
#include "support/headless_play.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <sstream>

#include <sys/wait.h>

namespace test_support {

std::vector<nlohmann::json> PlayHeadless(const platform_test::TempDir& dir,
                                         const std::vector<nlohmann::json>& script,
                                         const std::string& arguments) {
  std::string text;
  for (const nlohmann::json& line : script) text += line.dump() + "\n";
  const std::string scriptFile = dir.Write("script.jsonl", text);
  const std::string traceFile = dir.File("trace.jsonl");
  // A trace from an earlier call in the same folder would otherwise pass for this run's.
  std::filesystem::remove(traceFile);
  const std::string command = std::string(ORVELLA_BINARY) + " --headless --data-dir '" +
                              dir.File("data") + "' --script '" + scriptFile + "' --trace '" +
                              traceFile + "' " + arguments + " > /dev/null 2> /dev/null";
  const int raw = std::system(command.c_str());
  // An EXPECT, so reading goes on after a failed run; with no trace file the text is empty and the
  // result has no lines.
  EXPECT_TRUE(WIFEXITED(raw) && WEXITSTATUS(raw) == 0) << command;
  std::vector<nlohmann::json> lines;
  std::istringstream in(platform_test::TempDir::Read(traceFile));
  for (std::string line; std::getline(in, line);) lines.push_back(nlohmann::json::parse(line));
  return lines;
}

}  // namespace test_support
