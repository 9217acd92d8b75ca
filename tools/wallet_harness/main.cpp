// orvella_wallet_harness DATA_DIR SEED
//
// Runs the game's wallet on the real settings file in DATA_DIR, starting overlapping coin
// rolls (increases and removals) one after another, frame after frame, until it is
// killed. Standard output is a journal, one line per event, flushed as written:
//   start <total>        the total read from the file at start ("start -" when absent)
//   set <n> <total>      write n (counted from 1) is about to store <total>
//   durable <n>          writes 1..n are acknowledged: on disk
// A checker that kills this process can then tell which stored totals are allowed: the
// value of a write n at or after the last acknowledged one.
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <random>
#include <string>
#include <thread>

#include "engine/engine.h"
#include "engine/game_object.h"
#include "game/data/settings_keys.h"
#include "game/services/coin_manager.h"
#include "platform/platform.h"
#include "platform/recording/recording_audio.h"
#include "platform/sqlite/sqlite_settings_store.h"

namespace {

// The real store, with every write of the total journalled just before it is made.
class JournalledStore final : public platform::ISettingsStore {
 public:
  explicit JournalledStore(platform::SqliteSettingsStore& inner) : inner_(inner) {}

  bool HasKey(const std::string& key) const override { return inner_.HasKey(key); }
  int GetInt(const std::string& key, int defaultValue) const override {
    return inner_.GetInt(key, defaultValue);
  }
  std::string GetString(const std::string& key, const std::string& defaultValue) const override {
    return inner_.GetString(key, defaultValue);
  }
  void SetInt(const std::string& key, int value) override {
    std::printf("set %llu %d\n", static_cast<unsigned long long>(inner_.WritesQueued() + 1), value);
    std::fflush(stdout);
    inner_.SetInt(key, value);
  }
  void SetString(const std::string& key, const std::string& value) override {
    inner_.SetString(key, value);
  }
  void Save() override { inner_.Save(); }
  std::vector<Entry> AllEntries() const override { return inner_.AllEntries(); }

 private:
  platform::SqliteSettingsStore& inner_;
};

}  // namespace

int main(int argc, char** argv) {
  if (argc != 3) {
    std::fprintf(stderr, "usage: orvella_wallet_harness DATA_DIR SEED\n");
    return 2;
  }
  const std::string path = (std::filesystem::path(argv[1]) / "settings.sqlite").string();
  const auto seed = static_cast<unsigned>(std::strtoul(argv[2], nullptr, 10));

  platform::SqliteSettingsStore store(path);
  if (!store.IsPersistent()) return 1;
  JournalledStore journalled(store);
  platform::RecordingAudio audio;
  platform::Services services;
  services.settings = &journalled;
  services.audio = &audio;
  platform::Install(services);

  const std::string key = Brisvane::SettingsKeys::PPK_TOTAL_COINS;
  if (store.HasKey(key))
    std::printf("start %d\n", store.GetInt(key, 0));
  else
    std::printf("start -\n");
  std::fflush(stdout);

  engine::Engine engine(seed);
  engine::GameObject* object = engine::CreateGameObject("Wallet");
  Brisvane::CoinManager& wallet = object->AddComponent<Brisvane::CoinManager>();
  wallet.initialCoins = 100;

  std::mt19937 random(seed);
  std::uint64_t acknowledged = 0;
  for (long long frame = 0;; ++frame) {
    // A new change every 4 to 20 frames: rolls of 15 frames overlap often.
    if (random() % 8 == 0) {
      const int amount = int(random() % 400) + 1;
      if (random() % 3 == 0 && wallet.TotalCoins() > amount)
        wallet.RemoveTotalCoins(amount, 0.f);
      else
        wallet.IncreaseTotalCoins(amount, float(random() % 3) * 0.05f);
    }
    engine.Frame(1.f / 60.f);
    if (const std::uint64_t durable = store.WritesDurable(); durable != acknowledged) {
      acknowledged = durable;
      std::printf("durable %llu\n", static_cast<unsigned long long>(durable));
      std::fflush(stdout);
    }
    // About 500 frames a second: many writes a second, as a busy player makes them.
    std::this_thread::sleep_for(std::chrono::milliseconds(2));
  }
}
