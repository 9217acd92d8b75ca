// The configuration records turn their min/max pairs into values: integer pairs in
// [min, max), float pairs in [min, max], each from its own pair.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <functional>
#include <string>
#include <vector>

#include "game/data/boss_state_configuration.h"
#include "game/data/level_configuration.h"
#include "scripted_random.h"

namespace Brisvane {
namespace {

using nlohmann::json;
using testing::ScriptedRandom;

// A row ties one draw method to the single call it should make on the random source. The loop in
// the test below runs the draw against a scripted source, then compares the recorded kind and
// bounds with the row, so a new draw method is covered by adding a row.
struct DrawCase {
  std::string name;
  // Integer draws are widened to double so that both kinds fit one signature. The values used here
  // are exactly representable, so the checks can compare with equality.
  std::function<double(IRandomSource&)> draw;
  // Selects the expected result as well as the expected kind of call: the upper bound is excluded
  // for integers and included for floats.
  bool isInt;
  double min;
  double max;
};

// Every pair gets distinct bounds, so a draw from the wrong pair or of the wrong kind shows.
TEST(ConfigurationDrawsTest, EachDrawUsesItsOwnPairAndRangeKind) {
  const auto level = json::parse(R"({
    "minInitialLetterAmount": 2, "maxInitialLetterAmount": 4,
    "minCoinItemAmountPerWave": 3, "maxCoinItemAmountPerWave": 7,
    "minBigWaveAmount": 1, "maxBigWaveAmount": 3,
    "minTargetAmountPerBigWave": 8, "maxTargetAmountPerBigWave": 12,
    "minBigWaveDelayTime": 0.25, "maxBigWaveDelayTime": 0.75,
    "minTargetAmountPerNormalWave": 4, "maxTargetAmountPerNormalWave": 6,
    "minNormalWaveDelayTime": 1.25, "maxNormalWaveDelayTime": 2.5,
    "minTargetMovementSpeed": 6, "maxTargetMovementSpeed": 9
  })")
                         .get<LevelConfiguration>();
  // Health is written in whole numbers but drawn as a float pair, so 700 itself can come out,
  // while the number pair 11 to 20 stops at 19.
  const auto target = json::parse(R"({"minNumber": 11, "maxNumber": 20, "minHealthAmount": 600,
                      "maxHealthAmount": 700})")
                          .get<TargetConfiguration>();
  const auto boss = json::parse(R"({"minHealthAmount": 4000, "maxHealthAmount": 5000,
                                    "minMovementSpeed": 2, "maxMovementSpeed": 5})")
                        .get<BossConfiguration>();
  const auto stage = json::parse(R"({"minInitialLetterAmount": 3, "maxInitialLetterAmount": 6})")
                         .get<BossStateConfiguration>();

  // The lambdas hold references to the records above, which therefore have to outlive this table.
  const std::vector<DrawCase> cases = {
      {"InitialLetterAmount", [&](auto& r) { return level.DrawInitialLetterAmount(r); }, true, 2,
       4},
      {"CoinItemAmountPerWave", [&](auto& r) { return level.DrawCoinItemAmountPerWave(r); }, true,
       3, 7},
      {"BigWaveAmount", [&](auto& r) { return level.DrawBigWaveAmount(r); }, true, 1, 3},
      {"TargetAmountPerBigWave", [&](auto& r) { return level.DrawTargetAmountPerBigWave(r); }, true,
       8, 12},
      {"BigWaveDelayTime", [&](auto& r) { return level.DrawBigWaveDelayTime(r); }, false, 0.25,
       0.75},
      {"TargetAmountPerNormalWave", [&](auto& r) { return level.DrawTargetAmountPerNormalWave(r); },
       true, 4, 6},
      {"NormalWaveDelayTime", [&](auto& r) { return level.DrawNormalWaveDelayTime(r); }, false,
       1.25, 2.5},
      {"TargetMovementSpeed", [&](auto& r) { return level.DrawTargetMovementSpeed(r); }, true, 6,
       9},
      {"TargetNumber", [&](auto& r) { return target.DrawNumber(r); }, true, 11, 20},
      {"TargetHealth", [&](auto& r) { return target.DrawHealthAmount(r); }, false, 600, 700},
      {"BossHealth", [&](auto& r) { return boss.DrawHealthAmount(r); }, false, 4000, 5000},
      {"BossSpeed", [&](auto& r) { return boss.DrawMovementSpeed(r); }, true, 2, 5},
      {"StageInitialLetterAmount", [&](auto& r) { return stage.DrawInitialLetterAmount(r); }, true,
       3, 6},
  };
  for (const auto& c : cases) {
    // A new source for each row keeps the recorded calls of one draw apart from those of the next.
    ScriptedRandom random;  // answers the highest value allowed
    const double value = c.draw(random);
    // Fatal on purpose, because calls[0] below may only be read when a call was recorded.
    ASSERT_EQ(random.calls.size(), 1u) << c.name;
    EXPECT_EQ(random.calls[0].isInt, c.isInt) << c.name;
    EXPECT_EQ(random.calls[0].min, c.min) << c.name;
    EXPECT_EQ(random.calls[0].max, c.max) << c.name;
    // For the integer pair 2 and 4 the highest answer is 3; for the float pair 0.25 and 0.75 it is
    // 0.75.
    EXPECT_EQ(value, c.isInt ? c.max - 1 : c.max) << c.name;
  }
}

