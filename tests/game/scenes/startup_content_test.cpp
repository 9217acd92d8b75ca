// The game binary checks its content before the first scene: broken data stops it with
// one line per problem; the shipped data starts a level and plays headless.
#include <gtest/gtest.h>

#include <sys/wait.h>

#include <cstdio>
#include <filesystem>
#include <string>

#include <nlohmann/json.hpp>

#include "support/temp_dir.h"

namespace {

struct GameRun {
  int status = -1;
  std::string errors;
};

// Runs the game headless on the given assets for a few seconds of game time.
GameRun RunGame(const std::string& assets, const platform_test::TempDir& dir) {
  const std::string errFile = dir.File("stderr.txt");
  const std::string command = std::string(ORVELLA_BINARY) + " --headless --quit-after 3 --seed 5" +
                              " --data-dir '" + dir.File("data") + "' --assets '" + assets +
                              "' > /dev/null 2> '" + errFile + "'";
  GameRun run;
  const int raw = std::system(command.c_str());
  run.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
  run.errors = platform_test::TempDir::Read(errFile);
  return run;
}

TEST(StartupContent, ShippedContentStartsAndPlays) {
  platform_test::TempDir dir;
  const GameRun run = RunGame(ORVELLA_TEST_ASSETS, dir);
  EXPECT_EQ(run.status, 0) << run.errors;
}

TEST(StartupContent, BrokenContentStopsTheGameWithEveryProblemOnItsOwnLine) {
  platform_test::TempDir dir;
  const std::filesystem::path assets = dir.path() / "assets";
  std::filesystem::copy(ORVELLA_TEST_ASSETS, assets, std::filesystem::copy_options::recursive);
  nlohmann::json levels =
      nlohmann::json::parse(platform_test::TempDir::Read((assets / "Levels.json").string()));
  levels["listLevelConfiguration"][0]["listTargetConfiguration"] = nlohmann::json::array();
  levels["listBossStateConfiguration"][1]["initLevel"] = 10;
  dir.Write("assets/Levels.json", levels.dump());

  const GameRun run = RunGame(assets.string(), dir);
  EXPECT_EQ(run.status, 1);
  EXPECT_NE(run.errors.find("Levels.json: listLevelConfiguration[0]: listTargetConfiguration is "
                            "empty: the waves have no target to release\n"),
            std::string::npos)
      << run.errors;
  EXPECT_NE(run.errors.find("\nLevels.json: listBossStateConfiguration[1]: initLevel 10 repeats "
                            "listBossStateConfiguration[0]\n"),
            std::string::npos)
      << run.errors;
}

}  // namespace
