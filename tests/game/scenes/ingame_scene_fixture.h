#pragma once
// The real "Ingame" scene, headless, on the test world (every recording platform double,
// the shipped assets folder, frames of 1/60 s) with the game's scenes registered.
// Tests set stored values (level, tutorial) first, then load the scene and step frames.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>

#include "engine/engine.h"
#include "engine/input.h"
#include "engine/scene_manager.h"
#include "game/data/settings_keys.h"
#include "game/data/utilities.h"
#include "game/scenes/ingame_scene.h"
#include "game/scenes/scene_registry.h"
#include "support/test_world.h"

namespace scenes_test {

constexpr float kDt = test_support::kFrameSeconds;

class IngameSceneFixture : public ::testing::Test {
 protected:
  explicit IngameSceneFixture(std::uint32_t seed = 3)
      : world_({.seed = seed, .dataDir = "/tmp/orvella-scenes-test"}) {
    Brisvane::RegisterGameScenes();
  }

  void Frame() { world_.Frame(); }
  void Frames(int n) { world_.Frames(n); }
  // Whole frames to cover `seconds`, rounded up as a float division gives them (one frame
  // more than TestWorld::Run where the division lands a hair above a whole number).
  void Run(float seconds) { Frames(static_cast<int>(std::ceil(seconds / kDt))); }

  // Loads the scene now: the build runs at the end of the first frame, the session's
  // set-up in the next.
  void LoadIngame() {
    engine::SceneManager::LoadScene(Brisvane::IngameScene::kName);
    Frames(2);
  }
  // The tutorial counts as seen, so that play starts 0.15 s after the set-up.
  void SkipTutorial() { settings.SetInt(Brisvane::SettingsKeys::PPK_TUTORIAL, 1); }
  test_support::TestWorld& World() { return world_; }

 private:
  test_support::TestWorld world_;

 protected:
  platform::MemorySettingsStore& settings = world_.settings;
  platform::FileAssetStore& assets = world_.shippedAssets;
  platform::SettableClock& clock = world_.clock;
  platform::RecordingAudio& audio = world_.audio;
  platform::RecordingHttpClient& http = world_.http;
  platform::RecordingAdsSdk& ads = world_.ads;
  platform::RecordingNotifications& notifications = world_.notifications;
  platform::RecordingScreenCapture& capture = world_.capture;
  platform::RecordingShareSheet& share = world_.share;
};

}  // namespace scenes_test
