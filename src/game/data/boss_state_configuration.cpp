/*
 * Reads a whole boss stage from JSON, its list of bosses included. Key strings match the field
 * names, so renaming a key here also means changing the content files.
 */
#include "game/data/boss_state_configuration.h"

#include <utility>

#include "game/data/json_object_reader.h"

namespace Brisvane {

void from_json(const nlohmann::json& json, BossStateConfiguration& out) {
  BossStateConfiguration read;
  JsonObjectReader reader(json, "BossStateConfiguration");
  reader.Read("initLevel", read.initLevel);
  reader.Read("platformType", read.platformType);
  reader.Read("backgroundTopColor", read.backgroundTopColor);
  reader.Read("backgroundBottomColor", read.backgroundBottomColor);
  reader.Read("backgroundMusicClip", read.backgroundMusicClip);
  reader.Read("minInitialLetterAmount", read.minInitialLetterAmount);
  reader.Read("maxInitialLetterAmount", read.maxInitialLetterAmount);
  reader.Read("listPurchasableCanon", read.listPurchasableCanon);
  reader.Read("bossDelayTime", read.bossDelayTime);
  reader.Read("bombDamageAmount", read.bombDamageAmount);
  reader.Read("listBossConfiguration", read.listBossConfiguration);
  reader.RejectUnknownKeys();
  // Reached only once every read and the key check have returned, so no half-read stage gets out.
  // Moving hands over the string and vectors without copying.
  out = std::move(read);
}

}  // namespace Brisvane
