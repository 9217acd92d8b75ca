// What a settings write costs the frame that makes it: a coin roll writes the total on
// every one of its frames. The write goes behind to the store's writer thread; the second
// benchmark times the wait for it to be on disk, which the frame no longer pays.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "platform/sqlite/sqlite_settings_store.h"

namespace {

std::string FreshSettingsPath() {
  std::string pattern = (std::filesystem::temp_directory_path() / "orvella-bench-XXXXXX").string();
  if (mkdtemp(pattern.data()) == nullptr) std::abort();
  return (std::filesystem::path(pattern) / "settings.sqlite").string();
}

void BM_SettingsWriteOnTheFrame(benchmark::State& state) {
  const std::string path = FreshSettingsPath();
  {
    platform::SqliteSettingsStore store(path);
    int coins = 0;
    for (auto _ : state) store.SetInt("ORVELLA_TOTAL_COINS", ++coins);
    store.Save();
  }
  std::filesystem::remove_all(std::filesystem::path(path).parent_path());
}
BENCHMARK(BM_SettingsWriteOnTheFrame);

void BM_SettingsWriteUntilDurable(benchmark::State& state) {
  const std::string path = FreshSettingsPath();
  {
    platform::SqliteSettingsStore store(path);
    int coins = 0;
    for (auto _ : state) {
      store.SetInt("ORVELLA_TOTAL_COINS", ++coins);
      store.Save();
    }
  }
  std::filesystem::remove_all(std::filesystem::path(path).parent_path());
}
BENCHMARK(BM_SettingsWriteUntilDurable)->Unit(benchmark::kMillisecond);

}  // namespace
