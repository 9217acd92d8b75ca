// Reading the configuration records from JSON content.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <string>
#include <vector>

#include "game/data/boss_state_configuration.h"
#include "game/data/canon_configuration_object.h"
#include "game/data/config_error.h"
#include "game/data/letter_configuration_object.h"
#include "game/data/letter_object_configuration.h"
#include "game/data/level_configuration.h"
#include "game/data/platform_type_configuration.h"

namespace Brisvane {
namespace {

using nlohmann::json;

// Reading an object without keys must change nothing, so the values seen are those the
// constructors set. The numbers are repeated here as literals, which means that a changed default
// has to be changed in this test too.
TEST(ConfigurationJsonTest, EmptyObjectsKeepTheConstructorDefaults) {
  const auto level = json::object().get<LevelConfiguration>();
  EXPECT_EQ(level.MinLevel(), 1);
  EXPECT_EQ(level.MaxLevel(), 1);
  EXPECT_EQ(level.PlatformType(), PlatformType::GREEN_PLATFORM);
  EXPECT_EQ(level.BackgroundTopColor(), Color(1.f, 1.f, 1.f, 1.f));
  EXPECT_EQ(level.BackgroundBottomColor(), Color(1.f, 1.f, 1.f, 1.f));
  EXPECT_EQ(level.BackgroundMusicClip(), "");
  // Integer pairs are drawn from [min, max), so the defaults 1 and 5 give 1 to 4 letters, never 5.
  EXPECT_EQ(level.MinInitialLetterAmount(), 1);
  EXPECT_EQ(level.MaxInitialLetterAmount(), 5);
  EXPECT_TRUE(level.ListPurchasableCanon().empty());
  EXPECT_EQ(level.MinCoinItemAmountPerWave(), 1);
  EXPECT_EQ(level.MaxCoinItemAmountPerWave(), 5);
  EXPECT_EQ(level.MinBigWaveAmount(), 2);
  EXPECT_EQ(level.MaxBigWaveAmount(), 6);
  EXPECT_EQ(level.MinTargetAmountPerBigWave(), 5);
  EXPECT_EQ(level.MaxTargetAmountPerBigWave(), 10);
  EXPECT_EQ(level.MinBigWaveDelayTime(), 0.5f);
  EXPECT_EQ(level.MaxBigWaveDelayTime(), 2.f);
  EXPECT_EQ(level.MinTargetAmountPerNormalWave(), 5);
  EXPECT_EQ(level.MaxTargetAmountPerNormalWave(), 10);
  EXPECT_EQ(level.MinNormalWaveDelayTime(), 1.f);
  EXPECT_EQ(level.MaxNormalWaveDelayTime(), 2.f);
  EXPECT_EQ(level.MinTargetMovementSpeed(), 5);
  EXPECT_EQ(level.MaxTargetMovementSpeed(), 10);
  EXPECT_TRUE(level.ListTargetConfiguration().empty());
  EXPECT_EQ(level.ExtraLetterFrequency(), 0.1f);
  EXPECT_TRUE(level.ListExtraLetterConfiguration().empty());
  EXPECT_EQ(level.BoosterFrequency(), 0.1f);
  EXPECT_TRUE(level.ListBoosterConfiguration().empty());

  const auto stage = json::object().get<BossStateConfiguration>();
  EXPECT_EQ(stage.InitLevel(), 10);
  EXPECT_EQ(stage.PlatformType(), PlatformType::GREEN_PLATFORM);
  EXPECT_EQ(stage.MinInitialLetterAmount(), 1);
  EXPECT_EQ(stage.MaxInitialLetterAmount(), 5);
  EXPECT_EQ(stage.BossDelayTime(), 0.5f);
  EXPECT_TRUE(stage.ListBossConfiguration().empty());

  const auto boss = json::object().get<BossConfiguration>();
  EXPECT_EQ(boss.BossType(), BossType::BLUE_TANK);
  // Health bounds are floats while the speed bounds below are integers, which decides whether the
  // upper bound itself can be drawn.
  EXPECT_EQ(boss.MinHealthAmount(), 200.f);
  EXPECT_EQ(boss.MaxHealthAmount(), 500.f);
  EXPECT_EQ(boss.MinMovementSpeed(), 5);
  EXPECT_EQ(boss.MaxMovementSpeed(), 10);

  const auto target = json::object().get<TargetConfiguration>();
  EXPECT_EQ(target.MinNumber(), 1);
  EXPECT_EQ(target.MaxNumber(), 10);
  EXPECT_EQ(target.MinHealthAmount(), 500.f);
  EXPECT_EQ(target.MaxHealthAmount(), 1500.f);
  EXPECT_EQ(target.Frequency(), 0.1f);
  EXPECT_EQ(target.Color(), Color(0.5f, 0.5f, 0.5f, 1.f));

  const auto extra = json::object().get<LetterConfiguration>();
  EXPECT_EQ(extra.LetterType(), LetterType::A);
  EXPECT_EQ(extra.Frequency(), 0.1f);

  const auto booster = json::object().get<BoosterConfiguration>();
  EXPECT_EQ(booster.BoosterType(), BoosterType::LETTER_DAMAGE_BOOSTER);
  EXPECT_EQ(booster.Frequency(), 0.1f);
  // With the upper bound excluded, 1 and 2 leave 1 as the only possible boost; the draws test
  // depends on this pair.
  EXPECT_EQ(booster.MinBoostUpAmount(), 1);
  EXPECT_EQ(booster.MaxBoostUpAmount(), 2);

  const auto letterAsset = json::object().get<LetterConfigurationObject>();
  EXPECT_EQ(letterAsset.DamageAmount(), 50.f);
  EXPECT_EQ(letterAsset.BulletDistanceAmount(), 30.f);
  EXPECT_EQ(letterAsset.BulletMovementSpeed(), 50.f);
  EXPECT_EQ(letterAsset.BulletAmountPerMinute(), 30);

  const auto canonAsset = json::object().get<CanonConfigurationObject>();
  EXPECT_EQ(canonAsset.DamageAmount(), 50.f);
  EXPECT_EQ(canonAsset.BulletAmount(), 3);
  EXPECT_EQ(canonAsset.BulletMovementSpeed(), 50.f);
  EXPECT_EQ(canonAsset.PriceToPurchase(), 200);
}

// The input sets only some keys, often one half of a min/max pair, so that each bound can be seen
// to fall back to its default on its own.
TEST(ConfigurationJsonTest, ReadsEveryKindOfFieldAndKeepsDefaultsForMissingKeys) {
  const auto level = json::parse(R"({
    "minLevel": 3, "maxLevel": 8,
    "platformType": "PURPLE_PLATFORM",
    "backgroundTopColor": [0.1, 0.2, 0.3, 0.4],
    "backgroundBottomColor": [0, 0.5, 1],
    "backgroundMusicClip": "music_meadow",
    "listPurchasableCanon": ["CANON_2", "CANON_0"],
    "minTargetMovementSpeed": 6,
    "maxBigWaveDelayTime": 3,
    "listTargetConfiguration": [
      {"minNumber": 2, "maxNumber": 4, "frequency": 0.75, "color": [1, 0, 0, 1]},
      {}
    ],
    "extraLetterFrequency": 0.25,
    "listExtraLetterConfiguration": [{"letterType": "C", "frequency": 0.5}],
    "listBoosterConfiguration": [{"boosterType": "BULLET_SPEED_BOOSTER", "maxBoostUpAmount": 3}]
  })")
                         .get<LevelConfiguration>();

