// The primary ad controller against a scripted SDK: start-up, loads that retry with
// doubling waits per placement, one load in flight per placement, ready flags across
// shows, the banner routine, and the interstitial countdowns of the ad manager.
#include "game/services/primary_ad_controller.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/data/config_error.h"
#include "game/scenes/ad_play_link.h"
#include "game/services/ad_manager.h"
#include "game/services/services_factory.h"
#include "game/services/services_manager.h"
#include "game/services/services_test_support.h"
#include "game/session/ingame_manager.h"
#include "platform/recording/recording_ads_sdk.h"

namespace {

using Brisvane::IngameState;
using Brisvane::PrimaryAdController;
using platform::AdShowCompletion;
using services_test::ServicesTest;

// The settings used here never set these two ids, so they are the controller's defaults.
constexpr const char* kInterstitial = "Android_Interstitial";
constexpr const char* kRewarded = "Android_Rewarded";

class PrimaryAdControllerTest : public ServicesTest {
 protected:
  // Installed before Create builds the services, so that the controller's first SDK call already
  // lands in this recorder.
  PrimaryAdControllerTest() { platform::Get().ads = &sdk; }

  // Each test picks its own settings, so the services are built here and not in the constructor.
  // The JSON must be in place before CreateServicesObject reads it, and the closing frame lets
  // start-up run, so "initialize" is already logged when a test goes on.
  void Create(const std::string& adManagerJson) {
    assets.servicesJson = R"({"adManager": )" + adManagerJson + "}";
    Brisvane::ServicesManager* services = Brisvane::CreateServicesObject();
    ads = services->AdManager();
    Brisvane::LinkAdManagerToPlay(*services);  // the session's state changes reach the manager
    primary = ads->primaryAdController.Get();
    Frames(1);
  }
  // Counts since the fixture began, so the tests compare running totals: 2 means the first load
  // plus one reload.
  int Loads(const std::string& placement) const { return sdk.CountCalls("load " + placement); }
  // Seconds of game time until a further load of `placement` is asked for (at most 200).
  float SecondsUntilNextLoad(const std::string& placement) {
    // Compares with the count on entry and steps one frame at a time, so the result is exact to
    // one frame, which is why callers allow 0.02 s. After 200 s it gives up with -1, which fails
    // the caller's comparison instead of looping forever.
    const int before = Loads(placement);
    for (int frame = 1; frame <= 200 * 60; ++frame) {
      Frames(1);
      if (Loads(placement) > before) return float(frame) * services_test::kDt;
    }
    return -1.f;
  }

  platform::RecordingAdsSdk sdk;
  Brisvane::AdManager* ads = nullptr;
  PrimaryAdController* primary = nullptr;
};

// Names no banner type and no interstitial rule, so the SDK log holds only start-up and load calls
// and can be compared whole.
constexpr const char* kPlain = R"({"listRewardedAdType": ["PRIMARY"],
  "primaryAdController": {"adGameID": "1234567", "enableTestMode": true}})";

TEST_F(PrimaryAdControllerTest, StartsTheSdkAndLoadsBothPlacementsOnceItIsUp) {
  Create(kPlain);
  // No load may be asked for until the SDK reports that it is up; the two loads appear only after
  // the callback.
  ASSERT_EQ(sdk.Calls(), std::vector<std::string>{"initialize 1234567 test"});
  sdk.FireInitializationComplete();
  EXPECT_EQ(sdk.Calls(),
            (std::vector<std::string>{"initialize 1234567 test", "load Android_Interstitial",
                                      "load Android_Rewarded"}));
  // A load that has been asked for does not count as ready; only the loaded callback sets the
  // flag, and only for its own placement.
  EXPECT_FALSE(ads->IsRewardedAdReady());
  sdk.FireAdLoaded(kRewarded);
  EXPECT_TRUE(ads->IsRewardedAdReady());
  EXPECT_FALSE(primary->IsInterstitialAdReady());
}

