#pragma once
// The look of one letter. Mesh and material are asset names; the scene builder resolves
// them to the engine's mesh and material when it builds the letter templates.
#include <nlohmann/json_fwd.hpp>

#include <string>

#include "game/data/enums.h"

namespace Brisvane {

class LetterObjectConfiguration {
 public:
  LetterObjectConfiguration() = default;

  Brisvane::LetterType LetterType() const { return letterType; }
  const std::string& LetterMesh() const { return letterMesh; }
  const std::string& LetterMaterial() const { return letterMaterial; }

  friend void from_json(const nlohmann::json& json, LetterObjectConfiguration& out);

 private:
  Brisvane::LetterType letterType = Brisvane::LetterType::A;
  std::string letterMesh;
  std::string letterMaterial;
};

}  // namespace Brisvane
