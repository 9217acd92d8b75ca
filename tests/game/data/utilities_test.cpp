/*
 * Checks the shared helpers: letter succession, digit lookup, firing interval, health and time
 * text, the tutorial flag, and the loading of letter and cannon values. The pure helpers are run
 * over small tables of cases. The others read through the global platform object, so a guard
 * installs an in-memory store for the test and puts the previous one back at its end. The asset
 * tests also follow the cache: when a file is read again, and that a failed load leaves nothing
 * behind.
 */
#include "game/data/utilities.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <set>
#include <string>
#include <vector>

#include "game/data/settings_keys.h"
#include "platform/platform.h"
#include "platform/recording/memory_settings_store.h"
#include "test_asset_stores.h"

namespace Brisvane {
namespace {

using testing::InMemoryAssetStore;
using testing::ScopedAssetStore;

TEST(UtilitiesTest, NextLetterIsTheFollowingOneAndZStaysZ) {
  struct Case {
    LetterType previous;
    LetterType next;
  };
  // Values outside the enumeration give Z as well. For -1 this shows that the range is checked
  // before stepping on, since plain addition would give 0, which is A.
  for (const Case c : {Case{LetterType::A, LetterType::B}, Case{LetterType::X, LetterType::Y},
                       Case{LetterType::Y, LetterType::Z}, Case{LetterType::Z, LetterType::Z},
                       Case{static_cast<LetterType>(26), LetterType::Z},
                       Case{static_cast<LetterType>(-1), LetterType::Z}}) {
    EXPECT_EQ(Utilities::GetNextLetterType(c.previous), c.next) << static_cast<int>(c.previous);
  }
}

TEST(UtilitiesTest, DigitTypeOfACharacterFallsBackToNine) {
  struct Case {
    const char* number;
    DigitType digit;
  };
  // Only a text of exactly one digit is recognised: 08 and the enumerator's own name both fall
  // back. A result of DIGIT_9 therefore does not prove that the text was 9.
  for (const Case c :
       {Case{"0", DigitType::DIGIT_0}, Case{"3", DigitType::DIGIT_3}, Case{"8", DigitType::DIGIT_8},
        Case{"9", DigitType::DIGIT_9}, Case{"", DigitType::DIGIT_9}, Case{"x", DigitType::DIGIT_9},
        Case{"08", DigitType::DIGIT_9}, Case{"DIGIT_1", DigitType::DIGIT_9}}) {
    EXPECT_EQ(Utilities::GetDigitType(c.number), c.digit) << '"' << c.number << '"';
  }
}

TEST(UtilitiesTest, RateOfFireIsSecondsBetweenShots) {
  EXPECT_FLOAT_EQ(Utilities::CalculateRateOfFire(30), 2.f);
  EXPECT_FLOAT_EQ(Utilities::CalculateRateOfFire(20), 3.f);
  EXPECT_FLOAT_EQ(Utilities::CalculateRateOfFire(120), 0.5f);
  // 60 / 45 is about 1.33; integer division would cut it to 1, and the 0.5 above to 0.
  EXPECT_FLOAT_EQ(Utilities::CalculateRateOfFire(45), 60.f / 45.f);
  // Zero shots per minute gives an endless wait instead of an integer division by zero, so callers
  // must cope with infinity.
  EXPECT_EQ(Utilities::CalculateRateOfFire(0), std::numeric_limits<float>::infinity());
}

TEST(UtilitiesTest, HealthTextIsThousandsRoundedToTwoPlacesHalvesToEven) {
  struct Case {
    float health;
    const char* text;
  };
  // The value is divided by 1000 as a float before rounding, so the float's own error decides
  // near-halves: 0.025f lies just above the half and gives 0.03, while 0.015f lies just below and
  // gives 0.01. Trailing zeros are dropped, -0.001 loses its sign along with its digits, and large
  // values stay in K without an exponent.
  const std::vector<Case> cases = {
      {500.f, "0.5K"},     {1500.f, "1.5K"},        {1234.f, "1.23K"}, {1000.f, "1K"},
      {0.f, "0K"},         {1005.f, "1K"},                             // 1.005f is 1.00499...
      {999999.f, "1000K"}, {125.f, "0.12K"},        {375.f, "0.38K"},  // exact halves
      {135.f, "0.14K"},    {15.f, "0.01K"},         {25.f, "0.03K"},   // just under / over
      {5.f, "0K"},         {1234567.f, "1234.57K"}, {1e6f, "1000K"},   {-1500.f, "-1.5K"},
      {-1.f, "0K"},        {1e12f, "1000000000K"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(Utilities::ConvertHealth(c.health), c.text) << c.health;
  }
}

TEST(UtilitiesTest, TimeTextIsUnpaddedHoursMinutesSeconds) {
  struct Case {
    double seconds;
    const char* text;
  };
  // The seconds are first rounded to a whole number, halves to even, so 2.5 gives 2 and 3.5 gives
  // 4. Then 3725 splits into 1 * 3600 + 2 * 60 + 5. Hours do not wrap into days: 90061 gives 25.
  const std::vector<Case> cases = {
      {3725.0, "1:2:5"}, {59.0, "0:0:59"},  {86400.0, "24:0:0"},
      {0.0, "0:0:0"},    {3600.0, "1:0:0"}, {61.4, "0:1:1"},
      {2.5, "0:0:2"},    {3.5, "0:0:4"},    {90061.0, "25:1:1"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(Utilities::SecondsToTimeFormat(c.seconds), c.text) << c.seconds;
  }
}

// Swaps the global settings store for the lifetime of the object. It owns neither store, so the
// one passed in must outlive it.
class ScopedSettings {
 public:
  explicit ScopedSettings(platform::ISettingsStore& store) : previous_(platform::Get().settings) {
    platform::Get().settings = &store;
  }
  ~ScopedSettings() { platform::Get().settings = previous_; }

 private:
  platform::ISettingsStore* previous_;
};

TEST(UtilitiesTest, TutorialIsShownUntilTheStoredFlagIsOne) {
  platform::MemorySettingsStore store;
  // Declared after the store, so it is destroyed first and the global pointer never refers to a
  // dead store.
  ScopedSettings scope(store);
  // A missing flag and a stored 2 both give false and a stored 1 gives true, so the flag is
  // compared with 1 and not merely tested for being non-zero.
  EXPECT_FALSE(Utilities::IsShowTutorial());
  store.SetInt("ORVELLA_TUTORIAL", 1);
  EXPECT_TRUE(Utilities::IsShowTutorial());
  store.SetInt("ORVELLA_TUTORIAL", 2);
  EXPECT_FALSE(Utilities::IsShowTutorial());
}

TEST(SettingsKeysTest, KeysAreDistinctAndKeepTheStoredNames) {
  const std::vector<std::string> keys = {
      SettingsKeys::PPK_SAVED_LEVEL,
      SettingsKeys::PPK_SAVED_USER_NAME,
      SettingsKeys::PPK_TOTAL_COINS,
      SettingsKeys::PPK_SOUND,
      SettingsKeys::PPK_MUSIC,
      SettingsKeys::PPK_SELECTED_CHARACTER,
      SettingsKeys::PPK_CHARACTER_LEVEL,
      SettingsKeys::PPK_IS_CLAIMED_LAST_REWARD,
      SettingsKeys::PPK_SAVED_DAY_TIME_OF_LATEST_REWARD,
      SettingsKeys::PPK_SAVED_DAILY_REWARD_CONFIGURATION_INDEX,
      SettingsKeys::PPK_PASSED_BOSS_STATE,
      SettingsKeys::PPK_TUTORIAL,
  };
  // A set drops duplicates, so equal sizes mean distinct keys. Two settings sharing a key would
  // overwrite each other.
  EXPECT_EQ(std::set<std::string>(keys.begin(), keys.end()).size(), keys.size());
  // rfind with position 0 can match only at the start of the text, which makes it a prefix test.
  for (const auto& key : keys) EXPECT_EQ(key.rfind("ORVELLA_", 0), 0u) << key;
  // The stored names that differ from their constants' names.
  EXPECT_STREQ(SettingsKeys::PPK_SAVED_USER_NAME, "ORVELLA_SAVED_USERNAME");
  EXPECT_STREQ(SettingsKeys::PPK_SELECTED_CHARACTER, "ORVELLA_CURRENT_CHARACTER_INDEX");
  EXPECT_STREQ(SettingsKeys::PPK_CHARACTER_LEVEL, "ORVELLA_CHARACTER_LEVEL_");
}

// Each test gets a fresh fixture, so it starts with no files, a read count of zero and an empty
// asset cache. The store is declared before the scope because the scope holds a reference to it
// and must be destroyed first.
class DataAssetParamsTest : public ::testing::Test {
 protected:
  InMemoryAssetStore store;
  ScopedAssetStore scope{store};
};

TEST_F(DataAssetParamsTest, LetterParamsAreCopiedFromTheLettersAsset) {
  // The key is a folder plus the enumerator's name, without an extension. The four values differ,
  // so a field copied to the wrong place shows.
  store.files["Letter_Configs/Q"] = R"({"damageAmount": 11, "bulletDistanceAmount": 22,
    "bulletMovementSpeed": 33, "bulletAmountPerMinute": 44})";
  const LetterParams params = Utilities::GetLetterParams(LetterType::Q);
  EXPECT_EQ(params.DamageAmount(), 11.f);
  EXPECT_EQ(params.BulletDistanceAmount(), 22.f);
  EXPECT_EQ(params.BulletMovementSpeed(), 33.f);
  EXPECT_EQ(params.BulletAmountPerMinute(), 44);
}

TEST_F(DataAssetParamsTest, CanonParamsAreCopiedFromTheModelsAsset) {
  store.files["Canon_Configs/CANON_3"] = R"({"damageAmount": 55, "bulletAmount": 6,
    "bulletMovementSpeed": 77, "priceToPurchase": 880})";
  const CanonParams params = Utilities::GetCanonParams(CanonType::CANON_3);
  EXPECT_EQ(params.DamageAmount(), 55.f);
  EXPECT_EQ(params.BulletAmount(), 6);
  EXPECT_EQ(params.BulletMovementSpeed(), 77.f);
  EXPECT_EQ(params.PriceToPurchase(), 880);
}

