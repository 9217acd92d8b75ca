#pragma once
// The engine's seedable random as a random source for the configuration helpers.
#include "engine/random.h"
#include "game/data/random_source.h"

namespace Brisvane {

class EngineRandomSource final : public IRandomSource {
 public:
  float Range(float min, float max) override { return engine::Random::Range(min, max); }
  int Range(int min, int max) override { return engine::Random::Range(min, max); }
};

}  // namespace Brisvane
