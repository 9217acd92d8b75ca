#pragma once
// One kind of numbered target in a level's weighted list.
#include <nlohmann/json_fwd.hpp>

#include "game/data/color.h"
#include "game/data/random_source.h"

namespace Brisvane {

class TargetConfiguration {
 public:
  TargetConfiguration() = default;

  int MinNumber() const { return minNumber; }
  int MaxNumber() const { return maxNumber; }
  float MinHealthAmount() const { return minHealthAmount; }
  float MaxHealthAmount() const { return maxHealthAmount; }
  float Frequency() const { return frequency; }
  const Brisvane::Color& Color() const { return color; }

  // The number the target carries: an integer in [minNumber, maxNumber).
  int DrawNumber(IRandomSource& random) const { return DrawInt(random, minNumber, maxNumber); }
  // Health: a float in [minHealthAmount, maxHealthAmount].
  float DrawHealthAmount(IRandomSource& random) const {
    return DrawFloat(random, minHealthAmount, maxHealthAmount);
  }

  friend void from_json(const nlohmann::json& json, TargetConfiguration& out);

 private:
  int minNumber = 1;
  int maxNumber = 10;
  float minHealthAmount = 500.f;
  float maxHealthAmount = 1500.f;
  float frequency = 0.1f;
  Brisvane::Color color{0.5f, 0.5f, 0.5f, 1.f};
};

}  // namespace Brisvane
