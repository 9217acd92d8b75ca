/*
 * Holds the ranges one boss is drawn from and draws from them with a random source passed in by
 * the caller. Nothing drawn is stored, so each call gives a fresh value and the caller must keep
 * the result.
 */
#pragma once
// One boss of a boss stage.
#include <nlohmann/json_fwd.hpp>

#include "game/data/enums.h"
#include "game/data/random_source.h"

namespace Brisvane {

class BossConfiguration {
 public:
  BossConfiguration() = default;

  Brisvane::BossType BossType() const { return bossType; }
  float MinHealthAmount() const { return minHealthAmount; }
  float MaxHealthAmount() const { return maxHealthAmount; }
  int MinMovementSpeed() const { return minMovementSpeed; }
  int MaxMovementSpeed() const { return maxMovementSpeed; }

  // Health: a float in [minHealthAmount, maxHealthAmount].
  float DrawHealthAmount(IRandomSource& random) const {
    return DrawFloat(random, minHealthAmount, maxHealthAmount);
  }
  // Speed: an integer in [minMovementSpeed, maxMovementSpeed).
  int DrawMovementSpeed(IRandomSource& random) const {
    // The upper bound is excluded: the defaults 5 and 10 give speeds 5 to 9.
    return DrawInt(random, minMovementSpeed, maxMovementSpeed);
  }

  friend void from_json(const nlohmann::json& json, BossConfiguration& out);

 private:
  Brisvane::BossType bossType = Brisvane::BossType::BLUE_TANK;
  float minHealthAmount = 200.f;
  float maxHealthAmount = 500.f;
  int minMovementSpeed = 5;
  int maxMovementSpeed = 10;
};

}  // namespace Brisvane
