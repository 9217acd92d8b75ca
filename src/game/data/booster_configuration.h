#pragma once
// One entry of a level's booster list: the booster kind, its weight and its boost-up range.
#include <nlohmann/json_fwd.hpp>

#include "game/data/enums.h"
#include "game/data/random_source.h"

namespace Brisvane {

class BoosterConfiguration {
 public:
  BoosterConfiguration() = default;

  Brisvane::BoosterType BoosterType() const { return boosterType; }
  float Frequency() const { return frequency; }
  int MinBoostUpAmount() const { return minBoostUpAmount; }
  int MaxBoostUpAmount() const { return maxBoostUpAmount; }

  // An integer in [minBoostUpAmount, maxBoostUpAmount): the defaults 1 and 2 always give 1.
  int DrawBoostUpAmount(IRandomSource& random) const {
    return DrawInt(random, minBoostUpAmount, maxBoostUpAmount);
  }

  friend void from_json(const nlohmann::json& json, BoosterConfiguration& out);

 private:
  Brisvane::BoosterType boosterType = Brisvane::BoosterType::LETTER_DAMAGE_BOOSTER;
  float frequency = 0.1f;
  int minBoostUpAmount = 1;
  int maxBoostUpAmount = 2;
};

}  // namespace Brisvane
