/*
 * Reads one boss from JSON. The values gather in a local object, so an exception thrown by the
 * reader leaves the caller's boss as it was.
 */
#include "game/data/boss_configuration.h"

#include "game/data/json_object_reader.h"

namespace Brisvane {

void from_json(const nlohmann::json& json, BossConfiguration& out) {
  BossConfiguration read;
  JsonObjectReader reader(json, "BossConfiguration");
  reader.Read("bossType", read.bossType);
  reader.Read("minHealthAmount", read.minHealthAmount);
  reader.Read("maxHealthAmount", read.maxHealthAmount);
  reader.Read("minMovementSpeed", read.minMovementSpeed);
  reader.Read("maxMovementSpeed", read.maxMovementSpeed);
  reader.RejectUnknownKeys();
  out = read;
}

}  // namespace Brisvane