TEST_F(PrimaryAdControllerTest, AFailedLoadRetriesOnlyThatPlacementWithDoublingWaitsToTheCap) {
  Create(kPlain);
  sdk.FireInitializationComplete();
  sdk.FireAdLoaded(kRewarded);
  std::vector<float> waits;
  for (int i = 0; i < 6; ++i) {
    // Answers the load that the previous SecondsUntilNextLoad waited for, so each round is one
    // more failure in a row.
    sdk.FireAdFailedToLoad(kInterstitial);
    waits.push_back(SecondsUntilNextLoad(kInterstitial));
  }
  // The wait starts at 5 s and doubles up to 80 s; the sixth failure would give 160 s without the
  // cap.
  const std::vector<float> expected = {5.f, 10.f, 20.f, 40.f, 80.f, 80.f};
  ASSERT_EQ(waits.size(), expected.size());
  for (size_t i = 0; i < waits.size(); ++i) EXPECT_NEAR(waits[i], expected[i], 0.02f) << i;
  EXPECT_EQ(Loads(kRewarded), 1) << "the loaded placement is not asked again";
  EXPECT_TRUE(primary->IsRewardedAdReady());

  // One success resets the wait: the next failure waits 5 s again, although the last wait was 80
  // s.
  sdk.FireAdLoaded(kInterstitial);
  sdk.FireAdFailedToLoad(kInterstitial);
  EXPECT_NEAR(SecondsUntilNextLoad(kInterstitial), 5.f, 0.02f) << "a success starts afresh";
}

TEST_F(PrimaryAdControllerTest, AFailedStartIsRetriedAfterAWaitNotEveryFrame) {
  Create(kPlain);
  sdk.FireInitializationFailed();
  // 240 frames are 4 s, short of the 5 s wait; 61 more pass it. After the second failure 540
  // frames are 9 s, short of 10 s, and another 61 pass that too.
  Frames(60 * 4);
  EXPECT_EQ(sdk.CountCalls("initialize 1234567 test"), 1);
  Frames(61);
  EXPECT_EQ(sdk.CountCalls("initialize 1234567 test"), 2);
  sdk.FireInitializationFailed();
  Frames(60 * 9);
  EXPECT_EQ(sdk.CountCalls("initialize 1234567 test"), 2) << "the second wait is 10 s";
  Frames(61);
  EXPECT_EQ(sdk.CountCalls("initialize 1234567 test"), 3);
}

TEST_F(PrimaryAdControllerTest, OneLoadInFlightPerPlacement) {
  Create(kPlain);
  sdk.FireInitializationComplete();
  sdk.FireInitializationComplete();  // a second start-up while both loads are out
  EXPECT_EQ(Loads(kInterstitial), 1);
  EXPECT_EQ(Loads(kRewarded), 1);
  // A show ending while the reload after a failure waits asks for nothing more.
  sdk.FireAdFailedToLoad(kRewarded);
  // Called on the controller directly, with no show running. The reload is already waiting on its
  // timer, so the failed show must not start a second one, and the checks below find the 5 s wait
  // neither dropped nor doubled.
  primary->OnAdShowFailure(kRewarded, "NOT_READY", "");
  EXPECT_EQ(Loads(kRewarded), 1);
  EXPECT_NEAR(SecondsUntilNextLoad(kRewarded), 5.f, 0.02f);
  EXPECT_EQ(Loads(kRewarded), 2);
}

TEST_F(PrimaryAdControllerTest, AShowClearsOnlyItsOwnPlacementAndReloadsIt) {
  Create(kPlain);
  sdk.FireInitializationComplete();
  sdk.FireAdLoaded(kInterstitial);
  sdk.FireAdLoaded(kRewarded);
  ASSERT_TRUE(ads->ShowRewardedAd(Brisvane::RewardedAdPurpose::FreeCoins));
  // Gives the requested show a third of a second to start before the SDK reports its end.
  Frames(20);
  sdk.FireShowComplete(kRewarded, AdShowCompletion::Completed);
  EXPECT_FALSE(primary->IsRewardedAdReady());
  EXPECT_TRUE(primary->IsInterstitialAdReady());
  // The first load plus the reload after the show; the interstitial keeps its flag and its single
  // load.
  EXPECT_EQ(Loads(kRewarded), 2);
  EXPECT_EQ(Loads(kInterstitial), 1);

  // The same check the other way round and with a failed show: a failure also clears the flag and
  // asks for a new load.
  primary->ShowInterstitialAd(0.f);
  Frames(2);
  sdk.FireShowFailure(kInterstitial);
  EXPECT_FALSE(primary->IsInterstitialAdReady());
  EXPECT_EQ(Loads(kInterstitial), 2);
}

