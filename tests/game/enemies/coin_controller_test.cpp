/*
 * Follows coins from set-up through movement and spin to collection. SpawnCoin gives a coin at the
 * release point with a drawn side offset and spin; the coin object carries the movement and its
 * child model the spin, so the two are checked apart. Both stop when the session leaves play or is
 * paused. Collecting goes through OnExplode, which reaches the wallet, the sounds, the effects and
 * the pool.
 */
#include "game/enemies/coin_controller.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "game/support/enemies_fixture.h"

namespace enemies_test {
namespace {

using Brisvane::CoinController;
using Brisvane::IngameState;

class CoinControllerTest : public EnemiesFixture {};

TEST_F(CoinControllerTest, SetUpFacesTheBoardWithinTheSpinAndSideRanges) {
  // Each start value lies outside its range on the far side, so the first coin replaces all four.
  float lowestSpin = 1000.f, highestSpin = 0.f, lowestX = 100.f, highestX = -100.f;
  for (int i = 0; i < 100; ++i) {
    CoinController* coin = SpawnCoin(6);
    EXPECT_NEAR(glm::dot(coin->transform().forward(), engine::vec3::Back()), 1.f, 1e-5f);
    EXPECT_EQ(coin->movementSpeed, 6);
    const engine::Vec3 pos = coin->transform().position();
    EXPECT_FLOAT_EQ(pos.y, kReleasePoint.y);
    EXPECT_FLOAT_EQ(pos.z, kReleasePoint.z);
    lowestSpin = std::min(lowestSpin, coin->rotatingSpeed);
    highestSpin = std::max(highestSpin, coin->rotatingSpeed);
    lowestX = std::min(lowestX, pos.x);
    highestX = std::max(highestX, pos.x);
    // Put away before the next is spawned, so only one coin is in play at a time.
    coin->gameObject().SetActive(false);
  }
  EXPECT_GE(lowestSpin, 150.f);
  EXPECT_LE(highestSpin, 350.f);
  EXPECT_GE(lowestX, -5.f);
  EXPECT_LE(highestX, 5.f);
  // With even draws, all 100 coins missing one of these outer bands is very unlikely: for x, 0.85
  // to the power 100 is below one in a million.
  EXPECT_LT(lowestSpin, 200.f);  // drawn over the range, not fixed
  EXPECT_GT(highestSpin, 300.f);
  EXPECT_LT(lowestX, -3.5f);
  EXPECT_GT(highestX, 3.5f);
}

TEST_F(CoinControllerTest, MovesAtTwiceTheWaveSpeedAndSpinsAtItsRate) {
  const int waveSpeed = 3;
  CoinController* coin = SpawnCoin(2 * waveSpeed);
  const engine::Vec3 start = coin->transform().position();
  const engine::Vec3 modelStart = coin->coinModelTrans->transform().localEulerAngles();

  Frames(30);  // half a second: less than one turn at any allowed spin
  // The spin adds to the model's local angle about y; the model stays on its rim.
  const engine::Vec3 model = coin->coinModelTrans->transform().localEulerAngles();
  // At the fastest spin, 350 degrees a second, half a second adds 175 degrees.
  EXPECT_NEAR(model.y - modelStart.y, coin->rotatingSpeed * 0.5f, 0.05f);
  EXPECT_NEAR(model.x, modelStart.x, 0.01f);
  // Angles just under a full turn count as near zero: 359.99 becomes 539.99, then 179.99 after
  // fmod, and ends as -0.01.
  EXPECT_NEAR(std::fmod(model.z + 180.f, 360.f) - 180.f, 0.f, 0.01f);

  Frames(30);
  const engine::Vec3 now = coin->transform().position();
  // Speed 6 over the 60 frames run in all, one second, gives 6 units.
  EXPECT_NEAR(now.z, start.z - 6.f, 1e-3f);
  EXPECT_FLOAT_EQ(now.x, start.x);
}

class CoinHeldTest : public EnemiesFixture, public ::testing::WithParamInterface<IngameState> {};

TEST_P(CoinHeldTest, StandsStillAndStopsSpinningOutsidePlay) {
  CoinController* coin = SpawnCoin(6);
  // One frame in play first, so the hold is tested on a coin that has already moved and spun.
  Frame();
  const engine::Vec3 pos = coin->transform().position();
  const engine::Quat spin = coin->coinModelTrans->transform().localRotation();
  SetState(GetParam());
  Frames(20);
  EXPECT_EQ(coin->transform().position(), pos);
  EXPECT_EQ(coin->coinModelTrans->transform().localRotation(), spin);
}

INSTANTIATE_TEST_SUITE_P(States, CoinHeldTest,
                         ::testing::Values(IngameState::Ingame_Revive, IngameState::Ingame_GameOver,
                                           IngameState::Ingame_CompleteLevel));

TEST_F(CoinControllerTest, StandsStillWhileTheShopPausesTheGame) {
  CoinController* coin = SpawnCoin(6);
  Frame();
  const engine::Vec3 pos = coin->transform().position();
  const engine::Quat spin = coin->coinModelTrans->transform().localRotation();
  SetPause(true);
  Frames(20);
  EXPECT_EQ(coin->transform().position(), pos);
  EXPECT_EQ(coin->coinModelTrans->transform().localRotation(), spin);
  SetPause(false);
  Frames(10);
  // Ten frames at speed 6 cover 1 unit, counted from the place before the pause: the paused time
  // is not made up afterwards.
  EXPECT_NEAR(coin->transform().position().z, pos.z - 1.f, 1e-3f);
}

TEST_F(CoinControllerTest, CollectingThreeCoinItemsAddsExactlyThree) {
  // Starting from 4 shows that collecting adds to the count: 4 + 3 = 7.
  Wallet().SetCollectedCoins(4);
  std::vector<CoinController*> coins;
  for (int i = 0; i < 3; ++i) coins.push_back(SpawnCoin(6));
  Frames(5);
  // Both places are read before the coins explode, since the effects are compared with where the
  // coin was at that moment.
  const engine::Vec3 modelAt = coins[0]->coinModelTrans->transform().position();
  const engine::Vec3 itemAt = coins[0]->transform().position();

  for (CoinController* coin : coins) coin->OnExplode();

  EXPECT_EQ(Wallet().CollectedCoins(), 7);
  EXPECT_EQ(Played(Sound().CollectCoinItem()), 3);
  EXPECT_TRUE(pool->AreAllCoinsDestroyed());
  // The collect effect at the first coin's model, the explosion 1 above the coin item.
  ASSERT_EQ(effects->listCollectCoinItemEffect.size(), 3u);
  EXPECT_NEAR(glm::length(effects->listCollectCoinItemEffect[0]->transform().position() - modelAt),
              0.f, 1e-4f);
  const std::vector<engine::Vec3> explosions = ActiveObjectExplosions();
  ASSERT_EQ(explosions.size(), 3u);
  EXPECT_NEAR(glm::length(explosions[0] - (itemAt + engine::Vec3(0.f, 1.f, 0.f))), 0.f, 1e-4f);

  coins[0]->OnExplode();  // already collected: nothing more
  EXPECT_EQ(Wallet().CollectedCoins(), 7);
}

}  // namespace
}  // namespace enemies_test
