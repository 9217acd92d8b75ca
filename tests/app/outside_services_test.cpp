// What the hosts run before each frame, with the local ad network: a full-screen ad
// pauses the app (the pause hook fires, game time and updates stand still, host time
// runs on), its screen shows the countdown and takes a press on the skip button, and
// play resumes when the ad has ended.
#include "app/outside_services.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/component.h"
#include "engine/game_object.h"
#include "engine/input.h"
#include "engine/time.h"
#include "platform/localads/local_ad_network.h"
#include "platform/localads/local_ad_screen.h"
#include "support/test_world.h"

namespace {

using platform::AdShowCompletion;

// Test-only double: counts updates and the pause hook.
class PauseWatcher final : public engine::Component {
 public:
  int updates = 0;
  std::vector<bool> pauses;
  void Update() override { ++updates; }
  void OnApplicationPause(bool paused) override { pauses.push_back(paused); }
};

// Test-only double: keeps how the last show ended.
class LastShowDouble final : public platform::IAdsListener {
 public:
  std::string last;
  void OnInitializationComplete() override {}
  void OnInitializationFailed(const std::string&, const std::string&) override {}
  void OnAdLoaded(const std::string&) override {}
  void OnAdFailedToLoad(const std::string&, const std::string&, const std::string&) override {}
  void OnAdShowComplete(const std::string&, AdShowCompletion c) override {
    last = c == AdShowCompletion::Completed ? "completed" : "skipped";
  }
  void OnAdShowFailure(const std::string&, const std::string&, const std::string&) override {
    last = "failed";
  }
};

// The test world with the local ad network in place of the recording ads double.
class OutsideServicesTest : public ::testing::Test {
 protected:
  OutsideServicesTest()
      : network_(Settings(), [] { return engine::Time::RealSinceStart(); }),
        world_({.ads = &network_}) {
    engine::Screen::SetSize(540, 960);
    outside_ = std::make_unique<app::OutsideServices>(&network_);
    watcher_ = &engine::CreateGameObject("Watcher")->AddComponent<PauseWatcher>();
    network_.Initialize("", false, &listener_);
    network_.Load("Android_Rewarded", &listener_);
    Frames(30);
  }
  ~OutsideServicesTest() override {
    outside_.reset();
    world_.StopEngine();
  }
  static platform::LocalAdSettings Settings() {
    platform::LocalAdSettings s;
    s.initDelay = 0.1;
    s.loadDelay = 0.2;
    s.rewardedSeconds = 6.0;
    s.skipAfter = 2.0;
    return s;
  }
  // One host frame: the outside services first, then the world's (a pause saves its
  // settings store).
  void Frames(int n) {
    for (int i = 0; i < n; ++i) {
      outside_->BeforeFrame(world_.engine(), false);
      world_.Frame();
    }
  }

  // Before the world, which installs it.
  platform::LocalAdNetwork network_;
  test_support::TestWorld world_;
  LastShowDouble listener_;
  std::unique_ptr<app::OutsideServices> outside_;
  PauseWatcher* watcher_ = nullptr;
};

TEST_F(OutsideServicesTest, AFullScreenAdPausesTheGameUntilItsCountdownEnds) {
  ASSERT_TRUE(network_.IsReady("Android_Rewarded"));
  const double gameTime = engine::Time::SinceStart();
  const int updates = watcher_->updates;
  network_.Show("Android_Rewarded", &listener_);
  Frames(1);
  EXPECT_TRUE(outside_->AppPaused());
  EXPECT_EQ(watcher_->pauses, std::vector<bool>{true});
  const platform::LocalAdScreen* screen = outside_->AdScreen();
  ASSERT_NE(screen, nullptr);
  EXPECT_TRUE(screen->FullScreenVisible());
  EXPECT_EQ(screen->CountdownText(), "6");
  EXPECT_EQ(screen->SkipText(), "Skip in 2");

  Frames(60 * 5);
  EXPECT_EQ(engine::Time::SinceStart(), gameTime) << "game time stands still behind the ad";
  EXPECT_EQ(watcher_->updates, updates);
  EXPECT_EQ(screen->CountdownText(), "1");
  Frames(62);
  EXPECT_FALSE(outside_->AppPaused());
  EXPECT_EQ(watcher_->pauses, (std::vector<bool>{true, false}));
  EXPECT_EQ(listener_.last, "completed");
  EXPECT_FALSE(screen->FullScreenVisible());
  EXPECT_GT(watcher_->updates, updates);
}

TEST_F(OutsideServicesTest, TheGameStaysPausedBehindTheAdWhenSomethingElseResumesIt) {
  network_.Show("Android_Rewarded", &listener_);
  Frames(2);
  world_.engine().SetApplicationPaused(false);  // as a script's return from the background does
  const double gameTime = engine::Time::SinceStart();
  Frames(2);
  EXPECT_TRUE(engine::Application::IsPaused());
  EXPECT_EQ(engine::Time::SinceStart(), gameTime);
}

TEST_F(OutsideServicesTest, APressOnTheSkipButtonSkipsOnlyOnceItIsOffered) {
  network_.Show("Android_Rewarded", &listener_);
  Frames(30);
  float x = 0.f, y = 0.f;
  ASSERT_TRUE(outside_->AdScreen()->SkipButtonCentre(x, y));
  engine::Input::FeedPointerDown({x, y});
  Frames(1);
  engine::Input::FeedPointerUp({x, y});
  Frames(2);
  EXPECT_TRUE(network_.IsShowing()) << "too early: the button says Skip in 2";

  Frames(60 * 2);
  const float awayX = x - 300.f;
  engine::Input::FeedPointerDown({awayX, y});
  Frames(2);
  EXPECT_TRUE(network_.IsShowing()) << "a press beside the button";
  engine::Input::FeedPointerUp({awayX, y});
  engine::Input::FeedPointerDown({x, y});
  Frames(3);
  EXPECT_FALSE(network_.IsShowing());
  EXPECT_EQ(listener_.last, "skipped");
  EXPECT_FALSE(outside_->AppPaused());
}

}  // namespace
