// The local ad network on a hand-moved clock: start-up and loads after their delays,
// fills, the game identifier, full-screen shows ending as completed, skipped or failed
// (by the player or a script), the banner, and the settings file.
#include "platform/localads/local_ad_network.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

namespace {

using platform::AdShowCompletion;
using platform::LocalAdNetwork;
using platform::LocalAdSettings;

// Test-only double: writes down every callback as one line.
class ListeningDouble final : public platform::IAdsListener {
 public:
  std::vector<std::string> heard;
  void OnInitializationComplete() override { heard.push_back("init"); }
  // The second string of a failure is dropped, so the tests depend on the error code alone.
  void OnInitializationFailed(const std::string& error, const std::string&) override {
    heard.push_back("init-failed " + error);
  }
  void OnAdLoaded(const std::string& p) override { heard.push_back("loaded " + p); }
  void OnAdFailedToLoad(const std::string& p, const std::string& error,
                        const std::string&) override {
    heard.push_back("load-failed " + p + " " + error);
  }
  // Whatever is not Completed is written as skipped, so this log cannot tell Skipped from another
  // outcome.
  void OnAdShowComplete(const std::string& p, AdShowCompletion c) override {
    heard.push_back("complete " + p +
                    (c == AdShowCompletion::Completed ? " completed" : " skipped"));
  }
  void OnAdShowFailure(const std::string& p, const std::string& error,
                       const std::string&) override {
    heard.push_back("show-failed " + p + " " + error);
  }
  void OnAdShowStart(const std::string& p) override { heard.push_back("start " + p); }
};

class LocalAdNetworkTest : public ::testing::Test {
 protected:
  // Static because the constructor uses it as a default argument, before there is an object. The
  // delays and lengths are in seconds and differ from one another, so a test can tell which one it
  // has waited for.
  static LocalAdSettings Settings() {
    LocalAdSettings s;
    s.gameId = "1234567";
    s.initDelay = 0.5;
    s.loadDelay = 1.0;
    s.rewardedSeconds = 6.0;
    s.interstitialSeconds = 4.0;
    s.skipAfter = 2.0;
    return s;
  }
  // The network reads time through this lambda, so for it time passes only when a test changes
  // now.
  explicit LocalAdNetworkTest(LocalAdSettings s = Settings())
      : network(s, [this] { return now; }) {}

  // Moves the clock in frames of 1/60 s, polling each.
  void Run(double seconds) {
    // Adding 0.5 before the cut to int rounds to the nearest frame: Run(0.45) is 27 frames and
    // Run(1.0 / 60.0) is exactly one.
    for (int i = 0; i < int(seconds * 60.0 + 0.5); ++i) {
      // The clock moves before the poll, so each Poll sees the time at the end of its frame.
      now += 1.0 / 60.0;
      network.Poll();
    }
  }
  // Brings the network to the point where a show can succeed. Each run is 0.1 s longer than the
  // delay it waits for, 0.5 s for the start and 1.0 s for the load.
  void StartAndLoad(const std::string& placement) {
    network.Initialize("1234567", false, &listener);
    Run(0.6);
    network.Load(placement, &listener);
    Run(1.1);
    ASSERT_TRUE(network.IsReady(placement));
    // Drops the start-up and load lines, so a test sees only what its own calls cause.
    listener.heard.clear();
  }