TEST_F(DataAssetParamsTest, MissingKeysTakeTheAssetDefaults) {
  store.files["Letter_Configs/A"] = R"({"damageAmount": 12})";
  // An empty object is a valid asset: every value then comes from the defaults.
  store.files["Canon_Configs/CANON_0"] = R"({})";
  const LetterParams letter = Utilities::GetLetterParams(LetterType::A);
  EXPECT_EQ(letter.DamageAmount(), 12.f);
  EXPECT_EQ(letter.BulletDistanceAmount(), 30.f);
  EXPECT_EQ(letter.BulletMovementSpeed(), 50.f);
  EXPECT_EQ(letter.BulletAmountPerMinute(), 30);
  const CanonParams canon = Utilities::GetCanonParams(CanonType::CANON_0);
  EXPECT_EQ(canon.DamageAmount(), 50.f);
  EXPECT_EQ(canon.BulletAmount(), 3);
  EXPECT_EQ(canon.BulletMovementSpeed(), 50.f);
  EXPECT_EQ(canon.PriceToPurchase(), 200);
}

// A letter asks for its values on every set-up and boost: the file is read once, and each
// caller still gets a record of its own.
TEST_F(DataAssetParamsTest, AssetIsReadOnceAndEveryCallGetsItsOwnRecord) {
  store.files["Letter_Configs/C"] = R"({"damageAmount": 70})";
  LetterParams first = Utilities::GetLetterParams(LetterType::C);
  // Changing the returned record must not reach the cache; the second call still reads 70.
  first.SetDamageAmount(9999.f);
  const LetterParams second = Utilities::GetLetterParams(LetterType::C);
  EXPECT_EQ(second.DamageAmount(), 70.f);
  EXPECT_EQ(store.loads, 1);

  Utilities::ClearAssetCache();
  (void)Utilities::GetLetterParams(LetterType::C);
  EXPECT_EQ(store.loads, 2);
}

