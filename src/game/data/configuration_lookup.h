#pragma once
// Lookups in the session's configuration tables. Each returns the first matching entry in
// list order, or nullptr.
#include <vector>

#include "game/data/boss_state_configuration.h"
#include "game/data/enums.h"
#include "game/data/letter_object_configuration.h"
#include "game/data/level_configuration.h"
#include "game/data/platform_type_configuration.h"

namespace Brisvane {

// The first entry with minLevel <= level < maxLevel; overlaps resolve to the first.
const LevelConfiguration* FindLevelConfiguration(const std::vector<LevelConfiguration>& list,
                                                 int level);

// The first boss stage played at level (level == initLevel + 1) that has not been passed
// (passedBossState < initLevel).
const BossStateConfiguration* FindBossStateConfiguration(
    const std::vector<BossStateConfiguration>& list, int level, int passedBossState);

const LetterObjectConfiguration* FindLetterObjectConfiguration(
    const std::vector<LetterObjectConfiguration>& list, LetterType letterType);

const PlatformTypeConfiguration* FindPlatformTypeConfiguration(
    const std::vector<PlatformTypeConfiguration>& list, PlatformType platformType);

}  // namespace Brisvane
