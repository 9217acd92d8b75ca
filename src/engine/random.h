#pragma once
// The one seedable random source. Integers are drawn in [min, max) (upper bound
// excluded; min when max <= min), floats in [min, max] (both ends included).
#include <cstdint>

namespace engine {

class Random {
 public:
  static void Seed(std::uint32_t seed);
  static int Range(int minInclusive, int maxExclusive);
  static float Range(float minInclusive, float maxInclusive);
  static float Value();  // a float in [0, 1]
};

}  // namespace engine
