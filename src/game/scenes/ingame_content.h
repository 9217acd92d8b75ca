#pragma once
// The designers' data of the in-game scene, as the content files hold it: the session's
// settings and look tables from "Ingame" (assets/Ingame.json) and the level and boss-stage
// tables from "Levels" (assets/Levels.json). The scene builder and the content check read
// them the same way.
#include <nlohmann/json_fwd.hpp>

#include <vector>

#include "game/data/boss_state_configuration.h"
#include "game/data/letter_object_configuration.h"
#include "game/data/level_configuration.h"
#include "game/data/platform_type_configuration.h"

namespace platform {
class IAssetStore;
}  // namespace platform

namespace Brisvane {

class IngameContent {
 public:
  static constexpr const char* kSettingsAsset = "Ingame";
  static constexpr const char* kLevelsAsset = "Levels";

  // From Ingame.json.
  int testLevel = 0;
  float reviveWaitTime = 5.f;
  int initialBombAmount = 3;
  int rewardBombAmount = 3;
  std::vector<LetterObjectConfiguration> letterObjectConfigurations;
  std::vector<PlatformTypeConfiguration> platformTypeConfigurations;
  // From Levels.json.
  std::vector<LevelConfiguration> listLevelConfiguration;
  std::vector<BossStateConfiguration> listBossStateConfiguration;

  // Copies the settings and looks of an Ingame.json object into this. Checks everything
  // before changing anything; throws ConfigError naming the key (a value of the wrong
  // type, an unknown key, a negative bomb amount or level, a revive wait of 0 or less).
  void ReadSettings(const nlohmann::json& json);
  // Copies the two tables of a Levels.json object into this (a missing table is empty);
  // throws ConfigError naming the key path, as "listLevelConfiguration[2].minLevel".
  void ReadLevels(const nlohmann::json& json);

  // Both files from the store. A file that is missing or broken is logged as an error
  // and leaves its part at the defaults (the session then has no levels or no looks);
  // the game keeps running.
  static IngameContent Load(const platform::IAssetStore& assets);
};

}  // namespace Brisvane
