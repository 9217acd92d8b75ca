// The wallet: rewards, the animated count (shape, delay, end value), overlapping changes
// that must all land in full, and the stored total when the app leaves mid-roll.
#include "game/services/coin_manager.h"

#include <gtest/gtest.h>

#include <limits>
#include <ostream>
#include <set>
#include <string>
#include <vector>

#include "engine/game_object.h"
#include "engine/random.h"
#include "game/data/settings_keys.h"
#include "game/services/services_factory.h"
#include "game/services/services_manager.h"
#include "game/services/services_test_support.h"

namespace {

using Brisvane::CoinManager;
using Brisvane::SettingsKeys;
using services_test::ServicesTest;

// A wallet made through CreateServicesObject with 100 coins and one frame already run. The tests
// change it, advance time with Frames, and compare the shown total with the one in the settings
// store.
class CoinManagerTest : public ServicesTest {
 protected:
  CoinManagerTest() {
    // Must come before CreateServicesObject, since the wallet made there is expected to start from
    // these 100 coins.
    assets.servicesJson = R"({"coinManager": {"initialCoins": 100}})";
    wallet = Brisvane::CreateServicesObject()->CoinManager();
    Frames(1);
  }

  // The fallback -999 is a total that no test expects, so a missing key cannot pass for a stored
  // value.
  int Stored() const { return settings.GetInt(SettingsKeys::PPK_TOTAL_COINS, -999); }
  // The total after each of `frames` frames.
  std::vector<int> RollTotal(int frames) {
    std::vector<int> values;
    for (int i = 0; i < frames; ++i) {
      Frames(1);
      values.push_back(wallet->TotalCoins());
    }
    return values;
  }
  int RewardedSounds() const {
    int n = 0;
    for (const auto& shot : audio.OneShots()) n += shot.clip == "rewarded";
    return n;
  }

