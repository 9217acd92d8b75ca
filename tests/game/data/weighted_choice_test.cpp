/*
 * Pins down which entry a weighted choice takes for a given draw and what range it draws from.
 * ScriptedRandom supplies the draws in order from floats and records each request in calls, so
 * results and ranges are both exact. The gated choice is run the same way, with its gate draw
 * first.
 */
#include "game/data/weighted_choice.h"

#include <gtest/gtest.h>

#include <vector>

#include "scripted_random.h"

namespace Brisvane {
namespace {

using testing::ScriptedRandom;

struct Entry {
  float frequency;
  float Frequency() const { return frequency; }
};

// Subtracting list.data() works because the result points into the caller's own list; -1 stands
// for a null result.
int ChosenIndex(const std::vector<Entry>& list, float r) {
  ScriptedRandom random;
  random.floats = {r};
  const Entry* chosen = ChooseWeighted(list, random);
  return chosen == nullptr ? -1 : static_cast<int>(chosen - list.data());
}

TEST(WeightedChoiceTest, WalksTheListAndFallsBackToTheFirstEntry) {
  const std::vector<Entry> list = {{0.25f}, {0.25f}, {0.5f}};
  struct Case {
    float r;
    int expected;
  };
  // A draw takes the first entry whose running sum exceeds it: 0.375 is past 0.25 but under 0.5,
  // so index 1. A draw of 1 equals the whole sum, no entry claims it, and index 0 is the fallback.
  for (const Case c : {Case{0.f, 0}, Case{0.2499f, 0}, Case{0.25f, 1}, Case{0.375f, 1},
                       Case{0.5f, 2}, Case{0.999f, 2}, Case{1.f, 0}}) {
    EXPECT_EQ(ChosenIndex(list, c.r), c.expected) << "r = " << c.r;
  }
}

TEST(WeightedChoiceTest, DrawsBetweenZeroAndTheSumInclusive) {
  const std::vector<Entry> list = {{0.5f}, {1.5f}, {2.f}};
  ScriptedRandom random;
  ChooseWeighted(list, random);
  ASSERT_EQ(random.calls.size(), 1u);
  EXPECT_FALSE(random.calls[0].isInt);
  EXPECT_EQ(random.calls[0].min, 0.0);
  EXPECT_EQ(random.calls[0].max, 4.0);
}

TEST(WeightedChoiceTest, ZeroFrequencyEntryIsOnlyEverTheFallback) {
  const std::vector<Entry> list = {{0.f}, {1.f}, {1.f}};
  // The first entry adds nothing to the running sum, so even a draw of 0 passes it.
  EXPECT_EQ(ChosenIndex(list, 0.f), 1);
  EXPECT_EQ(ChosenIndex(list, 1.f), 2);
  EXPECT_EQ(ChosenIndex(list, 2.f), 0);
}

TEST(WeightedChoiceTest, EmptyListGivesNothing) { EXPECT_EQ(ChosenIndex({}, 0.f), -1); }

// The gate draws in [0, 1] and gives nothing only when the draw is greater than the
// frequency; the weighted choice takes the next draw.
TEST(WeightedChoiceTest, GateRejectsOnlyDrawsGreaterThanTheFrequency) {
  const std::vector<Entry> list = {{1.f}, {1.f}};
  struct Case {
    float frequency;
    float gateDraw;
    bool passes;
  };
  for (const Case c : {Case{0.f, 0.f, true}, Case{0.f, 0.0001f, false}, Case{0.5f, 0.5f, true},
                       Case{0.5f, 0.5001f, false}, Case{1.f, 1.f, true}}) {
    ScriptedRandom random;
    // 1.5 is past the first entry's 1 and under the sum of 2, hence list[1] below.
    random.floats = {c.gateDraw, 1.5f};
    const Entry* chosen = ChooseGated(c.frequency, list, random);
    EXPECT_EQ(chosen != nullptr, c.passes) << c.frequency << " / " << c.gateDraw;
    if (chosen != nullptr) {
      EXPECT_EQ(chosen, &list[1]);
    }
    ASSERT_FALSE(random.calls.empty());
    EXPECT_EQ(random.calls[0].min, 0.0);
    EXPECT_EQ(random.calls[0].max, 1.0);
    EXPECT_EQ(random.calls.size(), c.passes ? 2u : 1u);
  }
}

}  // namespace
}  // namespace Brisvane
