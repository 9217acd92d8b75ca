// Every letter and cannon data asset shipped in assets/ loads, and the set shows the
// progression the game is tuned for: each letter at least as strong as the one before in
// every firing value, with about twice its damage per minute, so that a merge of two
// equal letters never loses firepower; Z the strongest; cannons dearer and stronger.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/data/utilities.h"
#include "platform/files/file_asset_store.h"
#include "test_asset_stores.h"

namespace Brisvane {
namespace {

class ShippedDataAssetsTest : public ::testing::Test {
 protected:
  platform::FileAssetStore store{ORVELLA_TEST_ASSETS};
  testing::ScopedAssetStore scope{store};
};

std::vector<LetterParams> AllLetters() {
  std::vector<LetterParams> letters;
  for (std::size_t i = 0; i < EnumCount<LetterType>(); ++i) {
    letters.push_back(Utilities::GetLetterParams(static_cast<LetterType>(i)));
  }
  return letters;
}

std::vector<CanonParams> AllCanons() {
  std::vector<CanonParams> canons;
  for (std::size_t i = 0; i < EnumCount<CanonType>(); ++i) {
    canons.push_back(Utilities::GetCanonParams(static_cast<CanonType>(i)));
  }
  return canons;
}

float DamagePerSecond(const LetterParams& p) {
  return p.DamageAmount() / Utilities::CalculateRateOfFire(p.BulletAmountPerMinute());
}

double DamagePerMinute(const LetterParams& p) {
  return double(p.DamageAmount()) * double(p.BulletAmountPerMinute());
}

TEST_F(ShippedDataAssetsTest, EveryLetterAndCannonAssetLoadsWithUsableValues) {
  std::vector<LetterParams> letters;
  ASSERT_NO_THROW(letters = AllLetters());
  for (std::size_t i = 0; i < letters.size(); ++i) {
    const auto& p = letters[i];
    const std::string name = ToString(static_cast<LetterType>(i));
    EXPECT_GT(p.DamageAmount(), 0.f) << name;
    EXPECT_GT(p.BulletDistanceAmount(), 0.f) << name;
    EXPECT_GT(p.BulletMovementSpeed(), 0.f) << name;
    EXPECT_GT(p.BulletAmountPerMinute(), 0) << name;
  }
  std::vector<CanonParams> canons;
  ASSERT_NO_THROW(canons = AllCanons());
  for (std::size_t i = 0; i < canons.size(); ++i) {
    const auto& p = canons[i];
    const std::string name = ToString(static_cast<CanonType>(i));
    EXPECT_GT(p.DamageAmount(), 0.f) << name;
    EXPECT_GE(p.BulletAmount(), 1) << name;
    EXPECT_GT(p.BulletMovementSpeed(), 0.f) << name;
    EXPECT_GT(p.PriceToPurchase(), 0) << name;
  }
}

TEST_F(ShippedDataAssetsTest, EachLetterIsStrongerThanTheOneBeforeAndWorthTwoOfIt) {
  const auto letters = AllLetters();
  for (std::size_t i = 1; i < letters.size(); ++i) {
    const auto& before = letters[i - 1];
    const auto& p = letters[i];
    const std::string name = ToString(static_cast<LetterType>(i));
    EXPECT_GE(p.DamageAmount(), before.DamageAmount()) << name;
    EXPECT_GE(p.BulletDistanceAmount(), before.BulletDistanceAmount()) << name;
    EXPECT_GE(p.BulletMovementSpeed(), before.BulletMovementSpeed()) << name;
    EXPECT_GE(p.BulletAmountPerMinute(), before.BulletAmountPerMinute()) << name;
    EXPECT_TRUE(p.DamageAmount() > before.DamageAmount() ||
                p.BulletDistanceAmount() > before.BulletDistanceAmount() ||
                p.BulletMovementSpeed() > before.BulletMovementSpeed() ||
                p.BulletAmountPerMinute() > before.BulletAmountPerMinute())
        << name << " is no stronger than the letter before";
    // One merged letter outfires the two it was made of, by a little: the gain of a
    // merge is the free tile and the longer, faster shots, not a leap in firepower.
    const double ratio = DamagePerMinute(p) / DamagePerMinute(before);
    EXPECT_GE(ratio, 2.0) << name << " fires less than two of the letter before";
    EXPECT_LE(ratio, 2.2) << name << " outfires two of the letter before by too much";
  }
  // Z clearly leads: well ahead of Y in damage per second.
  EXPECT_GT(DamagePerSecond(letters.back()), 1.1f * DamagePerSecond(letters[letters.size() - 2]));
}

TEST_F(ShippedDataAssetsTest, DearerCannonsAreStronger) {
  const auto canons = AllCanons();
  const LetterParams a = Utilities::GetLetterParams(LetterType::A);
  for (std::size_t i = 0; i < canons.size(); ++i) {
    const std::string name = ToString(static_cast<CanonType>(i));
    EXPECT_GT(canons[i].DamageAmount(), a.DamageAmount()) << name << " hits no harder than A";
    if (i == 0) continue;
    const auto& before = canons[i - 1];
    EXPECT_GT(canons[i].PriceToPurchase(), before.PriceToPurchase()) << name;
    EXPECT_GT(canons[i].DamageAmount() * static_cast<float>(canons[i].BulletAmount()),
              before.DamageAmount() * static_cast<float>(before.BulletAmount()))
        << name << " deals no more in total than the cheaper model";
  }
}

}  // namespace
}  // namespace Brisvane
