// Rewarded videos through the ad manager in a play session: what a result pays by the
// purpose it was asked for, results that arrive after their purpose has passed, one
// request at a time, and show failures that end a request.
#include "game/services/ad_manager.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "engine/game_object.h"
#include "game/services/coin_manager.h"
#include "game/services/primary_ad_controller.h"
#include "game/support/ingame_manager_test_peer.h"
#include "game/support/session_fixture.h"

namespace {

using Brisvane::AdManager;
using Brisvane::IngameManagerTestPeer;
using Brisvane::IngameState;
using Brisvane::RewardedAdPurpose;
using Brisvane::ViewType;
using platform::AdShowCompletion;
using session_test::kFinishLineZ;
using session_test::kRewardedPlacement;
using session_test::SessionFixture;

// Plays the SDK by hand: the ads.Fire calls deliver its events, while Run and Frame move the game
// on so that the manager can react. A usual case goes StartPlaying, Request, Finish. StartPlaying
// loads a single video and showing it uses it up, so a case that asks for another show has to fire
// a new load first.
class AdManagerRewardedTest : public SessionFixture {
 protected:
  AdManager* Ads() const { return Brisvane::ServicesManager::Instance()->AdManager(); }
  Brisvane::CoinManager* Wallet() const {
    return Brisvane::ServicesManager::Instance()->CoinManager();
  }

  // Play under way with a rewarded video loaded by the SDK.
  void StartPlaying() {
    // A failed ASSERT in this helper, or in Request, returns from the helper only; the test body
    // still goes on.
    TutorialSeen();
    UseLevels("[" + SimpleLevelJson("") + "]");
    Run(0.3f);
    ASSERT_EQ(session->IngameState(), IngameState::Ingame_Playing);
    // The SDK reports that it is initialized before it reports a loaded video, and the check below
    // makes sure the manager has taken both in.
    ads.FireInitializationComplete();
    ads.FireAdLoaded(kRewardedPlacement);
    ASSERT_TRUE(Ads()->IsRewardedAdReady());
  }
  // Loses the session by placing a target on the finish line. The outcome depends on the video:
  // with one loaded and free the state becomes Ingame_Revive, without one, or with the only one
  // being shown, it goes straight to Ingame_GameOver.
  void EnemyReachesTheLine() {
    Brisvane::TargetController* t = pool->GetTargetController();
    // The target is set up far from the line and moved onto it last, so the loss happens in the
    // Frame below and not earlier.
    t->transform().SetPosition({0.f, 0.f, 80.f});
    t->gameObject().SetActive(true);
    t->OnSetup(5, 5, 500.f, engine::Color(1, 0, 0, 1));
    t->transform().SetPosition({0.f, 0.f, kFinishLineZ});
    Frame();
  }
  // Asks for a video and lets the show delay pass: the SDK has been asked to show it.
  void Request(std::optional<RewardedAdPurpose> purpose = std::nullopt) {
    // Without a purpose the manager works it out from the current view and session state; a test
    // names it when it wants another one than the screen would give.
    const bool accepted = purpose ? Ads()->ShowRewardedAd(*purpose) : Ads()->ShowRewardedAd();
    ASSERT_TRUE(accepted);
    // 0.3 s outlasts the 0.25 s the manager waits between accepting a request and showing the
    // video.
    Run(0.3f);
    // The calls are counted over the whole test, so each Request expects exactly one show more
    // than the last: 1, then 2. Calling ShowRewardedAd directly leaves shows_ alone, which is
    // right only where no show follows.
    ASSERT_EQ(ads.CountCalls(std::string("show ") + kRewardedPlacement), ++shows_);
  }
  void Finish(AdShowCompletion completion) {
    ads.FireShowComplete(kRewardedPlacement, completion);
    Frame();  // the manager handles the result in its next update
  }

