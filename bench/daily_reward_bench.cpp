// The countdown the daily-reward screen asks for every frame while it is shown: one call
// of TimeRemainsTillNextReward() against the SQLite settings store the game runs on (a
// claim stored an hour ago, so the wait is running), with the heap allocations a call
// makes.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "engine/engine.h"
#include "engine/game_object.h"
#include "game/services/daily_reward_manager.h"
#include "platform/files/file_asset_store.h"
#include "platform/platform.h"
#include "platform/recording/settable_clock.h"
#include "platform/sqlite/sqlite_settings_store.h"
#include "support/allocation_counter.h"

namespace {

void BM_DailyRewardCountdown(benchmark::State& state) {
  std::string pattern = (std::filesystem::temp_directory_path() / "orvella-bench-XXXXXX").string();
  if (mkdtemp(pattern.data()) == nullptr) {
    state.SkipWithError("no temporary folder");
    return;
  }
  const std::filesystem::path dir = pattern;
  {
    platform::SettableClock clock({2024, 6, 1, 12, 0, 0});
    platform::SqliteSettingsStore settings((dir / "settings.sqlite").string(), &clock);
    platform::FileAssetStore assets(ORVELLA_SOURCE_ASSETS);
    platform::Services services;
    services.settings = &settings;
    services.assets = &assets;
    services.clock = &clock;
    platform::Install(services);
    {
      engine::Engine engine;
      auto& rewards =
          engine::CreateGameObject("Rewards")->AddComponent<Brisvane::DailyRewardManager>();
      engine.Frame(1.f / 60.f);
      rewards.HandleClaimedCurrentDailyReward();
      clock.Advance(3600);

      long long calls = 0;
      bench::AllocationCounter::Start();
      for (auto _ : state) {
        benchmark::DoNotOptimize(rewards.TimeRemainsTillNextReward());
        ++calls;
      }
      bench::AllocationCounter::Stop();
      const auto counts = bench::AllocationCounter::Read();
      state.counters["allocs/call"] = calls ? double(counts.allocations) / double(calls) : 0.0;
      state.counters["bytes/call"] = calls ? double(counts.bytes) / double(calls) : 0.0;
    }
    platform::Install({});
  }
  std::error_code ec;
  std::filesystem::remove_all(dir, ec);
}
BENCHMARK(BM_DailyRewardCountdown);

}  // namespace
