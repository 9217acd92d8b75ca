/*
 * Reads one booster entry from JSON into a local object and assigns it to the caller's only at the
 * end, replacing all of its earlier values.
 */
#include "game/data/booster_configuration.h"

#include "game/data/json_object_reader.h"

namespace Brisvane {

void from_json(const nlohmann::json& json, BoosterConfiguration& out) {
  BoosterConfiguration read;
  JsonObjectReader reader(json, "BoosterConfiguration");
  reader.Read("boosterType", read.boosterType);
  reader.Read("frequency", read.frequency);
  reader.Read("minBoostUpAmount", read.minBoostUpAmount);
  reader.Read("maxBoostUpAmount", read.maxBoostUpAmount);
  reader.RejectUnknownKeys();
  out = read;
}

}  // namespace Brisvane