  EXPECT_EQ(level.MinLevel(), 3);
  EXPECT_EQ(level.MaxLevel(), 8);
  EXPECT_EQ(level.PlatformType(), PlatformType::PURPLE_PLATFORM);
  // The JSON numbers are parsed as doubles and narrowed to float, which gives the same values as
  // the float literals, so exact comparison works.
  EXPECT_EQ(level.BackgroundTopColor(), Color(0.1f, 0.2f, 0.3f, 0.4f));
  // Only three channels are given in the input; the missing alpha becomes 1, fully opaque.
  EXPECT_EQ(level.BackgroundBottomColor(), Color(0.f, 0.5f, 1.f, 1.f));
  EXPECT_EQ(level.BackgroundMusicClip(), "music_meadow");
  // The list keeps the order of the input, not the order of the enum, so CANON_2 stays ahead of
  // CANON_0.
  EXPECT_EQ(level.ListPurchasableCanon(),
            (std::vector<CanonType>{CanonType::CANON_2, CanonType::CANON_0}));
  EXPECT_EQ(level.MinTargetMovementSpeed(), 6);
  // The maximum was not in the input: giving a minimum of 6 leaves the default maximum of 10 in
  // place.
  EXPECT_EQ(level.MaxTargetMovementSpeed(), 10);
  // The input has the whole number 3, which a float field accepts. The reverse does not hold: a
  // fraction in an integer field is an error, as the bad-value cases show.
  EXPECT_EQ(level.MaxBigWaveDelayTime(), 3.f);
  EXPECT_EQ(level.MinBigWaveDelayTime(), 0.5f);
  EXPECT_EQ(level.ExtraLetterFrequency(), 0.25f);
  EXPECT_EQ(level.BoosterFrequency(), 0.1f);

