/*
 * Reads a cannon's four values from JSON through a local object, which starts from the class
 * defaults and not from what the caller's object held before.
 */
#include "game/data/canon_configuration_object.h"

#include "game/data/json_object_reader.h"

namespace Brisvane {

void from_json(const nlohmann::json& json, CanonConfigurationObject& out) {
  CanonConfigurationObject read;
  JsonObjectReader reader(json, "CanonConfigurationObject");
  reader.Read("damageAmount", read.damageAmount);
  reader.Read("bulletAmount", read.bulletAmount);
  reader.Read("bulletMovementSpeed", read.bulletMovementSpeed);
  reader.Read("priceToPurchase", read.priceToPurchase);
  reader.RejectUnknownKeys();
  out = read;
}

}  // namespace Brisvane
