/*
 * Reads into a local that starts from the class defaults and assigns out as the last step, so a
 * read or unknown-key check that throws leaves out as it was.
 */
#include "game/data/target_configuration.h"

#include "game/data/json_object_reader.h"

namespace Brisvane {

void from_json(const nlohmann::json& json, TargetConfiguration& out) {
  TargetConfiguration read;
  JsonObjectReader reader(json, "TargetConfiguration");
  reader.Read("minNumber", read.minNumber);
  reader.Read("maxNumber", read.maxNumber);
  reader.Read("minHealthAmount", read.minHealthAmount);
  reader.Read("maxHealthAmount", read.maxHealthAmount);
  reader.Read("frequency", read.frequency);
  reader.Read("color", read.color);
  reader.RejectUnknownKeys();
  out = read;
}

}  // namespace Brisvane
