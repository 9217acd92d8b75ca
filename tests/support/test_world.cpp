#include "support/test_world.h"

#include "game/data/utilities.h"

namespace test_support {

TestWorld::TestWorld(const WorldOptions& options)
    : shippedAssets(ORVELLA_TEST_ASSETS),
      previous_(platform::Get()),
      seed_(options.seed),
      frameSeconds_(options.frameSeconds) {
  platform::Services s;
  s.settings = options.settings ? options.settings : &settings;
  s.assets = options.assets ? options.assets : &shippedAssets;
  s.clock = &clock;
  s.audio = options.audio ? options.audio : &audio;
  s.http = &http;
  s.ads = &ads;
  s.notifications = &notifications;
  s.screenCapture = &capture;
  s.share = &share;
  s.dataDir = options.dataDir;
  platform::Install(s);
  // Captures stay in memory: tests look at the request, not at files in the data folder.
  capture.SetWriteFiles(false);
  // Assets cached by an earlier test may come from other doubles.
  Brisvane::Utilities::ClearAssetCache();
  StartEngine();
}

TestWorld::~TestWorld() {
  engine_.reset();
  Brisvane::Utilities::ClearAssetCache();
  platform::Install(previous_);
}

void TestWorld::Frame() {
  engine_->Frame(frameSeconds_);
  capture.FinishFrame();
}

}  // namespace test_support
