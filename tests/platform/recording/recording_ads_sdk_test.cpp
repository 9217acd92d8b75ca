/*
 * Drives the recording ads SDK and checks the callbacks it sends to a listener that writes each
 * one as a line. With automatic answers on, initialize, load and show calls are answered by later
 * Poll calls, following any scripted results. With them off, nothing is answered until a test
 * calls a Fire method. Tests mostly read the log through Take, which empties it, so a comparison
 * covers just the callbacks since the last one.
 */
#include "platform/recording/recording_ads_sdk.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace platform {
namespace {

// Writes every callback as a line.
class EventLog : public IAdsListener {
 public:
  std::vector<std::string> events;
  void OnInitializationComplete() override { events.push_back("init ok"); }
  void OnInitializationFailed(const std::string& error, const std::string&) override {
    events.push_back("init failed " + error);
  }
  void OnAdLoaded(const std::string& p) override { events.push_back("loaded " + p); }
  // Keeps only the placement; the error code is written for a failed initialization alone.
  void OnAdFailedToLoad(const std::string& p, const std::string&, const std::string&) override {
    events.push_back("load failed " + p);
  }
  void OnAdShowComplete(const std::string& p, AdShowCompletion c) override {
    events.push_back("complete " + p +
                     (c == AdShowCompletion::Completed ? " completed"
                      : c == AdShowCompletion::Skipped ? " skipped"
                                                       : " unknown"));
  }
  void OnAdShowFailure(const std::string& p, const std::string&, const std::string&) override {
    events.push_back("show failed " + p);
  }
  void OnAdShowStart(const std::string& p) override { events.push_back("start " + p); }
  // Hands over the lines and leaves an empty list, so the next check starts afresh.
  std::vector<std::string> Take() { return std::exchange(events, {}); }
};

using Lines = std::vector<std::string>;

TEST(RecordingAdsSdkTest, AutomaticAnswersArriveOnTheNextPoll) {
  RecordingAdsSdk sdk;
  EventLog log;
  sdk.SetAutoAnswer(true);
  // Queued before any show and kept until the first one uses it, which is why the rewarded show
  // below ends as skipped.
  sdk.QueueShowResult(AdShowCompletion::Skipped);

  sdk.Initialize("1234567", true, &log);
  EXPECT_TRUE(log.events.empty());
  sdk.Poll();
  EXPECT_EQ(log.Take(), Lines{"init ok"});
  EXPECT_TRUE(sdk.IsInitialized());

  sdk.Load("Interstitial", &log);
  sdk.Load("Rewarded", &log);
  EXPECT_FALSE(sdk.IsReady("Rewarded"));
  // One Poll answers both waiting loads, in the order they were made.
  sdk.Poll();
  EXPECT_EQ(log.Take(), (Lines{"loaded Interstitial", "loaded Rewarded"}));
  EXPECT_TRUE(sdk.IsReady("Rewarded"));

  sdk.Show("Rewarded", &log);
  EXPECT_TRUE(sdk.IsShowing());
  EXPECT_FALSE(sdk.IsReady("Rewarded")) << "a shown ad is used up";
  // Without SetShowPolls, a show starts and ends within a single Poll.
  sdk.Poll();
  EXPECT_EQ(log.Take(), (Lines{"start Rewarded", "complete Rewarded skipped"}));
  EXPECT_FALSE(sdk.IsShowing());

  // The queue of results is empty now: the next show completes.
  sdk.Show("Interstitial", &log);
  sdk.Poll();
  EXPECT_EQ(log.Take(), (Lines{"start Interstitial", "complete Interstitial completed"}));

  // Nothing loaded: the show fails.
  sdk.Show("Interstitial", &log);
  sdk.Poll();
  EXPECT_EQ(log.Take(), Lines{"show failed Interstitial"});
  // The call record still has its first entry, and the true passed to Initialize appears there as
  // "test".
  EXPECT_EQ(sdk.Calls().front(), "initialize 1234567 test");
}

TEST(RecordingAdsSdkTest, ScriptedFailuresAndALongerShow) {
  RecordingAdsSdk sdk;
  EventLog log;
  sdk.SetAutoAnswer(true);
  // One failure only: the first Initialize uses it up, and the second succeeds.
  sdk.SetInitializationFailures(1);
  // Applies to this placement alone; the rewarded load in the same Poll succeeds.
  sdk.SetLoadFails("Interstitial", true);
  // The show starts by the second Poll at the latest and completes at the third, so it still
  // counts as showing in between.
  sdk.SetShowPolls(3);

  sdk.Initialize("1", false, &log);
  sdk.Poll();
  sdk.Initialize("1", false, &log);
  sdk.Poll();
  EXPECT_EQ(log.Take(), (Lines{"init failed INTERNAL_ERROR", "init ok"}));

  sdk.Load("Interstitial", &log);
  sdk.Load("Rewarded", &log);
  sdk.Poll();
  EXPECT_EQ(log.Take(), (Lines{"load failed Interstitial", "loaded Rewarded"}));

  sdk.Show("Rewarded", &log);
  sdk.Poll();
  sdk.Poll();
  EXPECT_TRUE(sdk.IsShowing()) << "the video still covers the game";
  EXPECT_EQ(log.Take(), Lines{"start Rewarded"});
  sdk.Poll();
  EXPECT_EQ(log.Take(), Lines{"complete Rewarded completed"});
  EXPECT_FALSE(sdk.IsShowing());
}

TEST(RecordingAdsSdkTest, WithoutAutomaticAnswersOnlyFiredCallbacksArrive) {
  RecordingAdsSdk sdk;
  EventLog log;
  sdk.Initialize("1", false, &log);
  sdk.Load("Rewarded", &log);
  for (int i = 0; i < 5; ++i) sdk.Poll();
  EXPECT_TRUE(log.events.empty()) << "no ad network: nothing ever answers";

  // The fired callbacks go to the listener given to the earlier calls. They change state as well:
  // the placement is ready after FireAdLoaded.
  sdk.FireInitializationComplete();
  sdk.FireAdLoaded("Rewarded");
  EXPECT_TRUE(sdk.IsReady("Rewarded"));
  sdk.Show("Rewarded", &log);
  EXPECT_EQ(sdk.Showing(), "Rewarded");
  // No start was fired, so the log has no "start" line. This is also the case that covers the
  // Unknown outcome.
  sdk.FireShowComplete("Rewarded", AdShowCompletion::Unknown);
  EXPECT_EQ(log.Take(), (Lines{"init ok", "loaded Rewarded", "complete Rewarded unknown"}));
  EXPECT_FALSE(sdk.IsShowing());
  EXPECT_EQ(sdk.CountCalls("show Rewarded"), 1);
}

TEST(RecordingAdsSdkTest, TheBannerShowsOnceLoaded) {
  RecordingAdsSdk sdk;
  EventLog log;
  sdk.SetAutoAnswer(true);
  sdk.Initialize("1", false, &log);
  sdk.Poll();
  // A show request made before the load is not remembered, so BannerShow is called again once the
  // banner is there.
  sdk.BannerShow("Banner");
  EXPECT_FALSE(sdk.IsBannerVisible()) << "nothing loaded yet";
  sdk.BannerLoad("Banner");
  sdk.Poll();
  EXPECT_TRUE(sdk.IsBannerLoaded());
  sdk.BannerSetPosition(BannerPosition::BottomCenter);
  sdk.BannerShow("Banner");
  EXPECT_TRUE(sdk.IsBannerVisible());
  sdk.BannerHide();
  EXPECT_FALSE(sdk.IsBannerVisible());
  EXPECT_TRUE(sdk.IsBannerLoaded()) << "hiding keeps the banner";
}

}  // namespace
}  // namespace platform
