#pragma once
// The weighted choice used for targets, extra letters and boosters, and the gate that
// comes before the extra-letter and booster choices.
#include <concepts>
#include <vector>

#include "game/data/random_source.h"

namespace Brisvane {

template <typename T>
concept WeightedEntry = requires(const T& entry) {
  { entry.Frequency() } -> std::convertible_to<float>;
};

// Draws r in [0, sum of frequencies] and walks the list: the first entry whose frequency
// exceeds what is left of r is chosen. When the walk ends without a choice (r equal to the
// sum, or rounding) the first entry is chosen. An empty list gives nothing.
template <WeightedEntry T>
const T* ChooseWeighted(const std::vector<T>& list, IRandomSource& random) {
  if (list.empty()) return nullptr;
  float sum = 0.f;
  for (const T& entry : list) sum += static_cast<float>(entry.Frequency());
  float r = random.Range(0.f, sum);
  for (const T& entry : list) {
    const auto frequency = static_cast<float>(entry.Frequency());
    if (r < frequency) return &entry;
    r -= frequency;
  }
  return &list.front();
}

// Draws a float in [0, 1]; a draw greater than frequency gives nothing, so a draw of
// exactly 0 passes even a frequency of 0.
inline bool PassesGate(float frequency, IRandomSource& random) {
  return !(random.Range(0.f, 1.f) > frequency);
}

// The gate, then the weighted choice when it passes.
template <WeightedEntry T>
const T* ChooseGated(float frequency, const std::vector<T>& list, IRandomSource& random) {
  if (!PassesGate(frequency, random)) return nullptr;
  return ChooseWeighted(list, random);
}

}  // namespace Brisvane