TEST(ConfigurationDrawsTest, BoostUpAmountOfTheDefaultsIsAlwaysOne) {
  const BoosterConfiguration defaults;
  ScriptedRandom random;  // the highest value [1, 2) allows is still 1
  EXPECT_EQ(defaults.DrawBoostUpAmount(random), 1);
  // The result 1 alone could come from a constant; the recorded call proves that the default
  // bounds 1 and 2 really reach the source.
  ASSERT_EQ(random.calls.size(), 1u);
  EXPECT_TRUE(random.calls[0].isInt);
  EXPECT_EQ(random.calls[0].min, 1.0);
  EXPECT_EQ(random.calls[0].max, 2.0);
}

// The half-open range [3, 3) holds no integer, so equal bounds need a rule of their own: the
// shared bound is the result, not the scripted 99.
TEST(ConfigurationDrawsTest, EqualIntegerBoundsGiveThatBound) {
  const auto booster =
      json::parse(R"({"minBoostUpAmount": 3, "maxBoostUpAmount": 3})").get<BoosterConfiguration>();
  ScriptedRandom random;
  random.ints = {99};  // a source that ignored the rule would hand this out
  EXPECT_EQ(booster.DrawBoostUpAmount(random), 3);
}

// A gated choice draws first against the gate frequency and gives null when the draw is above it.
// Otherwise a second draw, from 0 to the sum of the entries' frequencies, picks the entry by
// running total.
TEST(ConfigurationDrawsTest, ExtraLetterAndBoosterAreGatedByTheirOwnFrequency) {
  const auto level = json::parse(R"({
    "extraLetterFrequency": 0, "boosterFrequency": 1,
    "listTargetConfiguration": [{"frequency": 1}, {"frequency": 3}],
    "listExtraLetterConfiguration": [{"letterType": "B", "frequency": 1}],
    "listBoosterConfiguration": [{"boosterType": "BULLET_DISTANCE_BOOSTER", "frequency": 1},
                                 {"boosterType": "BULLET_AMOUNT_BOOSTER", "frequency": 1}]
  })")
                         .get<LevelConfiguration>();

  ScriptedRandom random;
  random.floats = {0.5f};  // gate draw: above 0, not above 1
  // The list has an entry with a positive frequency, so null here comes from the gate and not from
  // an empty list.
  EXPECT_EQ(level.ChooseExtraLetterConfiguration(random), nullptr);

  random.floats = {0.5f, 1.5f};  // gate, then r in [0, 2]
  const BoosterConfiguration* booster = level.ChooseBoosterConfiguration(random);
  ASSERT_NE(booster, nullptr);
  // The running totals are 1 and 2; 1.5 lies past the first and within the second, so the second
  // booster is picked.
  EXPECT_EQ(booster->BoosterType(), BoosterType::BULLET_AMOUNT_BOOSTER);

  // The gate compares inclusively, so a frequency of 0 still lets a draw of exactly 0 through. The
  // second 0 then picks the only entry.
  random.floats = {0.f, 0.f};  // a draw of exactly 0 passes a gate of 0
  const LetterConfiguration* extra = level.ChooseExtraLetterConfiguration(random);
  ASSERT_NE(extra, nullptr);
  EXPECT_EQ(extra->LetterType(), LetterType::B);

  // Targets are not gated: the only draw is r in [0, 4].
  ScriptedRandom targets;
  targets.floats = {2.f};
  // The running totals are 1 and 4, so 2 lands on the second target. Comparing addresses shows
  // that the result points into the record's own list, so it must not be used after the record is
  // gone.
  EXPECT_EQ(level.ChooseTargetConfiguration(targets), &level.ListTargetConfiguration()[1]);
  ASSERT_EQ(targets.calls.size(), 1u);
  // The upper limit is the sum of the frequencies, 1 + 3; they are weights and need not add up to
  // 1.
  EXPECT_EQ(targets.calls[0].max, 4.0);
}

}  // namespace
}  // namespace Brisvane
