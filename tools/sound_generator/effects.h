#pragma once
// The game's sound effects, one recipe per clip name.
#include <string>
#include <vector>

#include "audio_buffer.h"

namespace soundgen {

struct EffectRecipe {
  std::string name;       // the clip's asset name
  std::string character;  // what it sounds like, in a few words
  float peak;             // loudest sample after normalising: how loud it sits in the mix
  std::vector<float> (*render)();
};

// Every effect the game plays.
const std::vector<EffectRecipe>& EffectRecipes();

// Renders a recipe as a mono clip, peak-normalised, its tail faded to silence.
AudioBuffer RenderEffect(const EffectRecipe& recipe);

}  // namespace soundgen
