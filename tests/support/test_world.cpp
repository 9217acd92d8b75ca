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
  s.clock = options.clock ? options.clock : &clock;
  s.audio = options.audio ? options.audio : &audio;
  s.http = options.http ? options.http : &http;
  s.ads = options.ads ? options.ads : &ads;
  s.notifications = &notifications;
  s.screenCapture = options.screenCapture ? options.screenCapture : &capture;
  s.share = &share;
  s.leaderboard = options.leaderboard;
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

void TestWorld::ReplaceServices(const std::function<void(platform::Services&)>& change) {
  platform::Services s = platform::Get();
  change(s);
  platform::Install(s);
}

void TestWorld::Frame() {
  engine_->Frame(frameSeconds_);
  capture.FinishFrame();
}

}  // namespace test_support
