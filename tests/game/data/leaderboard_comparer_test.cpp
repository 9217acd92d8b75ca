/*
 * Checks that leaderboard rows are ordered by level alone, highest first. Row builds a row from a
 * name and a level; the tests pass such rows to Compare and use the comparer as the predicate of
 * std::sort.
 */
#include "game/data/leaderboard_comparer.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace Brisvane {
namespace {

LeaderboardParams Row(const std::string& name, int level) {
  LeaderboardParams row;
  row.SetUsername(name);
  row.SetLevel(level);
  return row;
}

TEST(LeaderboardComparerTest, HigherLevelComesFirstAndNamesPlayNoPart) {
  const LeaderboardComparer comparer;
  EXPECT_EQ(comparer.Compare(Row("a", 5), Row("b", 3)), -1);
  EXPECT_EQ(comparer.Compare(Row("a", 3), Row("b", 5)), 1);
  EXPECT_EQ(comparer.Compare(Row("a", 4), Row("z", 4)), 0);
  EXPECT_EQ(comparer.Compare(Row("z", 4), Row("a", 4)), 0);
}

TEST(LeaderboardComparerTest, SortsRowsByLevelHighestFirst) {
  // The levels all differ because std::sort does not keep the order of equal rows, which would
  // make the expected list uncertain.
  std::vector<LeaderboardParams> rows = {Row("low", 3), Row("top", 12), Row("mid", 5),
                                         Row("neg", -1)};
  std::sort(rows.begin(), rows.end(), LeaderboardComparer());
  std::vector<std::string> names;
  for (const auto& row : rows) names.push_back(row.Username());
  EXPECT_EQ(names, (std::vector<std::string>{"top", "mid", "low", "neg"}));
}

}  // namespace
}  // namespace Brisvane
