#pragma once
// The director of a session's enemies: chooses the level entry or boss stage, builds the
// wave list of a level, releases the waves' targets and coin items or the stage's bosses,
// holds while play holds, and reports the level completed.
#include <optional>
#include <vector>

#include "engine/routine.h"
#include "game/data/boss_state_configuration.h"
#include "game/data/level_configuration.h"
#include "game/data/target_configuration.h"
#include "game/data/wave_params.h"
#include "game/session/session_settings.h"

namespace Brisvane {

class IngameManager;

class WaveDirector {
 public:
  WaveDirector(IngameManager& session, const SessionSettings& settings)
      : session_(session), settings_(settings) {}

  // The boss stage that `level` opens when `passedBossState` has not passed it, else the
  // level entry for `level` (the nearest entry when the table has none for it; logged).
  // Returns the level played.
  int ChooseStage(int level, int passedBossState);
  void BuildWaveList();

  bool IsBossState() const { return bossStateConfig_.has_value(); }
  const std::optional<LevelConfiguration>& LevelConfig() const { return currentLevelConfigs_; }
  const std::optional<BossStateConfiguration>& BossConfig() const { return bossStateConfig_; }
  const std::vector<WaveParams>& Waves() const { return listWaveParams_; }
  int WaveIndex() const { return waveParamsIndex_; }
  int BossesLeft() const { return destroyedBoss_; }

  // A weighted choice over the level entry's target kinds (null without an entry).
  const TargetConfiguration* ChooseTarget() const;
  // A boss exploded: one fewer left, and the screen's boss counter follows.
  void BossDestroyed();

  // Drops the wave list: the wave routine then releases nothing (tests hold waves back).
  void ClearWaves() { listWaveParams_.clear(); }

  engine::Routine CRCreateWaves();
  engine::Routine CRCreateBossState();

 private:
  bool IsHeld() const;  // paused, or not playing: releases hold
  void ReleaseTarget(int speed);
  void ReleaseCoin(int speed);
  int TotalBosses() const;

  IngameManager& session_;
  const SessionSettings& settings_;
  std::optional<LevelConfiguration> currentLevelConfigs_;  // empty in a boss stage
  std::optional<BossStateConfiguration> bossStateConfig_;  // empty in a normal level
  std::vector<WaveParams> listWaveParams_;
  int waveParamsIndex_ = 0;
  int destroyedBoss_ = 0;  // bosses of the stage not yet destroyed
  bool reportedNoTargetConfiguration_ = false;
};

}  // namespace Brisvane