  int shows_ = 0;
};

TEST_F(AdManagerRewardedTest, ACompletedReviveVideoContinuesTheSession) {
  StartPlaying();
  EnemyReachesTheLine();
  ASSERT_EQ(session->IngameState(), IngameState::Ingame_Revive);
  // The loss changes the state at once, but the view opens later; 1.1 s is enough for it.
  Run(1.1f);
  ASSERT_EQ(views->ActiveViewType(), ViewType::REVIVE_VIEW);

  Request();
  EXPECT_EQ(Ads()->PendingRewardedAdPurpose(), RewardedAdPurpose::Revive);
  Finish(AdShowCompletion::Completed);
  EXPECT_TRUE(session->IsRevived());
  EXPECT_FALSE(Ads()->IsRewardedAdPending());
  // The revive is recorded in the frame that handles the result, while the return to play is given
  // a little more time.
  Run(0.1f);
  EXPECT_EQ(session->IngameState(), IngameState::Ingame_Playing);
}

TEST_F(AdManagerRewardedTest, ASkippedReviveVideoEndsTheGameAndASkippedBombVideoDoesNothing) {
  StartPlaying();
  Request();  // bombs, while playing
  Finish(AdShowCompletion::Skipped);
  EXPECT_EQ(session->IngameState(), IngameState::Ingame_Playing);
  EXPECT_EQ(session->CurrentBombAmount(), session->initialBombAmount);

  // The bomb request used up the first video. Without this new one the loss would end the game
  // directly and there would be no revive offer to skip.
  ads.FireAdLoaded(kRewardedPlacement);
  EnemyReachesTheLine();
  Run(1.1f);
  ASSERT_EQ(views->ActiveViewType(), ViewType::REVIVE_VIEW);
  Request();
  Finish(AdShowCompletion::Skipped);
  EXPECT_EQ(session->IngameState(), IngameState::Ingame_GameOver);
  EXPECT_FALSE(session->IsRevived());
}

TEST_F(AdManagerRewardedTest, ACompletedBombVideoWhilePlayingAddsTheRewardBombs) {
  StartPlaying();
  // Starting from no bombs makes the expected count the reward alone.
  IngameManagerTestPeer::SetBombsLeft(*session, 0);
  Request();
  EXPECT_EQ(Ads()->PendingRewardedAdPurpose(), RewardedAdPurpose::Bombs);
  Finish(AdShowCompletion::Completed);
  EXPECT_EQ(session->CurrentBombAmount(), session->rewardBombAmount);
}

TEST_F(AdManagerRewardedTest, ABombVideoThatEndsAfterTheLossNeitherRevivesNorResumes) {
  StartPlaying();
  IngameManagerTestPeer::SetBombsLeft(*session, 0);
  Request();
  EXPECT_FALSE(Ads()->IsRewardedAdReady()) << "the shown video is the bomb request's";
  EnemyReachesTheLine();  // lost under the video (a test SDK does not pause the game)
  // The loaded video is already taken by the bomb request, so no revive can be offered and the
  // loss is final.
  ASSERT_EQ(session->IngameState(), IngameState::Ingame_GameOver);
  Finish(AdShowCompletion::Completed);
  // Extra frames, so that a revive or resume that came late would be caught as well.
  Run(0.2f);
  EXPECT_EQ(session->IngameState(), IngameState::Ingame_GameOver) << "no revive for a bomb video";
  EXPECT_FALSE(session->IsRevived());
  EXPECT_EQ(session->CurrentBombAmount(), 0);
}

TEST_F(AdManagerRewardedTest, ALossBeforeTheBombVideoShowsCallsItOffAndKeepsItForTheRevive) {
  StartPlaying();
  IngameManagerTestPeer::SetBombsLeft(*session, 0);
  ASSERT_TRUE(Ads()->ShowRewardedAd());
  // Two frames pass in all, this one and the one in EnemyReachesTheLine, so the loss falls inside
  // the show delay.
  Frame();
  EnemyReachesTheLine();  // within the 0.25 s before the show
  ASSERT_EQ(session->IngameState(), IngameState::Ingame_Revive) << "the video is still loaded";
  EXPECT_FALSE(Ads()->IsRewardedAdPending());
  // Goes past the moment when the cancelled request would have shown its video, to prove that the
  // show was dropped and not just postponed.
  Run(0.3f);
  EXPECT_EQ(ads.CountCalls(std::string("show ") + kRewardedPlacement), 0);
  // Together with the 0.3 s above this makes the 1.1 s the revive view needs after the loss.
  Run(0.8f);
  ASSERT_EQ(views->ActiveViewType(), ViewType::REVIVE_VIEW);
  // No new load is fired here: the video the bomb request gave up serves this one, and it is the
  // first show of the test.
  Request();
  EXPECT_EQ(Ads()->PendingRewardedAdPurpose(), RewardedAdPurpose::Revive);
  Finish(AdShowCompletion::Completed);
  EXPECT_TRUE(session->IsRevived());
  EXPECT_EQ(session->CurrentBombAmount(), 0);
}

TEST_F(AdManagerRewardedTest, ACompletedVideoOnTheEndScreenDoublesTheCollectedCoinsOnce) {
  StartPlaying();
  // With no video ready the loss skips the revive offer and leads to the end screen.
  SetRewardedReady(false);
  EnemyReachesTheLine();
  ASSERT_EQ(session->IngameState(), IngameState::Ingame_GameOver);
  Run(1.1f);
  ASSERT_EQ(views->ActiveViewType(), ViewType::ENDGAME_VIEW);
  Wallet()->SetCollectedCoins(7);
  const int total = Wallet()->TotalCoins();

  ads.FireAdLoaded(kRewardedPlacement);
  Request();
  EXPECT_EQ(Ads()->PendingRewardedAdPurpose(), RewardedAdPurpose::DoubleCoins);
  Finish(AdShowCompletion::Completed);
  // 0.4 s is still short of the 0.5 s pause; the next 0.5 s brings the time to 0.9 s, when the
  // count from 7 to 14 is over.
  Run(0.4f);
  EXPECT_EQ(Wallet()->CollectedCoins(), 7) << "the count starts 0.5 s later";
  Run(0.5f);
  EXPECT_EQ(Wallet()->CollectedCoins(), 14);
  EXPECT_EQ(Wallet()->TotalCoins(), total) << "banked only by the claim button";
}

TEST_F(AdManagerRewardedTest, FreeCoinsPayTheTotalWhateverScreenTheResultMeets) {
  StartPlaying();
  SetRewardedReady(false);
  EnemyReachesTheLine();  // game over: a plain table by screen would double the collected coins
  // A nonzero count makes a wrong payout visible: doubling would turn 4 into 8.
  Wallet()->SetCollectedCoins(4);
  const int total = Wallet()->TotalCoins();
  ads.FireAdLoaded(kRewardedPlacement);
  Request(RewardedAdPurpose::FreeCoins);
  Finish(AdShowCompletion::Completed);
  Run(1.f);
  // The payout is not a fixed number, so only its limits and step are checked: 100, 105 and so on
  // up to 145.
  const int gained = Wallet()->TotalCoins() - total;
  EXPECT_GE(gained, 100);
  EXPECT_LT(gained, 150);
  EXPECT_EQ(gained % 5, 0);
  EXPECT_EQ(Wallet()->CollectedCoins(), 4);
}

TEST_F(AdManagerRewardedTest, ASecondRequestIsRefusedUntilTheFirstHasEnded) {
  StartPlaying();
  IngameManagerTestPeer::SetBombsLeft(*session, 0);
  Request();
  EXPECT_FALSE(Ads()->IsRewardedAdReady()) << "the loaded video is this request's";
  EXPECT_FALSE(Ads()->ShowRewardedAd());
  EXPECT_FALSE(Ads()->ShowRewardedAd(RewardedAdPurpose::FreeCoins));
  // A refused request must not leave a delayed show behind either, so the delay is allowed to pass
  // before the calls are counted.
  Run(0.3f);
  EXPECT_EQ(ads.CountCalls(std::string("show ") + kRewardedPlacement), 1);
  Finish(AdShowCompletion::Completed);
  EXPECT_EQ(session->CurrentBombAmount(), session->rewardBombAmount) << "paid once";

  ads.FireAdLoaded(kRewardedPlacement);
  Request();  // the next request is taken again
}

TEST_F(AdManagerRewardedTest, AShowFailureEndsTheRequestWithNoResult) {
  StartPlaying();
  EnemyReachesTheLine();
  Run(1.1f);
  Request();
  ads.FireShowFailure(kRewardedPlacement);
  // Checked before the next Frame: a failure ends the request inside the SDK callback, whereas a
  // completed show is handled in the manager's next update.
  EXPECT_FALSE(Ads()->IsRewardedAdPending());
  Frame();
  EXPECT_EQ(session->IngameState(), IngameState::Ingame_Revive) << "the screen stays as it was";
  EXPECT_FALSE(session->IsRevived());
  // A result the SDK still delivers for it pays nothing.
  ads.FireShowComplete(kRewardedPlacement, AdShowCompletion::Completed);
  Run(0.2f);
  EXPECT_FALSE(session->IsRevived());
}

// The manager knows play only through the context the scene builder linked: once it is
// gone a result meets no session and pays nothing, and only free coins can be asked for.
TEST_F(AdManagerRewardedTest, WithoutItsPlayContextAResultPaysNothingAndOnlyFreeCoinsAreOffered) {
  StartPlaying();
  ASSERT_NE(Ads()->PlayContext(), nullptr) << "the scene builder links the manager";
  IngameManagerTestPeer::SetBombsLeft(*session, 0);
  Request();
  // The context goes while the video is showing, so the request was valid when made and only its
  // result finds no session. The Frame below lets the destruction take effect before the pointer
  // is read.
  engine::Destroy(Ads()->PlayContext());
  Frame();
  ASSERT_EQ(Ads()->PlayContext(), nullptr);
  Finish(AdShowCompletion::Completed);
  EXPECT_FALSE(Ads()->IsRewardedAdPending());
  EXPECT_EQ(session->CurrentBombAmount(), 0) << "no session to pay the bombs to";

  // A video is ready again, so the refusals below come from the missing context and not from a
  // missing ad.
  ads.FireAdLoaded(kRewardedPlacement);
  EXPECT_FALSE(Ads()->ShowRewardedAd()) << "nothing to pay it to";
  EXPECT_FALSE(Ads()->ShowRewardedAd(RewardedAdPurpose::Bombs));
  EXPECT_FALSE(Ads()->ShowRewardedAd(RewardedAdPurpose::Revive));
  EnemyReachesTheLine();  // the session goes on unheard; nothing breaks
  EXPECT_EQ(session->IngameState(), IngameState::Ingame_Revive);
  const int total = Wallet()->TotalCoins();
  // The refused requests showed nothing, so this is the second show, as Request expects.
  Request(RewardedAdPurpose::FreeCoins);
  Finish(AdShowCompletion::Completed);
  Run(1.f);
  EXPECT_GT(Wallet()->TotalCoins(), total);
}

TEST(RewardedAdPurposeTest, TheScreenAndStateOfTheRequestNameThePurpose) {
  using S = IngameState;
  // An empty state stands for no session, and an empty purpose means that the screen has nothing
  // to offer a video for.
  struct Case {
    ViewType view;
    std::optional<S> state;
    std::optional<RewardedAdPurpose> purpose;
  };
  // The daily reward view gives free coins even with a session in play, so there the view decides
  // and not the state. A lost and a completed level both lead to doubled coins.
  const Case cases[] = {
      {ViewType::DAILY_REWARD_VIEW, std::nullopt, RewardedAdPurpose::FreeCoins},
      {ViewType::DAILY_REWARD_VIEW, S::Ingame_Playing, RewardedAdPurpose::FreeCoins},
      {ViewType::REVIVE_VIEW, S::Ingame_Revive, RewardedAdPurpose::Revive},
      {ViewType::INGAME_VIEW, S::Ingame_Playing, RewardedAdPurpose::Bombs},
      {ViewType::ENDGAME_VIEW, S::Ingame_GameOver, RewardedAdPurpose::DoubleCoins},
      {ViewType::ENDGAME_VIEW, S::Ingame_CompleteLevel, RewardedAdPurpose::DoubleCoins},
      {ViewType::HOME_VIEW, std::nullopt, std::nullopt},
  };
  for (const Case& c : cases)
    EXPECT_EQ(Brisvane::RewardedAdPurposeFor(c.view, c.state), c.purpose) << "view " << int(c.view);
}

TEST(RewardedAdPurposeTest, DoubledCoinsApplyOnlyOnTheEndScreenOfTheSameEndedSession) {
  using Brisvane::RewardedAdPurposeApplies;
  // The first call is the case that applies; the two after it each change one argument, first the
  // session flag and then the view, to show that both are needed.
  const auto over = IngameState::Ingame_CompleteLevel;
  EXPECT_TRUE(
      RewardedAdPurposeApplies(RewardedAdPurpose::DoubleCoins, true, ViewType::ENDGAME_VIEW, over));
  EXPECT_FALSE(
      RewardedAdPurposeApplies(RewardedAdPurpose::DoubleCoins, false, ViewType::ENDGAME_VIEW, over))
      << "the next level's session";
  EXPECT_FALSE(
      RewardedAdPurposeApplies(RewardedAdPurpose::DoubleCoins, true, ViewType::LOADING_VIEW, over));
  EXPECT_FALSE(RewardedAdPurposeApplies(RewardedAdPurpose::Revive, true, ViewType::REVIVE_VIEW,
                                        IngameState::Ingame_GameOver))
      << "the bar ended the offer first";
  // Free coins belong to no session, so neither another session, another screen nor a missing
  // state stops them.
  EXPECT_TRUE(RewardedAdPurposeApplies(RewardedAdPurpose::FreeCoins, false, ViewType::HOME_VIEW,
                                       std::nullopt));
}

}  // namespace