TEST_F(PrimaryAdControllerTest, TheBannerAsksForALoadEveryFiveSecondsAndShowsAtTheBottom) {
  Create(R"({"bannerAdType": "PRIMARY", "delayTimeWhenShowingBannerAd": 0.5})");
  // The first load is due at 0.5 + 5 = 5.5 s. These 324 frames stop at about 5.4 s, and the next
  // 12 go past it.
  Frames(int(5.4f * 60.f));
  EXPECT_EQ(sdk.CountCalls("banner-load Android_Banner"), 0);
  Frames(12);
  EXPECT_EQ(sdk.CountCalls("banner-load Android_Banner"), 1) << "5 s after the delay";
  Frames(5 * 60);
  EXPECT_EQ(sdk.CountCalls("banner-load Android_Banner"), 2);
  // The banner appears within two frames of being loaded, so the routine does not wait for its
  // next five-second turn to notice.
  sdk.SetBannerLoaded(true);
  Frames(2);
  EXPECT_EQ(sdk.CountCalls("banner-show Android_Banner"), 1);
  EXPECT_EQ(sdk.GetBannerPosition(), platform::BannerPosition::BottomCenter);
  // Six seconds is longer than the load interval, so a routine still running would have logged a
  // third load.
  Frames(6 * 60);
  EXPECT_EQ(sdk.CountCalls("banner-load Android_Banner"), 2) << "shown once, then left alone";
}

// --- interstitial countdowns

class InterstitialCountdownTest : public PrimaryAdControllerTest {
 protected:
  // Announces `state` `times` times, each with an interstitial ready and its delay run;
  // returns the announcements (1-based) after which an interstitial was shown, once per show.
  std::vector<int> Announce(IngameState state, int times) {
    std::vector<int> shownAfter;
    const std::string show = std::string("show ") + kInterstitial;
    for (int i = 1; i <= times; ++i) {
      // Sets the flag directly instead of going through a load, so each round starts with an ad
      // ready whatever the last show did to it.
      primary->isInterstitialAdReady = true;
      const int before = sdk.CountCalls(show);
      Brisvane::IngameManager::IngameStateChanged.Raise(state);
      Frames(130);  // past the longest delay, 2 s
      const int shows = sdk.CountCalls(show) - before;
      // Two shows in one round add the same number twice, which is how a test sees two rules
      // firing together.
      for (int s = 0; s < shows; ++s) shownAfter.push_back(i);
    }
    return shownAfter;
  }
  // "ADMOB" is listed before "PRIMARY", yet the tests expect the primary controller's ad, so a
  // rule must go on to the next entry when the first has nothing to show.
  static std::string Rule(int amount, const char* state = "Ingame_CompleteLevel") {
    return std::string(R"({"ingameStateWhenShowingAd": ")") + state +
           R"(", "delayTimeWhenShowingAd": 0, "ingameStateAmountWhenShowingAd": )" +
           std::to_string(amount) + R"(, "listInterstitialAdType": ["ADMOB", "PRIMARY"]})";
  }
};

TEST_F(InterstitialCountdownTest, EveryThirdCompletedLevelWithTheDefaults) {
  // The rule leaves out state, amount and delay, so the test pins their defaults:
  // Ingame_CompleteLevel, 3 and 2 s.
  Create(R"({"listInterstitialAdConfiguration": [{"listInterstitialAdType": ["PRIMARY"]}]})");
  EXPECT_EQ(Announce(IngameState::Ingame_GameOver, 4), std::vector<int>{}) << "another state";
  primary->isInterstitialAdReady = true;
  // Raised three times with no frame between them: the countdown moves with each announcement, not
  // with time. 114 frames are 1.9 s, just short of the delay, and 12 more pass it.
  Brisvane::IngameManager::IngameStateChanged.Raise(IngameState::Ingame_CompleteLevel);
  Brisvane::IngameManager::IngameStateChanged.Raise(IngameState::Ingame_CompleteLevel);
  Brisvane::IngameManager::IngameStateChanged.Raise(IngameState::Ingame_CompleteLevel);
  Frames(int(1.9f * 60.f));
  EXPECT_EQ(sdk.CountCalls(std::string("show ") + kInterstitial), 0) << "2 s after the third";
  Frames(12);
  EXPECT_EQ(sdk.CountCalls(std::string("show ") + kInterstitial), 1);
  // The show above restarted the count, so the next ones come at 3 and 6 of this run.
  EXPECT_EQ(Announce(IngameState::Ingame_CompleteLevel, 6), (std::vector<int>{3, 6}));
}

