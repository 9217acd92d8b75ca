#pragma once
// Test double of the random source: hands out scripted draws in order and records the
// bounds of every call. With no draw scripted it answers the highest value the bounds
// allow (max for floats, max - 1 for integers), which shows off-by-one ranges.
#include <deque>
#include <vector>

#include "game/data/random_source.h"

namespace Brisvane::testing {

class ScriptedRandom final : public IRandomSource {
 public:
  struct Call {
    bool isInt = false;
    double min = 0.0;
    double max = 0.0;
  };

  std::deque<float> floats;
  std::deque<int> ints;
  std::vector<Call> calls;

  float Range(float min, float max) override {
    calls.push_back({false, min, max});
    if (floats.empty()) return max;
    const float value = floats.front();
    floats.pop_front();
    return value;
  }

  int Range(int min, int max) override {
    calls.push_back({true, static_cast<double>(min), static_cast<double>(max)});
    if (ints.empty()) return max - 1;
    const int value = ints.front();
    ints.pop_front();
    return value;
  }
};

}  // namespace Brisvane::testing
