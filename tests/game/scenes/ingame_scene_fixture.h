#pragma once
// The real "Ingame" scene, headless: one engine on recording platform doubles (memory
// settings, recording audio, ads, capture, share, HTTP and notifications, a settable
// clock) with the shipped assets folder, the game's scenes registered, a portrait screen.
// Tests set stored values (level, tutorial) first, then load the scene and step frames.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <memory>
#include <string>

#include "engine/engine.h"
#include "engine/input.h"
#include "engine/scene_manager.h"
#include "game/data/settings_keys.h"
#include "game/data/utilities.h"
#include "game/scenes/ingame_scene.h"
#include "game/scenes/scene_registry.h"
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

namespace scenes_test {

constexpr float kDt = 1.f / 60.f;

class IngameSceneFixture : public ::testing::Test {
 protected:
  explicit IngameSceneFixture(std::uint32_t seed = 3)
      : assets(ORVELLA_TEST_ASSETS), previous_(platform::Get()) {
    platform::Services s;
    s.settings = &settings;
    s.assets = &assets;
    s.clock = &clock;
    s.audio = &audio;
    s.http = &http;
    s.ads = &ads;
    s.notifications = &notifications;
    s.screenCapture = &capture;
    s.share = &share;
    s.dataDir = "/tmp/orvella-scenes-test";
    platform::Install(s);
    capture.SetWriteFiles(false);
    Brisvane::Utilities::ClearAssetCache();
    engine_ = std::make_unique<engine::Engine>(seed);
    engine::Screen::SetSize(540, 960);
    Brisvane::RegisterGameScenes();
  }

  ~IngameSceneFixture() override {
    engine_.reset();  // the scene's last hooks still reach the doubles
    Brisvane::Utilities::ClearAssetCache();
    platform::Install(previous_);
  }

  void Frame() {
    engine_->Frame(kDt);
    capture.FinishFrame();
  }
  void Frames(int n) {
    for (int i = 0; i < n; ++i) Frame();
  }
  void Run(float seconds) { Frames(static_cast<int>(std::ceil(seconds / kDt))); }

  // Loads the scene now: the build runs at the end of the first frame, the session's
  // set-up in the next.
  void LoadIngame() {
    engine::SceneManager::LoadScene(Brisvane::IngameScene::kName);
    Frames(2);
  }
  // The tutorial counts as seen, so that play starts 0.15 s after the set-up.
  void SkipTutorial() { settings.SetInt(Brisvane::SettingsKeys::PPK_TUTORIAL, 1); }

  platform::MemorySettingsStore settings;
  platform::FileAssetStore assets;
  platform::SettableClock clock;
  platform::RecordingAudio audio;
  platform::RecordingHttpClient http;
  platform::RecordingAdsSdk ads;
  platform::RecordingNotifications notifications;
  platform::RecordingScreenCapture capture;
  platform::RecordingShareSheet share;

 private:
  platform::Services previous_;
  std::unique_ptr<engine::Engine> engine_;
};

}  // namespace scenes_test