  // Declared before network, so it has its value before the network can ask for the time.
  double now = 0.0;
  ListeningDouble listener;
  LocalAdNetwork network;
};

TEST_F(LocalAdNetworkTest, StartsAndLoadsAfterTheirDelaysAndNeverAnswersInsideACall) {
  network.Initialize("1234567", false, &listener);
  // Even a successful start is not reported from inside Initialize; answers come from Poll.
  EXPECT_TRUE(listener.heard.empty());
  // 0.45 s is just short of the 0.5 s delay, and the next 0.1 s carries the clock past it. The
  // load below is bracketed in the same way, at 0.95 s and 1.05 s.
  Run(0.45);
  EXPECT_TRUE(listener.heard.empty());
  Run(0.1);
  EXPECT_EQ(listener.heard, std::vector<std::string>{"init"});
  network.Load("Android_Rewarded", &listener);
  Run(0.95);
  EXPECT_FALSE(network.IsReady("Android_Rewarded"));
  Run(0.1);
  EXPECT_TRUE(network.IsReady("Android_Rewarded"));
  EXPECT_EQ(listener.heard.back(), "loaded Android_Rewarded");
}

TEST_F(LocalAdNetworkTest, AnUnknownGameIdentifierFailsTheStartAndLoadsFailUntilStarted) {
  // Differs from the gameId in Settings(), which is what makes the start fail.
  network.Initialize("7654321", false, &listener);
  // Asked for while the start is still undecided. The start fails after 0.5 s, so the load finds
  // no started network when its own 1.0 s is up.
  network.Load("Android_Rewarded", &listener);
  Run(1.2);
  EXPECT_EQ(listener.heard,
            (std::vector<std::string>{"init-failed INVALID_ARGUMENT",
                                      "load-failed Android_Rewarded NOT_INITIALIZED"}));
  EXPECT_FALSE(network.IsInitialized());
}

TEST_F(LocalAdNetworkTest, ARewardedShowCoversTheGameUntilItsCountdownEndsThenCompletes) {
  StartAndLoad("Android_Rewarded");
  network.Show("Android_Rewarded", &listener);
  EXPECT_TRUE(network.IsShowing());
  EXPECT_FALSE(network.IsReady("Android_Rewarded")) << "a shown ad is used up";
  // One second in is below the skipAfter of 2.0 s, so no skip is offered and Skip() must refuse.
  Run(1.0);
  ASSERT_TRUE(network.Showing());
  EXPECT_TRUE(network.Showing()->rewarded);
  EXPECT_FALSE(network.Showing()->canSkip);
  EXPECT_FALSE(network.Skip()) << "no skip button yet";
  // Brings the show to 5.9 s, just inside the 6.0 s of a rewarded ad. The next 0.15 s takes it to
  // 6.05 s and ends it.
  Run(4.9);
  EXPECT_TRUE(network.IsShowing());
  Run(0.15);
  EXPECT_FALSE(network.IsShowing());
  EXPECT_EQ(listener.heard, (std::vector<std::string>{"start Android_Rewarded",
                                                      "complete Android_Rewarded completed"}));
  EXPECT_EQ(network.RewardedShown(), 1);
}

TEST_F(LocalAdNetworkTest, TheSkipButtonEndsTheAdAsSkippedOnceOffered) {
  StartAndLoad("Android_Interstitial");
  network.Show("Android_Interstitial", &listener);
  // Past the skipAfter of 2.0 s but well before the interstitial would end by itself at 4.0 s.
  Run(2.05);
  ASSERT_TRUE(network.Showing()->canSkip);
  EXPECT_TRUE(network.Skip());
  // One more frame is polled before the log is read, since callbacks are delivered by Poll.
  Run(1.0 / 60.0);
  EXPECT_EQ(listener.heard.back(), "complete Android_Interstitial skipped");
  EXPECT_EQ(network.InterstitialsShown(), 1);
}

TEST_F(LocalAdNetworkTest, ScriptedAnswersDecideTheNextShowsInOrder) {
  StartAndLoad("Android_Rewarded");
  // Answers are used up one per show, first in first out: the first Show fails and the second ends
  // as skipped.
  network.QueueAnswer(LocalAdNetwork::ScriptedAnswer::Failed);
  network.QueueAnswer(LocalAdNetwork::ScriptedAnswer::Skipped);
  network.Show("Android_Rewarded", &listener);
  // A show scripted to fail never covers the game, not even until the next Poll.
  EXPECT_FALSE(network.IsShowing());
  Run(0.05);
  EXPECT_EQ(listener.heard,
            std::vector<std::string>{"show-failed Android_Rewarded VIDEO_PLAYER_ERROR"});

  network.Load("Android_Rewarded", &listener);
  Run(1.1);
  // Removes the failure and load lines, leaving only those of the second show.
  listener.heard.clear();
  network.Show("Android_Rewarded", &listener);
  Run(1.05);
  EXPECT_EQ(listener.heard.back(), "complete Android_Rewarded skipped") << "a second in";
}

TEST_F(LocalAdNetworkTest, ShowsThatCannotPlayFailWithTheReason) {
  // StartAndLoad clears the log, so whatever this show reports is absent from the expected list.
  network.Show("Android_Rewarded", &listener);  // not started
  StartAndLoad("Android_Rewarded");
  network.Show("Android_Interstitial", &listener);  // nothing loaded there
  network.Show("Android_Rewarded", &listener);
  network.Show("Android_Rewarded", &listener);  // one is showing already
  // Three frames deliver the answers but are far too few for the running ad to end, so no
  // "complete" line is expected.
  Run(0.05);
  EXPECT_EQ(listener.heard,
            (std::vector<std::string>{"show-failed Android_Interstitial NOT_READY",
                                      "start Android_Rewarded",
                                      "show-failed Android_Rewarded ALREADY_SHOWING"}));
}

TEST_F(LocalAdNetworkTest, TheBannerLoadsOnceStartedAndShowsWhenAsked) {
  // A banner load made before the start comes to nothing and is not kept for later, so the test
  // has to ask again after Initialize.
  network.BannerLoad("Android_Banner");
  Run(1.1);
  EXPECT_FALSE(network.IsBannerLoaded()) << "not started";
  network.Initialize("1234567", false, &listener);
  Run(0.6);
  network.BannerLoad("Android_Banner");
  Run(1.1);
  ASSERT_TRUE(network.IsBannerLoaded());
  // Loading alone does not put the banner on screen; BannerShow does that.
  EXPECT_FALSE(network.IsBannerVisible());
  network.BannerShow("Android_Banner");
  EXPECT_TRUE(network.IsBannerVisible());
  network.BannerHide();
  EXPECT_FALSE(network.IsBannerVisible());
  EXPECT_TRUE(network.IsBannerLoaded()) << "kept";
}

TEST(LocalAdNetworkFillTest, AFillRateServesThatShareOfLoadsAndTestModeServesThemAll) {
  LocalAdSettings s;
  // With both delays at zero, one step of the clock and one Poll answer each call.
  s.initDelay = 0.0;
  s.loadDelay = 0.0;
  // A quarter of 400 loads is 100 expected fills. The bounds of 60 and 140 leave wide room for
  // chance, yet would catch a rate that is ignored.
  s.fillRate = 0.25;
  double now = 0.0;
  for (bool testMode : {false, true}) {
    // A new network for each mode, so no loaded ad or state carries over from the other.
    LocalAdNetwork network(s, [&now] { return now; });
    ListeningDouble listener;
    network.Initialize("", testMode, &listener);
    now += 0.1;
    network.Poll();
    int filled = 0;
    for (int i = 0; i < 400; ++i) {
      network.Load("Android_Rewarded", &listener);
      now += 0.1;
      network.Poll();
      // The count relies on a load without a fill leaving the placement not ready. If an earlier
      // ad stayed ready, nearly every later round would count.
      filled += network.IsReady("Android_Rewarded") ? 1 : 0;
    }
    if (testMode) {
      EXPECT_EQ(filled, 400);
      EXPECT_TRUE(network.ServesTestAds());
    } else {
      EXPECT_GT(filled, 60);
      EXPECT_LT(filled, 140);
    }
  }
}

TEST(LocalAdSettingsTest, ReadsTheFileAndNamesTheKeyOfABadValue) {
  const LocalAdSettings s = platform::ParseLocalAdSettings(nlohmann::json::parse(
      R"({"gameId": "1", "testMode": true, "loadDelay": 2, "fillRate": 0.5, "seed": 9})"));
  EXPECT_EQ(s.gameId, "1");
  EXPECT_TRUE(s.testMode);
  EXPECT_EQ(s.loadDelay, 2.0);
  EXPECT_EQ(s.fillRate, 0.5);
  EXPECT_EQ(s.seed, 9u);
  // A key absent from the file keeps the default of LocalAdSettings.
  EXPECT_EQ(s.initDelay, LocalAdSettings().initDelay);

  // In turn: a share above 1, a negative delay, a number where a bool belongs, a length of zero,
  // and a key that is wrong only in its letter case.
  for (const char* bad : {R"({"fillRate": 1.5})", R"({"loadDelay": -1})", R"({"testMode": 1})",
                          R"({"rewardedSeconds": 0})", R"({"fillrate": 1})"}) {
    try {
      platform::ParseLocalAdSettings(nlohmann::json::parse(bad));
      ADD_FAILURE() << bad << " was accepted";
    } catch (const std::invalid_argument& e) {
      // Each bad text holds a single key, so the first key is the one to blame. The rfind from
      // position 0 tests for a prefix, such as "fillRate:".
      const std::string key = nlohmann::json::parse(bad).begin().key();
      EXPECT_EQ(std::string(e.what()).rfind(key + ":", 0), 0u) << e.what();
    }
  }
}

}  // namespace
