// The screens of a level as a player meets them, on the game's own templates and scene:
// the in-game screen and its cannon shop, the revive offer and the end-of-level screen.
#include <gtest/gtest.h>

#include <string>

#include "engine/transform.h"
#include "engine/ui/ui_button.h"
#include "engine/ui/ui_group.h"
#include "engine/ui/ui_image.h"
#include "engine/ui/ui_rect.h"
#include "engine/ui/ui_text.h"
#include "game/data/settings_keys.h"
#include "game/services/ad_manager.h"
#include "game/services/coin_manager.h"
#include "game/support/ingame_manager_test_peer.h"
#include "game/support/session_fixture.h"
#include "game/views/canon_item_controller.h"
#include "game/views/end_game_view_controller.h"
#include "game/views/ingame_view_controller.h"
#include "game/views/revive_view_controller.h"

namespace {

using Brisvane::CanonType;
using Brisvane::IngameState;
using Brisvane::ViewType;
using platform::AdShowCompletion;
using session_test::kFinishLineZ;
using session_test::kRewardedPlacement;

// Puts short names on the fixture's screens and wallet and holds the steps that the tests share.
// The accessors dereference without a check, so they may be used only while the fixture's views
// and services exist. Button handlers are called directly rather than through the buttons, so a
// disabled button does not stop a call and each handler has to make its own checks.
class ScreensTest : public session_test::SessionFixture {
 protected:
  Brisvane::IngameViewController& Ingame() { return *views->IngameViewController(); }
  Brisvane::ReviveViewController& Revive() { return *views->ReviveViewController(); }
  Brisvane::EndGameViewController& End() { return *views->EndGameViewController(); }
  Brisvane::CoinManager& Wallet() { return *services->CoinManager(); }

