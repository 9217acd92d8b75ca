#pragma once
// The test world every fixture builds on: a full set of recording platform doubles
// installed for the world's life (and the services found before restored after), one
// engine, and frame stepping at a fixed frame time (1/60 s unless a fixture asks for
// another). A fixture may hand in doubles of its own in place of the world's, declared
// before the world (the world installs them and must go first at the end).
//
// Teardown order matters: the engine goes first, because the last hooks of its objects
// still reach the doubles; then the asset cache is cleared and the previous services
// come back.
#include <cmath>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "engine/engine.h"
#include "platform/files/file_asset_store.h"
#include "platform/platform.h"
#include "platform/recording/memory_settings_store.h"
#include "platform/recording/recording_ads_sdk.h"
#include "platform/recording/recording_audio.h"
#include "platform/recording/recording_http_client.h"
#include "platform/recording/recording_notifications.h"
#include "platform/recording/recording_screen_capture.h"
#include "platform/recording/recording_share_sheet.h"
#include "platform/recording/settable_clock.h"
#include "support/frame_time.h"

namespace test_support {

struct WorldOptions {
  std::uint32_t seed = 0;
  float frameSeconds = kFrameSeconds;
  // Doubles of the fixture's own, installed in place of the world's when set.
  platform::ISettingsStore* settings = nullptr;
  platform::IAssetStore* assets = nullptr;
  platform::IAudio* audio = nullptr;
  platform::IClock* clock = nullptr;
  platform::IHttpClient* http = nullptr;
  platform::IAdsSdk* ads = nullptr;
  // A capture of the fixture's own is answered when the fixture says (FinishFrame), not at
  // the end of each frame as the world's is.
  platform::IScreenCapture* screenCapture = nullptr;
  platform::LeaderboardEndpoint leaderboard = {};
  std::string dataDir = "/tmp/orvella-test-world";
};

class TestWorld {
 public:
  explicit TestWorld(const WorldOptions& options = {});
  ~TestWorld();
  TestWorld(const TestWorld&) = delete;
  TestWorld& operator=(const TestWorld&) = delete;

  // The engine; a test that ends the app or starts it again calls StopEngine/StartEngine.
  engine::Engine& engine() { return *engine_; }
  bool engineRunning() const { return engine_ != nullptr; }
  void StopEngine() { engine_.reset(); }
  void StartEngine() { engine_ = std::make_unique<engine::Engine>(seed_); }

  // One frame of frameSeconds(); screen captures asked for in it are answered at its end.
  void Frame();
  void Frames(int n) {
    for (int i = 0; i < n; ++i) Frame();
  }
  // Whole frames until at least `seconds` of game time have passed.
  void Run(float seconds) { Frames(static_cast<int>(std::ceil(seconds / frameSeconds_ - 1e-4f))); }
  // Frames until `done` holds, at most `seconds`; true when it came.
  template <class Pred>
  bool RunUntil(Pred done, float seconds) {
    const int frames = static_cast<int>(std::ceil(seconds / frameSeconds_));
    for (int i = 0; i < frames; ++i) {
      if (done()) return true;
      Frame();
    }
    return done();
  }
  float frameSeconds() const { return frameSeconds_; }

  // Changes the installed services for the rest of the world's life, for a double made
  // after the world (a recorder around its audio, a client for a server started in the
  // test); the services found before the world still come back at its end.
  void ReplaceServices(const std::function<void(platform::Services&)>& change);

  // The world's doubles (the installed ones unless the options named others).
  platform::MemorySettingsStore settings;
  platform::FileAssetStore shippedAssets;
  platform::SettableClock clock;
  platform::RecordingAudio audio;
  platform::RecordingHttpClient http;
  platform::RecordingAdsSdk ads;
  platform::RecordingNotifications notifications;
  platform::RecordingScreenCapture capture;
  platform::RecordingShareSheet share;

 private:
  platform::Services previous_;
  std::uint32_t seed_;
  float frameSeconds_;
  std::unique_ptr<engine::Engine> engine_;
};

}  // namespace test_support
