/*
 * Loads one letter's firing values from JSON, starting from the class defaults and replacing the
 * caller's object only when all fields and keys have been accepted.
 */
#include "game/data/letter_configuration_object.h"

#include "game/data/json_object_reader.h"

namespace Brisvane {

void from_json(const nlohmann::json& json, LetterConfigurationObject& out) {
  LetterConfigurationObject read;
  JsonObjectReader reader(json, "LetterConfigurationObject");
  reader.Read("damageAmount", read.damageAmount);
  reader.Read("bulletDistanceAmount", read.bulletDistanceAmount);
  reader.Read("bulletMovementSpeed", read.bulletMovementSpeed);
  reader.Read("bulletAmountPerMinute", read.bulletAmountPerMinute);
  reader.RejectUnknownKeys();
  out = read;
}

}  // namespace Brisvane
