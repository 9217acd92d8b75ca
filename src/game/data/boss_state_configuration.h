#pragma once
// One boss stage: played at level initLevel + 1 while the stored passed-boss-stage number
// is below initLevel, in place of the normal level of that number.
#include <nlohmann/json_fwd.hpp>

#include <string>
#include <vector>

#include "game/data/boss_configuration.h"
#include "game/data/color.h"
#include "game/data/enums.h"
#include "game/data/random_source.h"

namespace Brisvane {

class BossStateConfiguration {
 public:
  BossStateConfiguration() = default;

  int InitLevel() const { return initLevel; }
  Brisvane::PlatformType PlatformType() const { return platformType; }
  const Color& BackgroundTopColor() const { return backgroundTopColor; }
  const Color& BackgroundBottomColor() const { return backgroundBottomColor; }
  // Audio clip name; empty for none.
  const std::string& BackgroundMusicClip() const { return backgroundMusicClip; }
  int MinInitialLetterAmount() const { return minInitialLetterAmount; }
  int MaxInitialLetterAmount() const { return maxInitialLetterAmount; }
  const std::vector<CanonType>& ListPurchasableCanon() const { return listPurchasableCanon; }
  // Seconds waited after each boss is released.
  float BossDelayTime() const { return bossDelayTime; }
  // Damage a bomb deals to a boss of this stage, sized to the stage's bosses.
  float BombDamageAmount() const { return bombDamageAmount; }
  // The bosses, released in list order.
  const std::vector<BossConfiguration>& ListBossConfiguration() const {
    return listBossConfiguration;
  }

  // True when this stage replaces the normal level: level is initLevel + 1 and the
  // passed-boss-stage number is still below initLevel.
  bool IsPlayedAt(int level, int passedBossState) const {
    return static_cast<long long>(level) == static_cast<long long>(initLevel) + 1 &&
           passedBossState < initLevel;
  }

  int DrawInitialLetterAmount(IRandomSource& random) const {
    return DrawInt(random, minInitialLetterAmount, maxInitialLetterAmount);
  }

  friend void from_json(const nlohmann::json& json, BossStateConfiguration& out);

 private:
  int initLevel = 10;
  Brisvane::PlatformType platformType = Brisvane::PlatformType::GREEN_PLATFORM;
  Color backgroundTopColor{1.f, 1.f, 1.f, 1.f};
  Color backgroundBottomColor{1.f, 1.f, 1.f, 1.f};
  std::string backgroundMusicClip;
  int minInitialLetterAmount = 1;
  int maxInitialLetterAmount = 5;
  std::vector<CanonType> listPurchasableCanon;
  float bossDelayTime = 0.5f;
  float bombDamageAmount = 1000.f;
  std::vector<BossConfiguration> listBossConfiguration;
};

}  // namespace Brisvane
