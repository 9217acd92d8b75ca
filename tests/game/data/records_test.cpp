// The run-time parameter records start empty and store what they are given unchanged.
#include <gtest/gtest.h>

#include "game/data/canon_params.h"
#include "game/data/enemy_params.h"
#include "game/data/leaderboard_params.h"
#include "game/data/letter_params.h"
#include "game/data/player_params.h"
#include "game/data/wave_params.h"

namespace Brisvane {
namespace {

TEST(ParamsRecordsTest, StartEmpty) {
  // Nothing is set on these const records, so the reads show what construction alone gives. A
  // field without an initial value could hold anything.
  const WaveParams wave;
  EXPECT_EQ(wave.TargetAmount(), 0);
  EXPECT_EQ(wave.DelayTime(), 0.f);
  EXPECT_EQ(wave.BoosterFrequency(), 0.f);
  EXPECT_EQ(wave.CoinItemAmount(), 0);

  const LetterParams letter;
  EXPECT_EQ(letter.DamageAmount(), 0.f);
  EXPECT_EQ(letter.BulletDistanceAmount(), 0.f);
  EXPECT_EQ(letter.BulletMovementSpeed(), 0.f);
  EXPECT_EQ(letter.BulletAmountPerMinute(), 0);

  const CanonParams canon;
  EXPECT_EQ(canon.DamageAmount(), 0.f);
  EXPECT_EQ(canon.BulletAmount(), 0);
  EXPECT_EQ(canon.BulletMovementSpeed(), 0.f);
  EXPECT_EQ(canon.PriceToPurchase(), 0);

  const LeaderboardParams row;
  EXPECT_EQ(row.Username(), "");
  EXPECT_EQ(row.Level(), 0);

  const EnemyParams enemy;
  // The enumeration has no empty value, so a new enemy reads as letter A and cannot be told from
  // one that was set to A.
  EXPECT_EQ(enemy.LetterType(), LetterType::A);
  EXPECT_EQ(enemy.HealthAmount(), 0.f);
  // All four channels are zero, alpha included, which is not the same as opaque black.
  EXPECT_EQ(enemy.Color(), Color(0.f, 0.f, 0.f, 0.f));

  const PlayerParams player;
  EXPECT_EQ(player.PlayerMovementSpeed(), 0.f);
  EXPECT_EQ(player.PlayerSteeringSpeed(), 0.f);
}

// Each setter must write its own property: distinct values show a crossed wire.
TEST(ParamsRecordsTest, SettersStoreValuesUnchanged) {
  WaveParams wave;
  wave.SetTargetAmount(7);
  wave.SetDelayTime(1.25f);
  wave.SetBoosterFrequency(0.3f);
  // A negative amount comes back as it went in: the setter neither clamps nor rejects it, so a
  // range check has to happen elsewhere.
  wave.SetCoinItemAmount(-2);
  EXPECT_EQ(wave.TargetAmount(), 7);
  EXPECT_EQ(wave.DelayTime(), 1.25f);
  // 0.3 has no exact binary form, but the same float goes in and comes out, so an exact comparison
  // holds.
  EXPECT_EQ(wave.BoosterFrequency(), 0.3f);
  EXPECT_EQ(wave.CoinItemAmount(), -2);

  LetterParams letter;
  letter.SetDamageAmount(11.f);
  letter.SetBulletDistanceAmount(22.f);
  letter.SetBulletMovementSpeed(33.f);
  letter.SetBulletAmountPerMinute(44);
  EXPECT_EQ(letter.DamageAmount(), 11.f);
  EXPECT_EQ(letter.BulletDistanceAmount(), 22.f);
  EXPECT_EQ(letter.BulletMovementSpeed(), 33.f);
  EXPECT_EQ(letter.BulletAmountPerMinute(), 44);

  CanonParams canon;
  // Negative damage is likewise stored without complaint.
  canon.SetDamageAmount(-5.f);
  canon.SetBulletAmount(6);
  canon.SetBulletMovementSpeed(70.f);
  canon.SetPriceToPurchase(800);
  EXPECT_EQ(canon.DamageAmount(), -5.f);
  EXPECT_EQ(canon.BulletAmount(), 6);
  EXPECT_EQ(canon.BulletMovementSpeed(), 70.f);
  EXPECT_EQ(canon.PriceToPurchase(), 800);

  EnemyParams enemy;
  enemy.SetLetterType(LetterType::K);
  enemy.SetMovementSpeed(3.f);
  enemy.SetHealthAmount(900.f);
  // Four different channel values make a swapped or dropped channel visible.
  enemy.SetColor(Color(0.1f, 0.2f, 0.3f, 0.4f));
  EXPECT_EQ(enemy.LetterType(), LetterType::K);
  EXPECT_EQ(enemy.MovementSpeed(), 3.f);
  EXPECT_EQ(enemy.HealthAmount(), 900.f);
  EXPECT_EQ(enemy.Color(), Color(0.1f, 0.2f, 0.3f, 0.4f));

  PlayerParams player;
  // Both properties are floats, so setters that wrote each other's field would still compile; 4
  // and 9 tell them apart.
  player.SetPlayerMovementSpeed(4.f);
  player.SetPlayerSteeringSpeed(9.f);
  EXPECT_EQ(player.PlayerMovementSpeed(), 4.f);
  EXPECT_EQ(player.PlayerSteeringSpeed(), 9.f);
}

}  // namespace
}  // namespace Brisvane