TEST_F(DataAssetParamsTest, AnotherAssetStoreIsReadAfresh) {
  store.files["Canon_Configs/CANON_1"] = R"({"priceToPurchase": 100})";
  EXPECT_EQ(Utilities::GetCanonParams(CanonType::CANON_1).PriceToPurchase(), 100);
  InMemoryAssetStore other;
  other.files["Canon_Configs/CANON_1"] = R"({"priceToPurchase": 150})";
  // Installing the second store clears the cache, so the 100 read above cannot be served again. At
  // the end of the test this guard goes first and puts the fixture's store back.
  ScopedAssetStore otherScope(other);
  EXPECT_EQ(Utilities::GetCanonParams(CanonType::CANON_1).PriceToPurchase(), 150);
}

// Takes a plain function pointer, so only lambdas without captures fit; they reach the store
// through the global platform object. If nothing is thrown, the fallback text makes the caller's
// comparison fail.
std::string ErrorOf(void (*call)()) {
  try {
    call();
  } catch (const platform::AssetError& e) {
    return e.what();
  }
  return "no AssetError";
}

TEST_F(DataAssetParamsTest, BrokenAssetsThrowAnErrorNamingTheFile) {
  store.files["Letter_Configs/B"] = R"({"damageAmount": "lots"})";
  store.files["Letter_Configs/D"] = R"({"damageAmount": 5,)";
  store.files["Canon_Configs/CANON_2"] = R"({"bulletAmount": 2.5})";
  EXPECT_EQ(ErrorOf([] { Utilities::GetLetterParams(LetterType::B); }),
            R"(Letter_Configs/B: damageAmount: expected a number, got "lots")");
  // D is cut-off JSON and E has no file. Only the path is looked for, since the rest of the text
  // may come from the JSON parser.
  EXPECT_NE(ErrorOf([] { Utilities::GetLetterParams(LetterType::D); }).find("Letter_Configs/D"),
            std::string::npos);
  EXPECT_NE(ErrorOf([] { Utilities::GetLetterParams(LetterType::E); }).find("Letter_Configs/E"),
            std::string::npos);
  // A fraction is refused for a whole-number field, not cut down to 2.
  EXPECT_EQ(ErrorOf([] { Utilities::GetCanonParams(CanonType::CANON_2); }),
            "Canon_Configs/CANON_2: bulletAmount: expected a whole number, got 2.5");
  // A value without a name prints as its number, so the path asked for ends in 26 and the load
  // fails like that of a missing file.
  EXPECT_NE(ErrorOf([] {
              Utilities::GetLetterParams(static_cast<LetterType>(26));
            }).find("Letter_Configs/26"),
            std::string::npos);
}

TEST_F(DataAssetParamsTest, FailedLoadIsNotKept) {
  EXPECT_THROW(Utilities::GetLetterParams(LetterType::F), platform::AssetError);
  // The file appears after the failure and the cache is not cleared in between, so the second call
  // succeeds only if the first left no entry.
  store.files["Letter_Configs/F"] = R"({"damageAmount": 80})";
  EXPECT_EQ(Utilities::GetLetterParams(LetterType::F).DamageAmount(), 80.f);
}

}  // namespace
}  // namespace Brisvane
