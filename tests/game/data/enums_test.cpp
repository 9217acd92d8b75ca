/*
 * Pins the names and numbers of the game's enumerations. A typed suite runs one round trip, value
 * to name and back, over each enumeration in AllEnums. The plain tests then fix chosen names and
 * numbers, the strictness of parsing and the text given for a value that has no name.
 */
#include "game/data/enums.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>

namespace Brisvane {
namespace {

template <typename E>
class EnumNamesTest : public ::testing::Test {};

using AllEnums = ::testing::Types<IngameState, PlayerState, ItemType, BoosterType, LetterType,
                                  DigitType, BossType, CanonType, PlatformType, DayType, ViewType,
                                  BannerAdType, InterstitialAdType, RewardedAdType, LerpType>;
TYPED_TEST_SUITE(EnumNamesTest, AllEnums);

// A name given twice in a table would send both values to the first.
TYPED_TEST(EnumNamesTest, EveryValueReadsBackFromItsName) {
  // Counting up from 0 requires values without gaps: a hole would be cast to a value that has no
  // name of its own.
  for (std::size_t i = 0; i < EnumCount<TypeParam>(); ++i) {
    const auto value = static_cast<TypeParam>(static_cast<std::int32_t>(i));
    const std::string name = ToString(value);
    EXPECT_FALSE(name.empty());
    // Parsing yields an optional, and an empty one never equals a value, so an unknown name fails
    // here too.
    EXPECT_EQ(ParseEnum<TypeParam>(name), value) << name;
  }
}

TEST(EnumsTest, NamesAndValuesAreThoseTheContentAndPathsUse) {
  EXPECT_EQ(ToString(LetterType::A), "A");
  EXPECT_EQ(ToString(LetterType::Z), "Z");
  EXPECT_EQ(static_cast<int>(LetterType::Z), 25);
  EXPECT_EQ(ToString(CanonType::CANON_7), "CANON_7");
  EXPECT_EQ(ToString(DigitType::DIGIT_0), "DIGIT_0");
  EXPECT_EQ(static_cast<int>(BossType::BLUE_TANK), 5);
  EXPECT_EQ(static_cast<int>(BossType::GREEN_SNAKE), 10);
  EXPECT_EQ(ToString(BossType::BLACK_SNAKE), "BLACK_SNAKE");
  EXPECT_EQ(static_cast<int>(ViewType::CHARACTER_VIEW), 7);
  EXPECT_EQ(static_cast<int>(DayType::DAY_9), 8);
  EXPECT_EQ(static_cast<int>(PlatformType::BROWN_PLATFORM), 9);
  EXPECT_EQ(ToString(IngameState::Ingame_CompleteLevel), "Ingame_CompleteLevel");
  EXPECT_EQ(ToString(LerpType::Liner), "Liner");
  EXPECT_EQ(static_cast<int>(LerpType::EaseInOutElastic), 15);
}

TEST(EnumsTest, PrimaryAdNetworkValueDiffersBetweenBannerAndTheOthers) {
  // The same name has different numbers, so a number stored or cast from one ad enumeration must
  // not be read as another.
  EXPECT_EQ(static_cast<int>(BannerAdType::PRIMARY), 2);
  EXPECT_EQ(static_cast<int>(InterstitialAdType::PRIMARY), 0);
  EXPECT_EQ(static_cast<int>(RewardedAdType::PRIMARY), 0);
  EXPECT_EQ(ParseBannerAdType("PRIMARY"), BannerAdType::PRIMARY);
  EXPECT_EQ(ParseRewardedAdType("ADMOB"), RewardedAdType::ADMOB);
}

TEST(EnumsTest, ParsingIsExactAndCaseSensitive) {
  EXPECT_EQ(ParseLetterType("Q"), LetterType::Q);
  EXPECT_EQ(ParsePlatformType("CYAN_PLATFORM"), PlatformType::CYAN_PLATFORM);
  // Lower case, a trailing space, empty text, a doubled letter and a number are all refused. The
  // last matters because ToString prints 26 for an unnamed value: that text does not parse back.
  for (const char* text : {"q", "Q ", "", "AA", "26"}) {
    EXPECT_FALSE(ParseLetterType(text).has_value()) << '"' << text << '"';
  }
  EXPECT_FALSE(ParseBossType("RED CUBE").has_value());
  EXPECT_FALSE(ParseLerpType("easeOutQuad").has_value());
}

TEST(EnumsTest, ValueOutsideTheEnumerationPrintsAsItsNumber) {
  // Z is 25, so 26 is the first value past the letters.
  EXPECT_EQ(ToString(static_cast<LetterType>(26)), "26");
  EXPECT_EQ(ToString(static_cast<CanonType>(-1)), "-1");
}

}  // namespace
}  // namespace Brisvane