  // Fatal, since the lines below index the list and would read past its end if an entry were
  // missing.
  ASSERT_EQ(level.ListTargetConfiguration().size(), 2u);
  const auto& first = level.ListTargetConfiguration()[0];
  EXPECT_EQ(first.MinNumber(), 2);
  EXPECT_EQ(first.MaxNumber(), 4);
  EXPECT_EQ(first.Frequency(), 0.75f);
  EXPECT_EQ(first.Color(), Color(1.f, 0.f, 0.f, 1.f));
  // Defaults also apply inside list entries: this target sets no health, so it keeps 1500.
  EXPECT_EQ(first.MaxHealthAmount(), 1500.f);
  // The second entry is an empty object. It still counts as a target and carries the default
  // frequency of 0.1, so it takes part in weighted choices.
  EXPECT_EQ(level.ListTargetConfiguration()[1].Frequency(), 0.1f);

  ASSERT_EQ(level.ListExtraLetterConfiguration().size(), 1u);
  EXPECT_EQ(level.ListExtraLetterConfiguration()[0].LetterType(), LetterType::C);
  ASSERT_EQ(level.ListBoosterConfiguration().size(), 1u);
  EXPECT_EQ(level.ListBoosterConfiguration()[0].BoosterType(), BoosterType::BULLET_SPEED_BOOSTER);
  EXPECT_EQ(level.ListBoosterConfiguration()[0].MaxBoostUpAmount(), 3);
  // Only the maximum of 3 was given, so the pair is 1 and 3 and a draw can give 1 or 2.
  EXPECT_EQ(level.ListBoosterConfiguration()[0].MinBoostUpAmount(), 1);

  const auto stage = json::parse(R"({"initLevel": 20, "bossDelayTime": 1.5,
    "listBossConfiguration": [{"bossType": "BLACK_SNAKE", "maxHealthAmount": 9000}]})")
                         .get<BossStateConfiguration>();
  EXPECT_EQ(stage.InitLevel(), 20);
  EXPECT_EQ(stage.BossDelayTime(), 1.5f);
  ASSERT_EQ(stage.ListBossConfiguration().size(), 1u);
  EXPECT_EQ(stage.ListBossConfiguration()[0].BossType(), BossType::BLACK_SNAKE);
  EXPECT_EQ(stage.ListBossConfiguration()[0].MaxHealthAmount(), 9000.f);

  const auto look = json::parse(R"({"letterType": "M", "letterMesh": "letter_m",
    "letterMaterial": "toon_m"})")
                        .get<LetterObjectConfiguration>();
  EXPECT_EQ(look.LetterType(), LetterType::M);
  EXPECT_EQ(look.LetterMesh(), "letter_m");
  EXPECT_EQ(look.LetterMaterial(), "toon_m");

  const auto platform = json::parse(R"({"platformType": "RED_PLATFORM",
    "platformMesh": "platform", "platformMaterial": null})")
                            .get<PlatformTypeConfiguration>();
  EXPECT_EQ(platform.PlatformType(), PlatformType::RED_PLATFORM);
  EXPECT_EQ(platform.PlatformMesh(), "platform");
  // A null in the input is accepted for a name field and reads as an empty name, whereas a number
  // there is an error.
  EXPECT_EQ(platform.PlatformMaterial(), "");
}