  // Brings a session to the playing state on the in-game screen. The saved level and the level
  // table are put in place before the first frames run, so the session starts from them. The table
  // holds one level whatever number is passed, so the number matters for the stored and displayed
  // level. The canons argument is a JSON array, spliced into the level object as one more field.
  // The function returns void because the fatal assertions need that.
  void StartLevel(int level, const std::string& canons = R"(["CANON_0", "CANON_1"])") {
    TutorialSeen();
    settings.SetInt(Brisvane::SettingsKeys::PPK_SAVED_LEVEL, level);
    UseLevels("[" + SimpleLevelJson(R"(, "listPurchasableCanon": )" + canons) + "]");
    Run(0.3f);
    ASSERT_EQ(session->IngameState(), IngameState::Ingame_Playing);
    ASSERT_EQ(views->ActiveViewType(), ViewType::INGAME_VIEW);
  }
  static bool Interactable(const engine::Ref<engine::UIButton>& b) { return b->interactable; }
  static bool Shown(const engine::Ref<engine::UIRect>& r) { return r->gameObject().activeSelf(); }
  // Makes the player lose: a target is activated and set up at z 80, away from the line, and only
  // then moved onto it. The closing frame lets the game notice it there. What follows depends on
  // the video: with one ready the revive offer opens, without one the end screen does.
  void EnemyReachesTheLine() {
    Brisvane::TargetController* t = pool->GetTargetController();
    t->transform().SetPosition({0.f, 0.f, 80.f});
    t->gameObject().SetActive(true);
    t->OnSetup(5, 5, 500.f, engine::Color(1, 0, 0, 1));
    t->transform().SetPosition({0.f, 0.f, kFinishLineZ});
    Frame();
  }
  // Loses with a video ready and runs until the revive offer shows.
  void OpenReviveOffer() {
    // The video has to be ready before the enemy arrives, otherwise the loss leads to the end
    // screen and the wait below runs out.
    SetRewardedReady(true);
    EnemyReachesTheLine();
    ASSERT_TRUE(RunUntil([&] { return views->ActiveViewType() == ViewType::REVIVE_VIEW; }, 1.5f));
  }
  // Turns seconds into frames at 60 a second, rounded to the nearest: 5.75 s is 345 frames. Adding
  // a half keeps a float product just under a whole number from losing a frame.
  int Frames(float seconds) const { return int(seconds * 60.f + 0.5f); }
};

TEST_F(ScreensTest, TheInGameScreenShowsLevelWavesBombsAndCoins) {
  settings.SetInt(Brisvane::SettingsKeys::PPK_TOTAL_COINS, 240);
  StartLevel(3);
  // Gives the side panels time to finish sliding, since their positions are compared exactly
  // below.
  Run(0.6f);
  EXPECT_EQ(Ingame().levelText->text, "Level: 3");
  // Checks the nine characters up to the slash, leaving out the number of waves, which comes from
  // the level's own data.
  EXPECT_EQ(Ingame().wavesText->text.substr(0, 9), "Waves: 1/");
  EXPECT_EQ(Ingame().bombAmountText->text, "3/3");
  EXPECT_EQ(Ingame().rewardAmountText->text, "+3");
  EXPECT_EQ(Ingame().totalCoinText->text, "240");
  EXPECT_EQ(Ingame().leftPanelTrans->anchoredPosition.x, 10.f) << "slid in";
  EXPECT_EQ(Ingame().rightPanelTrans->anchoredPosition.x, -10.f);
  EXPECT_FALSE(Shown(Ingame().tutorialPanelTrans));
  EXPECT_TRUE(Shown(Ingame().wavesPanelTrans));
  EXPECT_FALSE(Shown(Ingame().bossPanelTrans));

  // Both updates print their arguments as given, without adding one to the first; the wave text
  // has a prefix and the boss text has none.
  Ingame().UpdateWaves(1, 5);
  Ingame().UpdateDestroyedBoss(2, 3);
  EXPECT_EQ(Ingame().wavesText->text, "Waves: 1/5");
  EXPECT_EQ(Ingame().bossText->text, "2/3");
}

TEST_F(ScreensTest, TheBombButtonTurnsIntoAVideoButtonOnceAVideoIsReady) {
  StartLevel(1);
  SetRewardedReady(false);
  EXPECT_TRUE(Interactable(Ingame().bombButton));
  EXPECT_TRUE(Shown(Ingame().addBombTrans));
  EXPECT_FALSE(Shown(Ingame().watchAdTrans));
  // Three presses use up the three bombs the level starts with, with a frame after each so the
  // screen can follow.
  for (int i = 0; i < 3; ++i) {
    Ingame().OnClickBombButton();
    Frame();
  }
  ASSERT_TRUE(session->IsOutOfBomb());
  EXPECT_FALSE(Interactable(Ingame().bombButton)) << "used up, no video";
  EXPECT_TRUE(Shown(Ingame().addBombTrans));
  // Time alone must not bring the button back; it stays off for as long as no video is ready.
  Run(2.f);
  EXPECT_FALSE(Interactable(Ingame().bombButton));

  SetRewardedReady(true);
  // The screen may notice the video up to a second late, so the run is slightly longer than that.
  Run(1.1f);
  EXPECT_TRUE(Interactable(Ingame().bombButton)) << "within a second of the video";
  EXPECT_TRUE(Shown(Ingame().watchAdTrans));
  EXPECT_FALSE(Shown(Ingame().addBombTrans));

  // The video refills the bombs: back to the bomb face.
  Ingame().OnClickBombButton();
  // This press asks for a video instead of using a bomb. The reward comes only with the completion
  // fired below, after the show has had 0.3 s to begin.
  Run(0.3f);
  ads.FireShowComplete(kRewardedPlacement, AdShowCompletion::Completed);
  Frame();
  EXPECT_EQ(session->CurrentBombAmount(), 3);
  EXPECT_EQ(Ingame().bombAmountText->text, "3/3");
  EXPECT_TRUE(Shown(Ingame().addBombTrans));
  EXPECT_FALSE(Shown(Ingame().watchAdTrans));
}

TEST_F(ScreensTest, ShownAgainWithNoBombsAndNoVideoTheButtonStillWakesUp) {
  StartLevel(1);
  // Sets the count to zero without a press, so nothing in the button's own handler has seen the
  // last bomb go. Showing the screen must therefore start the watch for a video by itself; if only
  // the last press started it, the button would stay off for good.
  Brisvane::IngameManagerTestPeer::SetBombsLeft(*session, 0);
  SetRewardedReady(false);
  views->OnShowView(ViewType::INGAME_VIEW);
  EXPECT_FALSE(Interactable(Ingame().bombButton));
  SetRewardedReady(true);
  Run(1.1f);
  EXPECT_TRUE(Interactable(Ingame().bombButton));
  EXPECT_TRUE(Shown(Ingame().watchAdTrans));
}

TEST_F(ScreensTest, TheShopPausesAndEveryWayOutResumes) {
  // 150 coins lie between the two prices, 100 and 180, so one row can be bought and the other
  // cannot.
  settings.SetInt(Brisvane::SettingsKeys::PPK_TOTAL_COINS, 150);
  StartLevel(1);
  Ingame().OnClickCanonButton();
  EXPECT_TRUE(session->IsPause());
  EXPECT_TRUE(Shown(Ingame().canonPanelTrans));
  // The shop grows and the side panels slide out while the session is paused, so these animations
  // must keep running during a pause.
  Run(0.6f);
  EXPECT_EQ(Ingame().canonPanelTrans->transform().localScale(), engine::Vec3(1.f, 1.f, 0.f));
  EXPECT_EQ(Ingame().leftPanelTrans->anchoredPosition.x, -500.f);
  ASSERT_EQ(Ingame().listCanonItemController.size(), 2u);
  EXPECT_TRUE(Interactable(Ingame().listCanonItemController[0]->purchaseButton)) << "100 of 150";
  EXPECT_FALSE(Interactable(Ingame().listCanonItemController[1]->purchaseButton)) << "180";

  Ingame().OnClickCloseButton();
  EXPECT_FALSE(session->IsPause());
  EXPECT_FALSE(Shown(Ingame().canonPanelTrans));
  Run(0.6f);
  EXPECT_EQ(Ingame().leftPanelTrans->anchoredPosition.x, 10.f);

  // Closing the whole screen with the shop open (the revive offer coming up) resumes too.
  Ingame().OnClickCanonButton();
  ASSERT_TRUE(session->IsPause());
  // The shop is still open here and its close button is not pressed, so the resume has to come
  // from the in-game screen being closed. Without it the session would stay paused behind the next
  // screen.
  views->OnShowView(ViewType::REVIVE_VIEW);
  EXPECT_FALSE(session->IsPause());
}

TEST_F(ScreensTest, ShopAndBombButtonsActOnlyWhilePlaying) {
  StartLevel(1);
  // After this call the session is no longer playing. Both handlers must then return without
  // effect: no pause, no open shop and no bomb spent.
  session->Revive();
  Ingame().OnClickCanonButton();
  Ingame().OnClickBombButton();
  EXPECT_FALSE(session->IsPause());
  EXPECT_FALSE(Shown(Ingame().canonPanelTrans));
  EXPECT_EQ(session->CurrentBombAmount(), 3);
}

TEST_F(ScreensTest, ShopRowsAreBuiltOnceAndRebuiltOnlyForAnotherList) {
  StartLevel(1);
  // The raw pointer is kept to compare identity later: the same address after another show proves
  // that the row was reused and not built again.
  const Brisvane::CanonItemController* first = Ingame().listCanonItemController[0].Get();
  ASSERT_NE(first, nullptr);
  EXPECT_EQ(first->damageText->text, "600");
  EXPECT_EQ(first->bulletText->text, "3/3");
  EXPECT_EQ(first->speedText->text, "60/65");
  EXPECT_EQ(first->priceText->text, "100");
  EXPECT_EQ(first->canonIcon->sprite, "Canon_Icons/CANON_0");
  EXPECT_EQ(Ingame().contentTrans->gameObject().childCount(), 2);

  views->OnShowView(ViewType::INGAME_VIEW);
  EXPECT_EQ(Ingame().contentTrans->gameObject().childCount(), 2) << "same list: same rows";
  EXPECT_EQ(Ingame().listCanonItemController[0].Get(), first);

  // The order of these three steps matters. The new table goes in, the session chooses its stage
  // again from it, and the screen is then shown so that it compares the cannon list with the rows
  // it has.
  session->listLevelConfiguration = session_test::ParseTable<Brisvane::LevelConfiguration>(
      "[" + SimpleLevelJson(R"(, "listPurchasableCanon": ["CANON_2"])") + "]");
  Brisvane::IngameManagerTestPeer::ChooseStageAgain(*session);
  views->OnShowView(ViewType::INGAME_VIEW);
  // Two rows now serve a list of one: the first is refilled for CANON_2 and the second is switched
  // off but kept. The row list can therefore be longer than the cannon list, and code that walks
  // it has to look at which rows are active.
  EXPECT_EQ(Ingame().contentTrans->gameObject().childCount(), 2) << "rows reused";
  EXPECT_EQ(Ingame().listCanonItemController[0].Get(), first);
  EXPECT_EQ(first->canonType, CanonType::CANON_2);
  EXPECT_TRUE(first->gameObject().activeSelf());
  EXPECT_FALSE(Ingame().listCanonItemController[1]->gameObject().activeSelf());
}

TEST_F(ScreensTest, APurchasePlacesTheCannonAndChargesOnceOnlyWhenItIsPlaced) {
  settings.SetInt(Brisvane::SettingsKeys::PPK_TOTAL_COINS, 250);
  StartLevel(1);
  Ingame().OnClickCanonButton();
  Brisvane::CanonItemController& row = *Ingame().listCanonItemController[0];
  // The press closes the shop and resumes the game at once, while the coins are taken over the
  // following frames.
  row.OnClickPurchaseButton();
  EXPECT_FALSE(session->IsPause());
  EXPECT_FALSE(Shown(Ingame().canonPanelTrans));
  Run(0.05f);
  // Reopened while the charge still rolls: the price is checked against 150, not 250.
  Ingame().OnClickCanonButton();
  EXPECT_TRUE(Interactable(row.purchaseButton));
  // The second row costs 180, which 250 would cover and 150 does not, so this row shows which
  // balance was used.
  EXPECT_FALSE(Interactable(Ingame().listCanonItemController[1]->purchaseButton));
  Ingame().OnClickCloseButton();
  Run(0.3f);
  EXPECT_EQ(Wallet().TotalCoins(), 150);
  int cannons = 0;
  // Pool entries may be null, hence the check before the dereference; each active cannon adds one
  // to the count.
  for (const auto& c : pool->listCanonController) cannons += c && c->gameObject().activeSelf();
  EXPECT_EQ(cannons, 1);

  // A full board: nothing is offered, and a press that slips through charges nothing.
  for (int i = 0; i < 5 && session->HasFreeTile(); ++i) {
    session->AddLetter(Brisvane::LetterType::A);
    Run(0.6f);  // a new letter covers its tile once it has grown
  }
  ASSERT_FALSE(session->HasFreeTile());
  Ingame().OnClickCanonButton();
  // The 150 coins would still pay the price of 100, so it is the missing tile that disables the
  // row.
  EXPECT_FALSE(Interactable(row.purchaseButton));
  row.OnClickPurchaseButton();
  Run(0.3f);
  EXPECT_EQ(Wallet().TotalCoins(), 150);
  EXPECT_TRUE(session->IsPause()) << "a refused press leaves the shop open";
}

TEST_F(ScreensTest, TheReviveOfferEndsTheGameAfterItsWaitWithoutInput) {
  StartLevel(1);
  OpenReviveOffer();
  int frames = 0;
  bool sawFour = false;
  // Counts the frames from the moment the offer shows until the session leaves the revive state.
  // The limit of 600 frames, ten seconds, ends the loop if the countdown never does.
  while (session->IngameState() == IngameState::Ingame_Revive && frames < 600) {
    Frame();
    ++frames;
    // The number is rounded up. At 1.7 s the bar has run for 0.95 s after its 0.75 s delay,
    // leaving 4.05 s, shown as 5; at 1.8 s there are 3.95 s left, shown as 4.
    if (frames == Frames(1.7f)) {
      EXPECT_EQ(Revive().countDownText->text, "5");
    }
    if (frames == Frames(1.8f)) sawFour = Revive().countDownText->text == "4";
  }
  // Also fails if the session left the revive state before the frame at 1.8 s was reached, since
  // the flag is then never set.
  EXPECT_TRUE(sawFour);
  EXPECT_NEAR(frames, Frames(5.75f), 1) << "0.75 s plus the 5 s wait";
  EXPECT_EQ(Revive().countDownText->text, "0");
  EXPECT_EQ(Revive().reviveSlider->fillAmount(), 0.f);
  EXPECT_TRUE(RunUntil([&] { return views->ActiveViewType() == ViewType::ENDGAME_VIEW; }, 1.f));
}

TEST_F(ScreensTest, TheCountdownHoldsFromTheRevivePressUntilTheVideoAnswers) {
  StartLevel(1);
  OpenReviveOffer();
  Run(5.5f);  // the last quarter second of the bar
  Revive().OnClickReviveButton();
  EXPECT_FALSE(Interactable(Revive().reviveButton)) << "one press";
  // Only 0.25 s of the wait was left at the press, so two more seconds would have ended the game
  // had the countdown kept running.
  Run(2.f);
  EXPECT_EQ(session->IngameState(), IngameState::Ingame_Revive) << "held for the video";
  EXPECT_EQ(ads.Showing(), kRewardedPlacement);
  ads.FireShowComplete(kRewardedPlacement, AdShowCompletion::Completed);
  Run(0.2f);
  EXPECT_EQ(session->IngameState(), IngameState::Ingame_Playing) << "revived, not ended";
  EXPECT_TRUE(session->IsRevived());
  EXPECT_EQ(views->ActiveViewType(), ViewType::INGAME_VIEW);
  EXPECT_EQ(Wallet().CollectedCoins(), 0) << "the video revived rather than doubling";
}

TEST_F(ScreensTest, AFailedShowLetsTheCountdownRunOn) {
  StartLevel(1);
  OpenReviveOffer();
  // Pressed as soon as the offer shows, within the 0.75 s before the bar starts to move.
  Revive().OnClickReviveButton();
  Run(3.f);
  ASSERT_EQ(session->IngameState(), IngameState::Ingame_Revive);
  ads.FireShowFailure(kRewardedPlacement);
  // Pressed before the bar began: the whole wait runs after the failure.
  EXPECT_FALSE(
      RunUntil([&] { return session->IngameState() != IngameState::Ingame_Revive; }, 4.8f));
  // Together with the check above this brackets the wait: not over 4.8 s after the failure, but
  // over by 5.2 s, around the full 5 s.
  EXPECT_TRUE(
      RunUntil([&] { return session->IngameState() == IngameState::Ingame_GameOver; }, 0.4f));
}

TEST_F(ScreensTest, TheEndScreenShowsTheOutcomeAndBanksTheCoinsOnce) {
  settings.SetInt(Brisvane::SettingsKeys::PPK_TOTAL_COINS, 100);
  StartLevel(4);
  // Collected coins belong to this level and stay apart from the total: the screen shows 30 and
  // 100 until the claim makes it 130.
  Wallet().AddCollectedCoins(30);
  session->CompletedLevel();
  ASSERT_TRUE(RunUntil([&] { return views->ActiveViewType() == ViewType::ENDGAME_VIEW; }, 1.5f));
  // Lets the entry animations finish, because position and alpha are compared with their exact end
  // values.
  Run(1.6f);
  EXPECT_TRUE(Shown(End().levelCompletedTextTrans));
  EXPECT_TRUE(Shown(End().nextLevelButtonTrans));
  EXPECT_FALSE(Shown(End().levelFailedTextTrans));
  EXPECT_FALSE(Shown(End().replayLevelButtonTrans));
  EXPECT_EQ(End().currentLevelText->text, "Level: 5") << "the stored next level";
  EXPECT_EQ(End().collectedCoinsText->text, "30");
  EXPECT_EQ(End().totalCoinsText->text, "100");
  EXPECT_EQ(End().topPanelTrans->anchoredPosition.y, 0.f);
  EXPECT_EQ(End().collectedCoinsGroup->alpha, 1.f);
  EXPECT_FALSE(Shown(End().doubleCoinButtonTrans)) << "no video ready";

  // The coin block disappears with the press itself; the total takes some frames to reach 130,
  // hence the run before it is read.
  End().OnClickClaimButton();
  EXPECT_FALSE(End().collectedCoinsGroup->gameObject().activeSelf());
  Run(0.6f);
  EXPECT_EQ(Wallet().TotalCoins(), 130);
  // The second press and the second show both try to bank the 30 coins again. That they are
  // already banked must outlast the screen being closed and reopened, or the total would reach
  // 160.
  End().OnClickClaimButton();
  views->OnShowView(ViewType::ENDGAME_VIEW);  // shown once more for the same session
  EXPECT_FALSE(End().collectedCoinsGroup->gameObject().activeSelf());
  Run(0.6f);
  EXPECT_EQ(Wallet().TotalCoins(), 130) << "banked once";
}

TEST_F(ScreensTest, ALostLevelOffersAReplayAndNoCoinBlockWithoutCoins) {
  StartLevel(2);
  // With no video ready the revive offer is skipped, so the loss leads straight to the end screen.
  SetRewardedReady(false);
  EnemyReachesTheLine();
  ASSERT_TRUE(RunUntil([&] { return views->ActiveViewType() == ViewType::ENDGAME_VIEW; }, 1.5f));
  EXPECT_TRUE(Shown(End().levelFailedTextTrans));
  EXPECT_TRUE(Shown(End().replayLevelButtonTrans));
  EXPECT_FALSE(Shown(End().levelCompletedTextTrans));
  EXPECT_FALSE(Shown(End().nextLevelButtonTrans));
  EXPECT_FALSE(End().collectedCoinsGroup->gameObject().activeSelf());
  // A lost level leaves the stored number alone, unlike a completed one, which moves it on by one.
  EXPECT_EQ(End().currentLevelText->text, "Level: 2");
}

// A completion on the same placement refills bombs, revives or doubles coins in these tests,
// depending on which button asked for the video. Here it doubles 40 collected coins to 80, and
// claiming stays blocked from the press until that amount has arrived, so that the claim banks 80
// and not a figure from before the doubling.
TEST_F(ScreensTest, ClaimWaitsForTheDoublingToLand) {
  settings.SetInt(Brisvane::SettingsKeys::PPK_TOTAL_COINS, 0);
  StartLevel(1);
  Wallet().AddCollectedCoins(40);
  SetRewardedReady(true);
  session->CompletedLevel();
  ASSERT_TRUE(RunUntil([&] { return views->ActiveViewType() == ViewType::ENDGAME_VIEW; }, 1.5f));
  Run(1.3f);
  ASSERT_TRUE(Shown(End().doubleCoinButtonTrans));
  End().OnClickDoubleCoinButton();
  EXPECT_FALSE(Shown(End().doubleCoinButtonTrans));
  EXPECT_FALSE(Interactable(End().claimButton));
  Run(0.3f);
  ads.FireShowComplete(kRewardedPlacement, AdShowCompletion::Completed);
  // The completion does not free the button at once: 0.4 s after it the doubling is still under
  // way, and 0.9 s after it the button is back.
  Run(0.4f);
  EXPECT_FALSE(Interactable(End().claimButton)) << "the doubling is still on its way";
  Run(0.5f);
  EXPECT_EQ(Wallet().CollectedCoins(), 80);
  EXPECT_TRUE(Interactable(End().claimButton));
  End().OnClickClaimButton();
  Run(0.6f);
  EXPECT_EQ(Wallet().TotalCoins(), 80);
}

TEST_F(ScreensTest, ASkippedDoublingGivesTheClaimButtonBack) {
  StartLevel(1);
  Wallet().AddCollectedCoins(40);
  SetRewardedReady(true);
  session->CompletedLevel();
  ASSERT_TRUE(RunUntil([&] { return views->ActiveViewType() == ViewType::ENDGAME_VIEW; }, 1.5f));
  End().OnClickDoubleCoinButton();
  Run(0.3f);
  // A skipped video earns nothing, but it must still answer the press. Otherwise the claim button
  // would stay disabled and the 40 coins could not be banked.
  ads.FireShowComplete(kRewardedPlacement, AdShowCompletion::Skipped);
  Run(0.1f);
  EXPECT_TRUE(Interactable(End().claimButton));
  EXPECT_EQ(Wallet().CollectedCoins(), 40);
}

}  // namespace
