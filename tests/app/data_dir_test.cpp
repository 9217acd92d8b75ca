/*
 * Checks how the data folder is picked and then made on disk. ResolveDataDir gets an argument and
 * a lookup that Env builds from a map, so the machine's real variables play no part.
 * PrepareDataDir takes the same two and also creates the folder. Both return a DataDir, which says
 * through ok() whether it can be used and through error why not. The tests that create folders do
 * so inside a TempDir.
 */
#include "app/data_dir.h"

#include "support/temp_dir.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <string>

namespace app {
namespace {

using testing::HasSubstr;

// An environment made of the given variables only.
EnvLookup Env(std::map<std::string, std::string> vars) {
  // The lambda owns the map, so a pointer it returns stays valid only as long as the lambda. An
  // absent variable gives null, one set to "" gives an empty string.
  return [vars = std::move(vars)](const char* name) -> const char* {
    const auto it = vars.find(name);
    return it == vars.end() ? nullptr : it->second.c_str();
  };
}

TEST(DataDirTest, ChoosesTheArgumentThenXdgDataHomeThenHome) {
  struct Case {
    std::string argument;
    std::map<std::string, std::string> env;
    std::string expected;
  };
  const Case cases[] = {
      {"/srv/orvella-data", {{"XDG_DATA_HOME", "/x"}, {"HOME", "/home/p"}}, "/srv/orvella-data"},
      {"", {{"XDG_DATA_HOME", "/x/data"}, {"HOME", "/home/p"}}, "/x/data/orvella"},
      {"", {{"HOME", "/home/p"}}, "/home/p/.local/share/orvella"},
      {"", {{"XDG_DATA_HOME", ""}, {"HOME", "/home/p"}}, "/home/p/.local/share/orvella"},
      // A relative XDG_DATA_HOME is not valid and is passed over.
      {"", {{"XDG_DATA_HOME", "rel/data"}, {"HOME", "/home/p"}}, "/home/p/.local/share/orvella"},
      {"", {{"XDG_DATA_HOME", "/x//data/"}}, "/x/data/orvella"},
  };
  for (const Case& c : cases) {
    const DataDir dir = ResolveDataDir(c.argument, Env(c.env));
    EXPECT_TRUE(dir.ok()) << dir.error;
    EXPECT_EQ(dir.path, c.expected);
  }
}

TEST(DataDirTest, ARelativeArgumentBecomesAbsolute) {
  const DataDir dir = ResolveDataDir("saves/run1", Env({}));
  ASSERT_TRUE(dir.ok());
  EXPECT_EQ(dir.path, (std::filesystem::current_path() / "saves/run1").string());
}

TEST(DataDirTest, WithoutAnyHintItIsAnError) {
  // The relative XDG_DATA_HOME is passed over and HOME is absent, so no source is left.
  const DataDir dir = ResolveDataDir("", Env({{"XDG_DATA_HOME", "relative"}}));
  EXPECT_FALSE(dir.ok());
  EXPECT_THAT(dir.error, HasSubstr("--data-dir"));
}

TEST(DataDirTest, PrepareCreatesTheFolderWithItsParents) {
  platform_test::TempDir temp;
  const DataDir dir = PrepareDataDir("", Env({{"HOME", temp.path().string()}}));
  ASSERT_TRUE(dir.ok()) << dir.error;
  EXPECT_TRUE(std::filesystem::is_directory(temp.File(".local/share/orvella")));
  // Again, with the folder there: still fine.
  EXPECT_TRUE(PrepareDataDir(dir.path, Env({})).ok());
}

TEST(DataDirTest, PrepareReportsAFolderThatCannotBeMade) {
  platform_test::TempDir temp;
  const std::string file = temp.Write("taken", "a file, not a folder");
  const DataDir inTheWay = PrepareDataDir(file, Env({}));
  EXPECT_FALSE(inTheWay.ok());
  EXPECT_THAT(inTheWay.error, HasSubstr(file));
  EXPECT_THAT(inTheWay.error, HasSubstr("not a directory"));

  // The parent here is a regular file, so creating the folder fails, unlike above, where the path
  // itself is taken.
  const DataDir below = PrepareDataDir(file + "/orvella", Env({}));
  EXPECT_FALSE(below.ok());
  EXPECT_THAT(below.error, HasSubstr("cannot create the data directory " + file + "/orvella"));
}

}  // namespace
}  // namespace app
