#pragma once
// The random draws of the configuration helpers go through this interface, so play uses
// the engine's seedable source and tests pass fixed draws.

namespace Brisvane {

class IRandomSource {
 public:
  virtual ~IRandomSource() = default;
  // A float in [min, max], both ends included.
  virtual float Range(float min, float max) = 0;
  // An integer in [min, max), the upper bound excluded; min when max <= min.
  virtual int Range(int min, int max) = 0;
};

// An integer in [min, max); min when max <= min, whatever the source would do.
inline int DrawInt(IRandomSource& random, int min, int max) {
  return max <= min ? min : random.Range(min, max);
}

// A float in [min, max], both ends included.
inline float DrawFloat(IRandomSource& random, float min, float max) {
  return random.Range(min, max);
}

}  // namespace Brisvane
