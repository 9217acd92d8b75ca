#pragma once
// The look of one platform. Mesh and material are asset names; the scene builder resolves
// them to the engine's mesh and material when it builds the platform.
#include <nlohmann/json_fwd.hpp>

#include <string>

#include "game/data/enums.h"

namespace Brisvane {

class PlatformTypeConfiguration {
 public:
  PlatformTypeConfiguration() = default;

  Brisvane::PlatformType PlatformType() const { return platformType; }
  const std::string& PlatformMesh() const { return platformMesh; }
  const std::string& PlatformMaterial() const { return platformMaterial; }

  friend void from_json(const nlohmann::json& json, PlatformTypeConfiguration& out);

 private:
  Brisvane::PlatformType platformType = Brisvane::PlatformType::GREEN_PLATFORM;
  std::string platformMesh;
  std::string platformMaterial;
};

}  // namespace Brisvane