TEST_F(InterstitialCountdownTest, RulesOfTwoAndThreeBothFireOnTheSixth) {
  Create(R"({"listInterstitialAdConfiguration": [)" + Rule(2) + ", " + Rule(3) + "]}");
  // Each rule keeps its own countdown: the rule of two fires at 2, 4 and 6, the rule of three at 3
  // and 6, so 6 is listed twice.
  EXPECT_EQ(Announce(IngameState::Ingame_CompleteLevel, 6), (std::vector<int>{2, 3, 4, 6, 6}));
}

TEST_F(InterstitialCountdownTest, OneFiresEveryTimeZeroNeverAndATurnWithNoAdPasses) {
  Create(R"({"listInterstitialAdConfiguration": [)" + Rule(1, "Ingame_GameOver") + ", " +
         Rule(0, "Ingame_Revive") + "]}");
  EXPECT_EQ(Announce(IngameState::Ingame_GameOver, 3), (std::vector<int>{1, 2, 3}));
  EXPECT_EQ(Announce(IngameState::Ingame_Revive, 5), std::vector<int>{});
  // The turn comes due with no ad ready: the total stays at the 3 shows from above, and the
  // countdown returns to the rule's amount of 1 instead of holding the turn back for later.
  primary->isInterstitialAdReady = false;
  Brisvane::IngameManager::IngameStateChanged.Raise(IngameState::Ingame_GameOver);
  Frames(3);
  EXPECT_EQ(sdk.CountCalls(std::string("show ") + kInterstitial), 3);
  EXPECT_EQ(ads->listIngameStateAmount[0], 1) << "the countdown starts again";
}

TEST_F(PrimaryAdControllerTest, OnlyTheSecondNetworkListedMeansNoRewardedVideo) {
  Create(R"({"listRewardedAdType": ["ADMOB"]})");
  sdk.FireInitializationComplete();
  // The SDK does have a rewarded ad, but the manager asks only the networks in its list, and
  // "PRIMARY" is not there. An empty list gives the same answer.
  sdk.FireAdLoaded(kRewarded);
  EXPECT_FALSE(ads->IsRewardedAdReady());
  ads->listRewardedAdType.clear();
  EXPECT_FALSE(ads->IsRewardedAdReady());
}

TEST_F(PrimaryAdControllerTest, BrokenAdSettingsNameTheKeyAndChangeNothing) {
  struct Case {
    const char* json;
    const char* path;
  };
  // Each case breaks a different check: an unknown word, a negative amount inside a list (the path
  // carries its index), a number for a flag, a rewarded id equal to the interstitial one, and an
  // unknown key next to a valid one.
  const Case cases[] = {
      {R"({"bannerAdType": "SOMETIMES"})", "adManager.bannerAdType"},
      {R"({"listInterstitialAdConfiguration": [{"ingameStateAmountWhenShowingAd": -1}]})",
       "adManager.listInterstitialAdConfiguration[0].ingameStateAmountWhenShowingAd"},
      {R"({"primaryAdController": {"enableTestMode": 1}})",
       "adManager.primaryAdController.enableTestMode"},
      {R"({"primaryAdController": {"rewardedVideoAdID": "Android_Interstitial"}})",
       "adManager.primaryAdController.rewardedVideoAdID"},
      {R"({"delayTimeWhenShowingRewardedAd": 0.25, "typo": 1})", "adManager.typo"},
  };
  Create(kPlain);
  for (const Case& c : cases) {
    try {
      Brisvane::ApplyServicesSettings(
          nlohmann::json::parse(std::string(R"({"adManager": )") + c.json + "}"),
          *Brisvane::ServicesManager::Instance());
      // ADD_FAILURE records the error and carries on, where FAIL would leave the function and skip
      // the remaining cases.
      ADD_FAILURE() << c.json << " was accepted";
    } catch (const Brisvane::ConfigError& e) {
      EXPECT_EQ(e.Path(), c.path) << c.json;
    }
    // Checked after every case against the values from kPlain, so settings applied before the
    // error was found would show.
    EXPECT_EQ(ads->listRewardedAdType.size(), 1u);
    EXPECT_EQ(primary->adGameID, "1234567");
    EXPECT_TRUE(primary->enableTestMode);
  }
}

}  // namespace