  CoinManager* wallet = nullptr;
};

TEST_F(CoinManagerTest, FreshInstallShowsInitialCoinsAndStoresNothingUntilAChange) {
  EXPECT_EQ(wallet->TotalCoins(), 100);
  EXPECT_EQ(wallet->CollectedCoins(), 0);
  Frames(10);
  // Asks for the key itself, because the wallet shows 100 whether or not anything was written.
  EXPECT_FALSE(settings.HasKey(SettingsKeys::PPK_TOTAL_COINS));

  wallet->SetTotalCoins(7);
  EXPECT_EQ(Stored(), 7);
  EXPECT_EQ(wallet->TotalCoins(), 7);
}

TEST_F(CoinManagerTest, RewardsAreMultiplesOfFiveBelowTheUpperBound) {
  // The fixed seed makes the 2000 draws repeatable. With ten possible rewards, that many draws
  // leave practically no chance of missing one.
  engine::Random::Seed(12345);
  std::set<int> seen;
  for (int i = 0; i < 2000; ++i) seen.insert(wallet->GetRewardedCoins());
  std::set<int> expected;
  for (int r = 100; r < 150; r += 5) expected.insert(r);
  EXPECT_EQ(seen, expected) << "every multiple of 5 in [100, 145], never 150";
}

TEST_F(CoinManagerTest, IncreaseCountsUpEasedAndEndsExactlyOnTheSum) {
  wallet->SetTotalCoins(100);
  wallet->IncreaseTotalCoins(40, 0.f);
  EXPECT_EQ(RewardedSounds(), 1);

  // values[i] is the total after i + 1 frames, so the indexes below are one less than the frame
  // count.
  const std::vector<int> values = RollTotal(20);
  for (size_t i = 0; i < values.size(); ++i) {
    EXPECT_GE(values[i], 100);
    EXPECT_LE(values[i], 140);
    if (i > 0) {
      EXPECT_GE(values[i], values[i - 1]) << "frame " << i;
    }
  }
  // About 15 frames at 60 per second, fast first: the first step already shows a good part.
  EXPECT_GT(values[0] - 100, 40 / 15);
  // Nine frames in, 0.15 s at 60 per second, the roll of about 15 frames must not have ended.
  EXPECT_LT(values[8], 140) << "still rolling half way";
  EXPECT_EQ(values[15], 140);
  EXPECT_EQ(values.back(), 140);
  EXPECT_EQ(Stored(), 140);
}

TEST_F(CoinManagerTest, RemovalCountsDownWithinItsRunTimeWithoutASound) {
  wallet->SetTotalCoins(1000);
  wallet->RemoveTotalCoins(250, 0.f);
  // Twelve frames are 0.2 s. A run of 0.15 s takes nine, so values[9], read after the tenth,
  // leaves one frame of room for rounding.
  const std::vector<int> values = RollTotal(12);
  for (size_t i = 1; i < values.size(); ++i) EXPECT_LE(values[i], values[i - 1]);
  EXPECT_GT(values[0], 750) << "rolls, does not jump";
  EXPECT_EQ(values[9], 750) << "within 0.15 s";
  EXPECT_EQ(Stored(), 750);
  EXPECT_EQ(RewardedSounds(), 0);
}

// Totals far from the usual: above 2^24 (where a float skips whole numbers) the roll must
// not step back, and a change past what a 32-bit count holds stops at its end.
TEST_F(CoinManagerTest, LargeTotalsRollWithoutSteppingBackAndStopAtTheLimit) {
  constexpr int kMax = std::numeric_limits<int>::max();
  constexpr int kMin = std::numeric_limits<int>::min();
  struct Case {
    int start;
    int amount;  // > 0 increases, < 0 removes
    int end;
  };
  // 16777217 is 2^24 + 1, which a float rounds down to 16777216, one below the start; a roll
  // computed in float could therefore show a step back. The cases with kMax and kMin run past the
  // int range: kMax - 10 plus 100 has to end at kMax instead of wrapping to a negative total.
  const Case cases[] = {
      {16777217, 1, 16777218}, {16777217, 40, 16777257}, {kMax - 10, 100, kMax},
      {kMax, kMax, kMax},      {kMin + 10, -100, kMin},
  };
  for (const Case& c : cases) {
    wallet->SetTotalCoins(c.start);
    // Removals are passed as positive amounts, hence the negation. An amount of kMin cannot be
    // used in the table, because its negation does not fit an int.
    if (c.amount > 0)
      wallet->IncreaseTotalCoins(c.amount, 0.f);
    else
      wallet->RemoveTotalCoins(-c.amount, 0.f);
    const std::vector<int> values = RollTotal(20);
    // Starting from c.start includes the first frame in the comparison, where a rounding step in
    // the wrong direction would show.
    int previous = c.start;
    for (const int v : values) {
      if (c.amount > 0)
        EXPECT_GE(v, previous) << c.start << " + " << c.amount;
      else
        EXPECT_LE(v, previous) << c.start << " + " << c.amount;
      previous = v;
    }
    EXPECT_EQ(Stored(), c.end) << c.start << " + " << c.amount;
  }
  wallet->SetCollectedCoins(kMax - 1);
  wallet->AddCollectedCoins(5);
  EXPECT_EQ(wallet->CollectedCoins(), kMax);
}

TEST_F(CoinManagerTest, EveryRolledValueIsStoredAsItIsShown) {
  wallet->SetTotalCoins(0);
  wallet->IncreaseTotalCoins(300, 0.f);
  // Reads the store, not the wallet, after each frame. A store written just at the end of the roll
  // would give one or two distinct values here, far from the more than ten required.
  std::set<int> distinct;
  for (int i = 0; i < 20; ++i) {
    Frames(1);
    distinct.insert(Stored());
  }
  EXPECT_GT(distinct.size(), 10u) << "the store rolls with the count, frame by frame";
  EXPECT_EQ(*distinct.rbegin(), 300);
}

TEST_F(CoinManagerTest, DelayHoldsTheCountButNotTheSound) {
  wallet->SetTotalCoins(100);
  wallet->IncreaseTotalCoins(40, 1.5f);
  EXPECT_EQ(RewardedSounds(), 1) << "the sound plays at once";
  // 1.5 s is 90 frames, so after 89 the total must still be untouched, and the next frame has to
  // move it.
  Frames(89);
  EXPECT_EQ(wallet->TotalCoins(), 100);
  Frames(1);  // 1.5 s after the call
  EXPECT_GT(wallet->TotalCoins(), 100);
  Frames(20);
  EXPECT_EQ(wallet->TotalCoins(), 140);
}

// Overlapping changes of the total, each started `startFrame` frames after the first.
struct Change {
  int startFrame;
  int amount;  // < 0: a removal
  // Seconds counted from this change's own call, not from the first change: {20, 40, 0.25f} is
  // called at frame 20 and starts to count about 15 frames later.
  float delay;
};
struct OverlapCase {
  const char* name;
  int start;
  std::vector<Change> changes;
  // True where the list holds just rewards, so the shown total may not fall at any frame; a case
  // with a removal must leave it false.
  bool monotone;
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// OverlapCase; failures then print the case name instead of raw bytes.
void PrintTo(const OverlapCase& c, std::ostream* os) { *os << c.name; }

class CoinManagerOverlapTest : public CoinManagerTest,
                               public ::testing::WithParamInterface<OverlapCase> {};

// The end must be the start plus all amounts, whatever the overlap: 500 - 200 - 100 gives 200 for
// TwoQuickPurchases. A second change that took the half-rolled total as its base and replaced the
// first would lose the part not yet counted.
TEST_P(CoinManagerOverlapTest, EveryChangeLandsInFull) {
  const OverlapCase& c = GetParam();
  wallet->SetTotalCoins(c.start);
  int sum = c.start;
  for (const Change& ch : c.changes) sum += ch.amount;

  std::vector<int> values;
  // Two seconds of frames, well past the latest finish in the table: the third change of
  // ThreeRewards ends near frame 50. A later or longer change needs a higher bound.
  for (int frame = 0; frame < 120; ++frame) {
    // Changes are called before the frame runs, and those with the same startFrame in list order,
    // so both purchases of PurchasesInTheSameFrame are pending when time first advances.
    for (const Change& ch : c.changes) {
      if (ch.startFrame != frame) continue;
      if (ch.amount >= 0)
        wallet->IncreaseTotalCoins(ch.amount, ch.delay);
      else
        wallet->RemoveTotalCoins(-ch.amount, ch.delay);
    }
    Frames(1);
    values.push_back(wallet->TotalCoins());
  }
  EXPECT_EQ(values.back(), sum);
  EXPECT_EQ(Stored(), sum);
  if (c.monotone) {
    for (size_t i = 1; i < values.size(); ++i) EXPECT_GE(values[i], values[i - 1]) << "frame " << i;
  }
}

// The names become part of the test names, so they must be unique and hold just letters, digits or
// underscores. The delays are chosen to make rolls cross: in ClaimStartingMidPurchase the claim's
// 0.25 s end about frame 15, while the purchase called at frame 12 is still rolling.
INSTANTIATE_TEST_SUITE_P(
    Changes, CoinManagerOverlapTest,
    ::testing::Values(
        OverlapCase{"TwoQuickPurchases", 500, {{0, -200, 0.f}, {2, -100, 0.f}}, false},
        OverlapCase{"PurchasesInTheSameFrame", 500, {{0, -200, 0.f}, {0, -100, 0.f}}, false},
        OverlapCase{"ClaimDuringAPurchase", 300, {{0, -200, 0.f}, {3, 60, 0.f}}, false},
        OverlapCase{"ClaimStartingMidPurchase", 300, {{0, 60, 0.25f}, {12, -200, 0.f}}, false},
        OverlapCase{"CharacterBoughtDuringAClaim", 300, {{0, 60, 0.f}, {4, -250, 0.15f}}, false},
        OverlapCase{"TwoClaimsStartedTogether", 100, {{0, 40, 0.f}, {0, 40, 0.f}}, true},
        OverlapCase{"ThreeRewards", 0, {{0, 145, 0.5f}, {3, 100, 0.f}, {20, 40, 0.25f}}, true}),
    [](const ::testing::TestParamInfo<OverlapCase>& testInfo) { return testInfo.param.name; });

TEST_F(CoinManagerTest, CollectedCoinsDoubleWhileCoinsKeepComingIn) {
  wallet->SetCollectedCoins(0);
  wallet->AddCollectedCoins(30);
  // The amount is read at the call, so 30 is added and the coin that arrives later is not doubled:
  // 30 + 30 + 1 = 61.
  wallet->IncreaseCollectedCoins(wallet->CollectedCoins(), 0.5f);
  EXPECT_EQ(RewardedSounds(), 1);
  Frames(35);
  wallet->AddCollectedCoins(1);  // a coin item shot mid-roll
  Frames(30);
  EXPECT_EQ(wallet->CollectedCoins(), 61);
  EXPECT_EQ(wallet->TotalCoins(), 100) << "collected coins reach the total only by a claim";
}

TEST_F(CoinManagerTest, ANewCollectedCountDropsTheOldOnesChangesInFlight) {
  wallet->AddCollectedCoins(30);
  wallet->IncreaseCollectedCoins(30, 0.f);
  wallet->IncreaseCollectedCoins(30, 1.f);
  Frames(5);
  wallet->SetCollectedCoins(0);  // the next level starts
  // One change was rolling and one was waiting out 60 frames when the count was set to 0. Ninety
  // more frames pass the time at which the waiting one would have landed.
  Frames(90);
  EXPECT_EQ(wallet->CollectedCoins(), 0);
}

// The app leaves while the total is rolling and another change still waits for its delay.
class CoinManagerLeaveTest : public CoinManagerTest {
 protected:
  // Leaves the three changes in different states after four frames: +120 is rolling, -300 waits
  // for about frame 9 and +45 for frame 120. Leaving the app has to land both kinds.
  void StartRolling() {
    wallet->SetTotalCoins(1000);
    wallet->IncreaseTotalCoins(120, 0.f);
    wallet->RemoveTotalCoins(300, 0.15f);
    wallet->IncreaseTotalCoins(45, 2.f);
    Frames(4);
    ASSERT_NE(Stored(), kEnd) << "mid-roll";
  }
  static constexpr int kEnd = 1000 + 120 - 300 + 45;
};

TEST_F(CoinManagerLeaveTest, GoingToTheBackgroundStoresTheFinalTotalAtOnce) {
  StartRolling();
  // No frame runs between this call and the check, so the pause itself must store 1000 + 120 - 300
  // + 45 = 865.
  world.engine().SetApplicationPaused(true);
  EXPECT_EQ(Stored(), kEnd);

  // Coming back: nothing is counted twice.
  world.engine().SetApplicationPaused(false);
  // 200 frames outlast the longest delay of 120, so a change that was landed but left waiting
  // would show up as a second count.
  Frames(200);
  EXPECT_EQ(Stored(), kEnd);

  // The wallet animates later changes as before.
  wallet->IncreaseTotalCoins(10, 0.f);
  Frames(1);
  EXPECT_LT(Stored(), kEnd + 10);
  Frames(20);
  EXPECT_EQ(Stored(), kEnd + 10);
}

TEST_F(CoinManagerLeaveTest, QuittingStoresTheFinalTotal) {
  StartRolling();
  world.StopEngine();  // the app ends
  EXPECT_EQ(Stored(), kEnd);
}

TEST_F(CoinManagerLeaveTest, DeactivatingTheWalletLandsItsChangesAndLaterOnesAtOnce) {
  StartRolling();
  wallet->gameObject().SetActive(false);
  EXPECT_EQ(Stored(), kEnd);
  // Lands within the call, without a frame: 865 - 60 = 805. The frames after reactivation check
  // that it is not applied again.
  wallet->RemoveTotalCoins(60, 0.f);  // cannot roll on an inactive object
  EXPECT_EQ(Stored(), kEnd - 60);
  wallet->gameObject().SetActive(true);
  Frames(200);
  EXPECT_EQ(Stored(), kEnd - 60);
}

}  // namespace
