#pragma once
// One entry of a level's extra-letter list: a letter and its weight.
#include <nlohmann/json_fwd.hpp>

#include "game/data/enums.h"

namespace Brisvane {

class LetterConfiguration {
 public:
  LetterConfiguration() = default;

  Brisvane::LetterType LetterType() const { return letterType; }
  float Frequency() const { return frequency; }

  friend void from_json(const nlohmann::json& json, LetterConfiguration& out);

 private:
  Brisvane::LetterType letterType = Brisvane::LetterType::A;
  float frequency = 0.1f;
};

}  // namespace Brisvane
