/*
 * Checks the searches over tables of configuration entries read from JSON. Each test parses a
 * small literal into a table, calls a Find function and compares the returned pointer with the
 * address of the expected element, so an equal entry elsewhere would not pass. Where no entry
 * matches, nullptr is expected. The last test covers the error text of a bad table instead.
 */
#include "game/data/configuration_lookup.h"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "game/data/json_object_reader.h"

namespace Brisvane {
namespace {

using nlohmann::json;

TEST(ConfigurationLookupTest, LevelEntryCoversMinUpToButNotIncludingMax) {
  const auto table = ParseJsonList<LevelConfiguration>(json::parse(R"([
    {"minLevel": 1, "maxLevel": 5}, {"minLevel": 5, "maxLevel": 20}])"));
  EXPECT_EQ(FindLevelConfiguration(table, 1), &table[0]);
  EXPECT_EQ(FindLevelConfiguration(table, 4), &table[0]);
  // Level 5 ends the first range and starts the second. With the end excluded it belongs to the
  // second alone, so adjoining ranges can share a boundary.
  EXPECT_EQ(FindLevelConfiguration(table, 5), &table[1]);
  EXPECT_EQ(FindLevelConfiguration(table, 19), &table[1]);
  EXPECT_EQ(FindLevelConfiguration(table, 20), nullptr);
  EXPECT_EQ(FindLevelConfiguration(table, 0), nullptr);
}

TEST(ConfigurationLookupTest, OverlappingLevelEntriesResolveToTheFirst) {
  const auto table = ParseJsonList<LevelConfiguration>(json::parse(R"([
    {"minLevel": 5, "maxLevel": 20}, {"minLevel": 1, "maxLevel": 10}])"));
  // Level 7 lies in both ranges, so table order decides; level 3 lies only in the second.
  EXPECT_EQ(FindLevelConfiguration(table, 7), &table[0]);
  EXPECT_EQ(FindLevelConfiguration(table, 3), &table[1]);
}

TEST(ConfigurationLookupTest, BossStageIsPlayedTheLevelAfterItsInitLevelUntilPassed) {
  const auto table = ParseJsonList<BossStateConfiguration>(
      json::parse(R"([{"initLevel": 10}, {"initLevel": 20}])"));
  // The third argument is measured against the entry's initLevel: at level 11 the first entry is
  // found for 0 and 9 and no longer for 10. Level 10 itself finds nothing, because the match is on
  // initLevel + 1.
  EXPECT_EQ(FindBossStateConfiguration(table, 11, 0), &table[0]);
  EXPECT_EQ(FindBossStateConfiguration(table, 11, 9), &table[0]);
  EXPECT_EQ(FindBossStateConfiguration(table, 11, 10), nullptr);
  EXPECT_EQ(FindBossStateConfiguration(table, 10, 0), nullptr);
  EXPECT_EQ(FindBossStateConfiguration(table, 21, 10), &table[1]);
  EXPECT_EQ(FindBossStateConfiguration(table, 21, 20), nullptr);
}

TEST(ConfigurationLookupTest, LooksAreFoundByTheFirstEntryOfTheirType) {
  const auto letters = ParseJsonList<LetterObjectConfiguration>(json::parse(R"([
    {"letterType": "B", "letterMesh": "b1"}, {"letterType": "C"},
    {"letterType": "B", "letterMesh": "b2"}])"));
  EXPECT_EQ(FindLetterObjectConfiguration(letters, LetterType::B), &letters[0]);
  EXPECT_EQ(FindLetterObjectConfiguration(letters, LetterType::C), &letters[1]);
  EXPECT_EQ(FindLetterObjectConfiguration(letters, LetterType::A), nullptr);

  const auto platforms = ParseJsonList<PlatformTypeConfiguration>(json::parse(R"([
    {"platformType": "BLUE_PLATFORM"}, {"platformType": "GRAY_PLATFORM"}])"));
  EXPECT_EQ(FindPlatformTypeConfiguration(platforms, PlatformType::GRAY_PLATFORM), &platforms[1]);
  EXPECT_EQ(FindPlatformTypeConfiguration(platforms, PlatformType::GREEN_PLATFORM), nullptr);
}

TEST(ConfigurationLookupTest, TableErrorsNameTheEntry) {
  try {
    (void)ParseJsonList<LevelConfiguration>(
        json::parse(R"([{"minLevel": 1}, {"platformType": "TEAL"}])"));
    // Without this, a parse that threw nothing would let the test pass.
    ADD_FAILURE() << "no error";
  } catch (const ConfigError& e) {
    EXPECT_EQ(std::string(e.what()), R"([1].platformType: unknown PlatformType name "TEAL")");
  }
}

}  // namespace
}  // namespace Brisvane
