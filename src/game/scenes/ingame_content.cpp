/*
 * Turns the two content files into one value for the scene builder. Load reads settings first and
 * tables second, each under its own error guard, so a failure in one leaves the other's result
 * intact. Both readers fill local values and commit them only after the last check.
 */
#include "game/scenes/ingame_content.h"

#include <exception>
#include <string>
#include <utility>

#include "game/data/config_error.h"
#include "game/data/json_object_reader.h"
#include "platform/asset_store.h"
#include "platform/log.h"

namespace Brisvane {

void IngameContent::ReadSettings(const nlohmann::json& json) {
  // With testLevel 7 and rewardBombAmount -1, the last check throws and testLevel keeps its old
  // value too.
  IngameContent read = *this;
  JsonObjectReader reader(json, "Ingame settings");
  reader.Read("testLevel", read.testLevel);
  reader.Read("reviveWaitTime", read.reviveWaitTime);
  reader.Read("initialBombAmount", read.initialBombAmount);
  reader.Read("rewardBombAmount", read.rewardBombAmount);
  reader.Read("letterObjectConfigurations", read.letterObjectConfigurations);
  reader.Read("platformTypeConfigurations", read.platformTypeConfigurations);
  // Must follow the reads: the reader learns the accepted keys only from them.
  reader.RejectUnknownKeys();
  if (read.testLevel < 0) {
    throw ConfigError("testLevel",
                      "must be 0 (off) or a level, got " + std::to_string(read.testLevel));
  }
  // Written as a negation so that NaN is refused as well; a plain "<= 0" test would let it
  // through.
  if (!(read.reviveWaitTime > 0.f)) {
    throw ConfigError("reviveWaitTime", "must be above 0 seconds, got " +
                                            json_values::Show(nlohmann::json(read.reviveWaitTime)));
  }
  if (read.initialBombAmount < 0) {
    throw ConfigError("initialBombAmount",
                      "must not be negative, got " + std::to_string(read.initialBombAmount));
  }
  if (read.rewardBombAmount < 0) {
    throw ConfigError("rewardBombAmount",
                      "must not be negative, got " + std::to_string(read.rewardBombAmount));
  }
  *this = std::move(read);
}

void IngameContent::ReadLevels(const nlohmann::json& json) {
  // Starting from empty vectors, a second call replaces the earlier tables instead of adding to
  // them.
  std::vector<LevelConfiguration> levels;
  std::vector<BossStateConfiguration> stages;
  JsonObjectReader reader(json, "Levels table");
  reader.Read("listLevelConfiguration", levels);
  reader.Read("listBossStateConfiguration", stages);
  reader.RejectUnknownKeys();
  // Nothing after this point can throw, so both tables change together or not at all.
  listLevelConfiguration = std::move(levels);
  listBossStateConfiguration = std::move(stages);
}

IngameContent IngameContent::Load(const platform::IAssetStore& assets) {
  IngameContent content;
  const auto load = [&assets](const char* asset, auto read) {
    // The asset is loaded inside the try too, so a failed load and a rejected value end in the
    // same log line.
    try {
      read(assets.LoadJson(asset));
    } catch (const std::exception& e) {
      platform::LogError(std::string(asset) + ".json: " + e.what());
    }
  };
  load(kSettingsAsset, [&content](const nlohmann::json& j) { content.ReadSettings(j); });
  load(kLevelsAsset, [&content](const nlohmann::json& j) { content.ReadLevels(j); });
  return content;
}

}  // namespace Brisvane
