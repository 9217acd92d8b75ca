#pragma once
// Shared set-up of the service tests: the test world (fresh recording doubles, one engine)
// with a test-only audio that logs volume writes and a test-only asset store that serves
// the services' settings file from a string.
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/engine.h"
#include "engine/time.h"
#include "platform/platform.h"
#include "platform/recording/memory_settings_store.h"
#include "platform/recording/recording_audio.h"
#include "platform/recording/recording_notifications.h"
#include "platform/recording/settable_clock.h"
#include "support/test_world.h"

namespace services_test {

constexpr float kDt = test_support::kFrameSeconds;

// Test-only double: "Services" is served from `servicesJson`; it is missing while that is
// empty. Other JSON assets are served from `otherJson` by path; any other is missing.
class ServicesJsonAssets final : public platform::IAssetStore {
 public:
  std::optional<std::string> servicesJson;
  std::map<std::string, std::string> otherJson;

  nlohmann::json LoadJson(const std::string& path) const override {
    if (const auto it = otherJson.find(path); it != otherJson.end()) {
      try {
        return nlohmann::json::parse(it->second);
      } catch (const nlohmann::json::parse_error& e) {
        throw platform::AssetError(path + ".json: " + std::string(e.what()));
      }
    }
    if (path != "Services" || !servicesJson) throw platform::AssetError("no asset " + path);
    try {
      return nlohmann::json::parse(*servicesJson);
    } catch (const nlohmann::json::parse_error& e) {
      throw platform::AssetError("Services.json: " + std::string(e.what()));
    }
  }
  platform::Image LoadImage(const std::string& path) const override {
    throw platform::AssetError("no picture " + path);
  }
  bool Exists(const std::string& p) const override { return p == "Services.json" && servicesJson; }
  std::string Root() const override { return "memory:"; }
};

// Test-only double: the recording audio that also lists every music volume write with the
// frame it happened in, so that tests can see fades that write in the same frame.
class VolumeLoggingAudio final : public platform::RecordingAudio {
 public:
  struct Write {
    long long frame;
    float volume;
  };
  std::vector<Write> volumeWrites;

  void SetMusicVolume(float volume) override {
    RecordingAudio::SetMusicVolume(volume);
    volumeWrites.push_back({engine::Engine::Exists() ? engine::Time::FrameCount() : 0, volume});
  }
};

class ServicesTest : public ::testing::Test {
 protected:
  // `options` names a derived fixture's own doubles (kept in a base before this one, so
  // that they outlive the world); the assets and audio are always these.
  explicit ServicesTest(test_support::WorldOptions options = {})
      : world([&] {
          options.assets = &assets;
          options.audio = &audio;
          return options;
        }()) {
    // The daily reward days the service object reads on creation; tests may replace them.
    assets.otherJson["DailyRewards"] = R"([{"dayType": "DAY_1", "coinAmount": 10}])";
  }

  void Frames(int n) { world.Frames(n); }

  // Before the world, which installs them.
  VolumeLoggingAudio audio;
  ServicesJsonAssets assets;
  // A test that ends the app or starts it again calls world.StopEngine/StartEngine.
  test_support::TestWorld world;
  platform::MemorySettingsStore& settings = world.settings;
  platform::RecordingNotifications& notifications = world.notifications;
  platform::SettableClock& clock = world.clock;
};

}  // namespace services_test