// Each text is read as a LevelConfiguration and must fail with exactly the given message. The
// message starts with the path to the bad value: list positions count from 0 in brackets and
// nested fields follow a dot, as in listTargetConfiguration[1].frequency. An error in the
// outermost value has no path.
TEST(ConfigurationJsonTest, BadValuesThrowAnErrorNamingTheKeyAndTheValue) {
  struct Case {
    const char* text;
    const char* message;
  };
  // The rows fix how strict the reader is. Numbers in quotes, booleans as numbers and enum values
  // given as numbers are refused, and enum names are case-sensitive, so "a" is no LetterType.
  // 3000000000 is whole but exceeds the 32-bit limit of 2147483647. Colour channels of 255 are
  // refused rather than scaled. An unknown key is an error as well; otherwise a misspelt minLevle
  // would quietly leave the default in place.
  const std::vector<Case> cases = {
      {R"({"platformType": "MAGENTA_PLATFORM"})",
       R"(platformType: unknown PlatformType name "MAGENTA_PLATFORM")"},
      {R"({"platformType": 2})", "platformType: expected a PlatformType name, got 2"},
      {R"({"minLevel": "3"})", R"(minLevel: expected a whole number, got "3")"},
      {R"({"minLevel": 2.5})", "minLevel: expected a whole number, got 2.5"},
      {R"({"minLevel": 3000000000})", "minLevel: number out of range: 3000000000"},
      {R"({"extraLetterFrequency": true})", "extraLetterFrequency: expected a number, got true"},
      {R"({"backgroundMusicClip": 5})", "backgroundMusicClip: expected a name, got 5"},
      {R"({"backgroundTopColor": [255, 0, 0, 1]})",
       "backgroundTopColor: expected colour channels in [0, 1], got [255,0,0,1]"},
      {R"({"backgroundTopColor": "red"})",
       R"(backgroundTopColor: expected a colour [r, g, b, a], got "red")"},
      {R"({"listPurchasableCanon": ["CANON_1", "CANON_X"]})",
       R"(listPurchasableCanon[1]: unknown CanonType name "CANON_X")"},
      {R"({"listPurchasableCanon": "CANON_1"})",
       R"(listPurchasableCanon: expected a list, got "CANON_1")"},
      {R"({"listTargetConfiguration": [{}, {"frequency": "x"}]})",
       R"(listTargetConfiguration[1].frequency: expected a number, got "x")"},
      {R"({"listTargetConfiguration": [7]})",
       "listTargetConfiguration[0]: expected a TargetConfiguration object, got 7"},
      {R"({"listExtraLetterConfiguration": [{"letterType": "a"}]})",
       R"(listExtraLetterConfiguration[0].letterType: unknown LetterType name "a")"},
      {R"({"minLevle": 1})", "minLevle: not a field of LevelConfiguration"},
      {R"({"listBoosterConfiguration": [{"boostUpAmount": 2}]})",
       "listBoosterConfiguration[0].boostUpAmount: not a field of BoosterConfiguration"},
      {R"([1, 2])", "expected a LevelConfiguration object, got [1,2]"},
  };
  for (const auto& c : cases) {
    // Only ConfigError is caught. An exception of another type, such as one from the JSON library
    // itself, leaves the loop and fails the test.
    try {
      (void)json::parse(c.text).get<LevelConfiguration>();
      // Reached only when the read succeeded. The failure is not fatal, so the remaining rows
      // still run.
      ADD_FAILURE() << "no error for " << c.text;
    } catch (const ConfigError& e) {
      // The conversion to std::string makes this a comparison of text; two char pointers would be
      // compared by address.
      EXPECT_EQ(std::string(e.what()), c.message) << c.text;
    }
  }
}

// Reading must be all or nothing: a record that already holds values keeps every one of them when
// a later read fails, even for keys whose new values were valid.
TEST(ConfigurationJsonTest, FailedReadLeavesTheRecordAsItWas) {
  auto stage = json::parse(R"({"initLevel": 30, "listBossConfiguration": [{}]})")
                   .get<BossStateConfiguration>();
  // from_json is called directly because get would fill a new record and could not show what
  // happens to an existing one. The new initLevel of 40 is valid and only the boss type is bad, so
  // a reader that stored fields as it went could leave 40 behind.
  EXPECT_THROW(from_json(json::parse(R"({"initLevel": 40, "listBossConfiguration":
                                          [{"bossType": "PURPLE_TANK"}]})"),
                         stage),
               ConfigError);
  EXPECT_EQ(stage.InitLevel(), 30);
  // The single default boss from the first read is still there; the list was neither cleared nor
  // extended by the failed one.
  EXPECT_EQ(stage.ListBossConfiguration().size(), 1u);
}

}  // namespace
}  // namespace Brisvane
