/*
 * Chooses what a session plays, a boss stage or a level, and releases its enemies over time.
 * ChooseStage comes first, because BuildWaveList and both routines read the configuration it
 * stores. A level then runs through CRCreateWaves, which releases targets and then coin items wave
 * by wave; a boss stage runs through CRCreateBossState. Both routines poll the pools to learn when
 * the field is empty, and tell the session the level is completed only while it is in play.
 */
#include "game/session/wave_director.h"

#include <algorithm>
#include <cstdlib>
#include <string>

#include "engine/game_object.h"
#include "game/data/configuration_lookup.h"
#include "game/data/engine_random_source.h"
#include "game/enemies/boss_controller.h"
#include "game/enemies/coin_controller.h"
#include "game/enemies/target_controller.h"
#include "game/pools/pool_manager.h"
#include "game/session/board.h"
#include "game/session/ingame_manager.h"
#include "platform/log.h"

namespace Brisvane {

namespace {

// Where every target, coin item and boss enters the platform.
constexpr engine::Vec3 kReleasePoint{0.f, 0.f, 80.f};
// Seconds between two looks at the pools while a routine waits for the field to empty.
constexpr float kCheckInterval = 0.1f;
constexpr float kCoinReleaseInterval = 0.5f;

// One source, built on first use, serves every draw in this file, so adding or reordering draws
// shifts the values that later ones get.
EngineRandomSource& Rng() {
  static EngineRandomSource source;
  return source;
}

// Without a pool this and the two tests below answer true, so a routine waiting on them moves on
// instead of polling forever.
bool AllTargetsDestroyed() {
  const PoolManager* pool = PoolManager::Instance();
  return pool == nullptr || pool->AreAllTargetsDestroyed();
}

bool AllCoinsDestroyed() {
  const PoolManager* pool = PoolManager::Instance();
  return pool == nullptr || pool->AreAllCoinsDestroyed();
}

bool AllBossesDestroyed() {
  const PoolManager* pool = PoolManager::Instance();
  return pool == nullptr || pool->AreAllBossesDestroyed();
}

// The level nearest to `level` that an entry of the table covers (ties: the earlier
// entry), or `level` itself when no entry covers any level.
int NearestCoveredLevel(const std::vector<LevelConfiguration>& table, int level) {
  int nearest = level;
  // Negative means no usable entry seen yet; a real distance is 0 or more.
  int bestDistance = -1;
  for (const LevelConfiguration& entry : table) {
    if (entry.MinLevel() >= entry.MaxLevel()) continue;  // covers nothing
    // MaxLevel is exclusive, hence the -1. For level 57 and entries 1 to 10 and 10 to 50, the
    // candidates are 9 (distance 48) and 49 (distance 8), so 49 wins.
    const int covered = std::clamp(level, entry.MinLevel(), entry.MaxLevel() - 1);
    const int distance = std::abs(covered - level);
    if (bestDistance < 0 || distance < bestDistance) {
      nearest = covered;
      bestDistance = distance;
    }
  }
  return nearest;
}

}  // namespace

// Returns the level really played, which differs from the one asked for when the table does not
// cover it. A matching boss stage wins over the level table, and since both configurations are
// cleared first, at most one is set afterwards.
int WaveDirector::ChooseStage(int level, int passedBossState) {
  currentLevelConfigs_.reset();
  bossStateConfig_.reset();
  if (const BossStateConfiguration* stage = FindBossStateConfiguration(
          settings_.listBossStateConfiguration, level, passedBossState)) {
    bossStateConfig_ = *stage;
    // Despite its name this counts the bosses still to be destroyed: it starts at the total and
    // BossDestroyed takes it down.
    destroyedBoss_ = TotalBosses();
    return level;
  }
  const auto& table = settings_.listLevelConfiguration;
  const LevelConfiguration* entry = FindLevelConfiguration(table, level);
  if (entry == nullptr && !table.empty()) {
    // A stored level outside the table would leave the session in play with no waves.
    const int nearest = NearestCoveredLevel(table, level);
    // Still null when no entry covers any level, as the nearest level is then the one that just
    // failed; the stage is left without a configuration.
    entry = FindLevelConfiguration(table, nearest);
    if (entry != nullptr) {
      platform::LogError("level " + std::to_string(level) +
                         " is not in the level table; playing level " + std::to_string(nearest));
      level = nearest;
    }
  }
  if (entry != nullptr) currentLevelConfigs_ = *entry;
  return level;
}

// Big waves alternate with normal ones, starting and ending on a big one: 3 big waves give big,
// normal, big, normal, big, 5 in all. In a boss stage, or with no big waves drawn, the list stays
// empty.
void WaveDirector::BuildWaveList() {
  listWaveParams_.clear();
  if (!currentLevelConfigs_) return;
  const LevelConfiguration& config = *currentLevelConfigs_;
  IRandomSource& random = Rng();
  const int bigWaves = config.DrawBigWaveAmount(random);
  for (int j = 0; j < bigWaves; ++j) {
    WaveParams big;
    big.SetTargetAmount(config.DrawTargetAmountPerBigWave(random));
    big.SetDelayTime(config.DrawBigWaveDelayTime(random));
    listWaveParams_.push_back(big);
    if (j == bigWaves - 1) break;
    WaveParams normal;
    normal.SetDelayTime(config.DrawNormalWaveDelayTime(random));
    normal.SetTargetAmount(config.DrawTargetAmountPerNormalWave(random));
    listWaveParams_.push_back(normal);
  }
}

const TargetConfiguration* WaveDirector::ChooseTarget() const {
  return currentLevelConfigs_ ? currentLevelConfigs_->ChooseTargetConfiguration(Rng()) : nullptr;
}

int WaveDirector::TotalBosses() const {
  return bossStateConfig_ ? static_cast<int>(bossStateConfig_->ListBossConfiguration().size()) : 0;
}

void WaveDirector::BossDestroyed() {
  --destroyedBoss_;
  if (SessionScreens* screens = settings_.screens.Get())
    screens->UpdateDestroyedBoss(destroyedBoss_, TotalBosses());
}

// True after a loss or during the revive offer as well as in a pause, so a routine waiting on it
// releases nothing until play resumes.
bool WaveDirector::IsHeld() const {
  return session_.IsPause() || session_.IngameState() != IngameState::Ingame_Playing;
}

// Starts at waveParamsIndex_ as it stands and does not rewind it, so the index must be set before
// the routine begins.
engine::Routine WaveDirector::CRCreateWaves() {
  const int totalWaves = static_cast<int>(listWaveParams_.size());
  if (SessionScreens* screens = settings_.screens.Get())
    screens->UpdateWaves(waveParamsIndex_ + 1, totalWaves);

  while (waveParamsIndex_ < totalWaves) {
    // A copy, so the wave's values stay valid across the waits below even if the list changes.
    const WaveParams wave = listWaveParams_[static_cast<std::size_t>(waveParamsIndex_)];
    int remaining = wave.TargetAmount();
    // Drawn once per wave, so all its targets move at one speed; its coin items get double, for
    // example 6 for a speed of 3.
    const int speed =
        currentLevelConfigs_ ? currentLevelConfigs_->DrawTargetMovementSpeed(Rng()) : 0;

    while (remaining > 0) {
      ReleaseTarget(speed);
      co_await engine::WaitForSeconds(wave.DelayTime());
      --remaining;
      while (IsHeld()) co_await engine::NextFrame();
    }

    while (!AllTargetsDestroyed()) co_await engine::WaitForSeconds(kCheckInterval);

    const int coins =
        currentLevelConfigs_ ? currentLevelConfigs_->DrawCoinItemAmountPerWave(Rng()) : 0;
    for (int i = 0; i < coins; ++i) {
      ReleaseCoin(speed * 2);
      co_await engine::WaitForSeconds(kCoinReleaseInterval);
    }
    // Comes on top of the pause after the last coin item, so the next wave starts 1 second after
    // that item, or 0.5 seconds after the field empties when none was drawn.
    co_await engine::WaitForSeconds(kCoinReleaseInterval);

    // The last wave leaves here before the index is raised, so the wave number shown never passes
    // the total.
    if (waveParamsIndex_ == totalWaves - 1) {
      while (!AllCoinsDestroyed()) co_await engine::WaitForSeconds(kCheckInterval);
      // A lost session stays lost, whatever is collected after the loss; one waiting on
      // the revive offer completes only once it plays again.
      while (session_.IngameState() == IngameState::Ingame_Revive) co_await engine::NextFrame();
      if (session_.IngameState() == IngameState::Ingame_Playing) session_.CompletedLevel();
      co_return;
    }
    ++waveParamsIndex_;
    if (SessionScreens* screens = settings_.screens.Get())
      screens->UpdateWaves(waveParamsIndex_ + 1, totalWaves);
  }
  // Reached only when there was no wave left to play at the start.
  co_await engine::NextFrame();
}

// The boss list is used by reference across the waits, so ChooseStage must not replace the
// configuration while this routine is alive. The next boss comes after the delay whether or not
// the one before it is destroyed; only the last one waits for an empty field.
engine::Routine WaveDirector::CRCreateBossState() {
  if (!bossStateConfig_) co_return;
  const std::vector<BossConfiguration>& bosses = bossStateConfig_->ListBossConfiguration();
  const int totalBoss = static_cast<int>(bosses.size());
  if (SessionScreens* screens = settings_.screens.Get())
    screens->UpdateDestroyedBoss(destroyedBoss_, totalBoss);

  for (int i = 0; i < totalBoss; ++i) {
    const BossConfiguration config = bosses[static_cast<std::size_t>(i)];
    if (PoolManager* pool = PoolManager::Instance()) {
      if (BossController* boss = pool->GetBossController(config.BossType())) {
        PlaceAndActivate(*boss, kReleasePoint);
        const float health = config.DrawHealthAmount(Rng());
        const int speed = config.DrawMovementSpeed(Rng());
        boss->OnSetup(health, speed);
      }
    }
    co_await engine::WaitForSeconds(bossStateConfig_->BossDelayTime());
    while (IsHeld()) co_await engine::NextFrame();

    if (i == totalBoss - 1) {
      while (!AllBossesDestroyed()) co_await engine::WaitForSeconds(kCheckInterval);
      while (session_.IngameState() == IngameState::Ingame_Revive) co_await engine::NextFrame();
      if (session_.IngameState() == IngameState::Ingame_Playing) session_.CompletedLevel();
      co_return;
    }
  }
}

// The target is active before its kind is chosen, so the path without a kind has to switch it off
// again. The wave still counts it as released and spends its delay.
void WaveDirector::ReleaseTarget(int speed) {
  PoolManager* pool = PoolManager::Instance();
  if (pool == nullptr) return;
  TargetController* target = pool->GetTargetController();
  if (target == nullptr) return;
  PlaceAndActivate(*target, kReleasePoint);
  const TargetConfiguration* config = ChooseTarget();
  if (config == nullptr) {
    // A level without target kinds: the data check reports it; play goes on without it.
    target->gameObject().SetActive(false);
    // Runs once for each target of a wave, so the flag keeps the log to a single line.
    if (!reportedNoTargetConfiguration_) {
      reportedNoTargetConfiguration_ = true;
      platform::LogError("level " + std::to_string(session_.CurrentLevel()) +
                         " has no target configuration; its targets are not released");
    }
    return;
  }
  const int number = config->DrawNumber(Rng());
  const float health = config->DrawHealthAmount(Rng());
  target->OnSetup(number, speed, health, ToEngineColor(config->Color()));
}

void WaveDirector::ReleaseCoin(int speed) {
  PoolManager* pool = PoolManager::Instance();
  if (pool == nullptr) return;
  CoinController* coin = pool->GetCoinController();
  if (coin == nullptr) return;
  PlaceAndActivate(*coin, kReleasePoint);
  coin->OnSetup(speed);
}

}  // namespace Brisvane
