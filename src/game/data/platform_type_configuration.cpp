/*
 * Loads a platform's type and asset names from JSON, refusing unknown keys, and moves the result
 * into the caller's object only when everything was read.
 */
#include "game/data/platform_type_configuration.h"

#include "game/data/json_object_reader.h"

namespace Brisvane {

void from_json(const nlohmann::json& json, PlatformTypeConfiguration& out) {
  PlatformTypeConfiguration read;
  JsonObjectReader reader(json, "PlatformTypeConfiguration");
  reader.Read("platformType", read.platformType);
  reader.Read("platformMesh", read.platformMesh);
  reader.Read("platformMaterial", read.platformMaterial);
  reader.RejectUnknownKeys();
  out = std::move(read);
}

}  // namespace Brisvane
