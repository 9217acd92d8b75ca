// The revive offer leaves the session sound: what happens on the field during the offer
// (targets killed, coins collected, a piece held at the loss, extra letters arriving)
// neither corrupts the board nor ends the level, and play starts only once.
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "game/session/ingame_manager.h"
#include "game/support/session_fixture.h"

namespace {

using Brisvane::IngameState;
using Brisvane::LetterType;
using session_test::kFinishLineZ;
using session_test::SessionFixture;

class ReviveOfferTest : public SessionFixture {
 protected:
  // Two letters of the character's type on tiles 0 and 1; every destroyed target gives an
  // extra letter of `extraType`.
  void StartPlaying(const std::string& extraType = "D", const std::string& extra = "") {
    TutorialSeen();
    UseLevels("[" +
              SimpleLevelJson(R"(, "minInitialLetterAmount": 2,
        "maxInitialLetterAmount": 2, "extraLetterFrequency": 1,
        "listExtraLetterConfiguration": [{"letterType": ")" +
                              extraType + R"(", "frequency": 1}])" + extra) +
              "]");
    Run(0.3f);
    ASSERT_EQ(session->IngameState(), IngameState::Ingame_Playing);
  }
  // Play under way and the first letters grown, so they can be picked up.
  void StartPlayingWithLettersGrown() {
    StartPlaying();
    Run(0.5f);
  }
  Brisvane::TargetController* TargetAt(float z) {
    Brisvane::TargetController* t = pool->GetTargetController();
    t->transform().SetPosition({0.f, 0.f, 80.f});
    t->gameObject().SetActive(true);
    t->OnSetup(5, 5, 500.f, engine::Color(1, 0, 0, 1));
    t->transform().SetPosition({0.f, 0.f, z});
    return t;
  }
  void LoseWithTheOffer() {
    SetRewardedReady(true);
    TargetAt(kFinishLineZ);
    Frame();
    ASSERT_EQ(session->IngameState(), IngameState::Ingame_Revive);
  }
  void ComeBack() {
    session->SetContinueGame();
    Run(0.1f);
    ASSERT_EQ(session->IngameState(), IngameState::Ingame_Playing);
  }
  std::set<const Brisvane::LetterController*> DistinctLetters() const {
    std::set<const Brisvane::LetterController*> distinct;
    for (const auto& l : session->ListActiveLetter()) distinct.insert(l.Get());
    return distinct;
  }
  int LettersOn(int tile) const {
    int n = 0;
    for (const auto& l : session->ListActiveLetter())
      n += l && l->gameObject().activeSelf() &&
           engine::Distance(l->transform().position(), TilePos(tile)) < 0.3f;
    return n;
  }
};

TEST_F(ReviveOfferTest, ATargetKilledDuringTheOfferGivesAFreshLetterNotAnExplodedOne) {
  StartPlaying("A");
  ASSERT_EQ(session->ListActiveLetter()[0]->LetterType(), LetterType::A)
      << "the extra letter must be of the board's type to find an exploded one in the pool";
  LoseWithTheOffer();
  Run(1.1f);

  TargetAt(40.f)->OnExplode();  // a bullet still flying finishes it
  ASSERT_EQ(session->ListActiveLetter().size(), 3u);
  EXPECT_EQ(DistinctLetters().size(), 3u) << "each letter is listed once";

  ComeBack();  // the enemy at the line, cleared, gives one more
  ASSERT_EQ(session->ListActiveLetter().size(), 4u);
  for (const auto& l : session->ListActiveLetter()) EXPECT_TRUE(l->gameObject().activeSelf());
  EXPECT_EQ(DistinctLetters().size(), 4u);
}

TEST_F(ReviveOfferTest, AMergeEndingDuringTheOfferGivesAFreshLetterNotAnExplodedOne) {
  StartPlaying();
  const LetterType base = session->ListActiveLetter()[0]->LetterType();
  const LetterType next = Brisvane::Utilities::GetNextLetterType(base);
  session->AddLetter(next);  // tile 2: blown up at the loss, of the merge's result type
  session->AddLetter(base);  // tile 3: merged into tile 0
  Run(0.6f);
  ASSERT_EQ(session->ListActiveLetter().size(), 4u);
  Brisvane::LetterController* dragged = session->ListActiveLetter()[3].Get();
  DragAndDrop(CentreOf(*dragged), CentreOf(*session->ListActiveLetter()[0]));
  ASSERT_EQ(session->ListActiveLetter().size(), 2u) << "the merge is under way";

  LoseWithTheOffer();  // the merge ends 0.15 s after the drop, during the offer
  Run(0.3f);
  ASSERT_EQ(session->ListActiveLetter().size(), 3u);
  EXPECT_EQ(session->ListActiveLetter().back()->LetterType(), next);
  EXPECT_EQ(DistinctLetters().size(), 3u) << "each letter is listed once";
}

TEST_F(ReviveOfferTest, ASecondSetUpRestartsTheScaleUpInsteadOfRunningTwo) {
  StartPlaying();
  Brisvane::LetterController* letter = session->ListActiveLetter()[0].Get();
  letter->OnSetup();
  Run(0.3f);
  letter->OnSetup();  // set up again, as on the return from a revive
  Run(0.3f);
  // The first set-up's scale-up would have ended by now, arming the letter early and
  // leaving a second firing routine to follow.
  EXPECT_TRUE(letter->IsScalingUp());
  EXPECT_FALSE(letter->meshCollider->enabled());
  EXPECT_LT(letter->transform().localScale().x, 1.f);
  Run(0.3f);
  EXPECT_FALSE(letter->IsScalingUp());
  EXPECT_TRUE(letter->meshCollider->enabled());
}

TEST_F(ReviveOfferTest, NothingCompletesTheLevelDuringTheOffer) {
  StartPlaying();
  const int savedBefore = settings.GetInt("ORVELLA_SAVED_LEVEL", 0);
  LoseWithTheOffer();
  session->CompletedLevel();  // what the last coin item collected would do
  EXPECT_EQ(session->IngameState(), IngameState::Ingame_Revive);
  EXPECT_EQ(settings.GetInt("ORVELLA_SAVED_LEVEL", 0), savedBefore);

  session->GameOver();
  session->CompletedLevel();
  EXPECT_EQ(session->IngameState(), IngameState::Ingame_GameOver);
  EXPECT_EQ(settings.GetInt("ORVELLA_SAVED_LEVEL", 0), savedBefore);
}

TEST_F(ReviveOfferTest, TheLastCoinCollectedDuringTheOfferCompletesOnlyAfterTheReturn) {
  StartPlaying("D", R"(, "minBigWaveAmount": 1, "maxBigWaveAmount": 2,
      "minTargetAmountPerBigWave": 0, "maxTargetAmountPerBigWave": 0,
      "minCoinItemAmountPerWave": 1, "maxCoinItemAmountPerWave": 2)");
  LoseWithTheOffer();
  Run(1.1f);
  for (const auto& c : pool->listCoinController)
    if (c && c->gameObject().activeSelf()) c->OnExplode();  // a bullet collects the last one
  Run(0.5f);
  EXPECT_EQ(session->IngameState(), IngameState::Ingame_Revive);
  EXPECT_EQ(settings.GetInt("ORVELLA_SAVED_LEVEL", -1), -1) << "no next level stored";

  session->SetContinueGame();
  Run(0.2f);
  EXPECT_EQ(session->IngameState(), IngameState::Ingame_CompleteLevel) << "won once back";
  EXPECT_EQ(settings.GetInt("ORVELLA_SAVED_LEVEL", -1), 1);
}

TEST_F(ReviveOfferTest, ASecondStartWithoutAReviveStartsNoSecondWaveRoutine) {
  StartPlaying("D", R"(, "minBigWaveAmount": 1, "maxBigWaveAmount": 2,
      "minTargetAmountPerBigWave": 5, "maxTargetAmountPerBigWave": 6,
      "minBigWaveDelayTime": 1, "maxBigWaveDelayTime": 1, "minTargetMovementSpeed": 1,
      "maxTargetMovementSpeed": 1)");
  const int released = ActiveCount(pool->listTargetController);
  session->PlayingGame();
  Run(1.05f);
  EXPECT_EQ(ActiveCount(pool->listTargetController), released + 1)
      << "one routine releases one target a second";
}

TEST_F(ReviveOfferTest, ALetterHeldAtTheLossGoesHomeAndACannonPressAfterTheReturnWorks) {
  StartPlayingWithLettersGrown();
  Brisvane::LetterController* held = session->ListActiveLetter()[0].Get();
  const engine::Vec3 home = held->transform().position();
  PressAt(CentreOf(*held));
  DragTo(home + engine::Vec3(0.5f, 0.f, 3.f));
  ASSERT_EQ(session->SelectedLetter(), held);

  LoseWithTheOffer();
  EXPECT_EQ(session->SelectedLetter(), nullptr);
  EXPECT_TRUE(Near(held->transform().position(), home));
  engine::Input::FeedPointerUp(ScreenOf(home + engine::Vec3(0.5f, 0.f, 3.f)));
  Run(1.1f);

  ComeBack();
  Run(0.6f);
  EXPECT_TRUE(Near(held->transform().position(), home)) << "set up again on its tile";
  ASSERT_TRUE(session->AddCanon(Brisvane::CanonType::CANON_0));
  Run(0.6f);
  Brisvane::CanonController* canon = nullptr;
  for (const auto& c : pool->listCanonController)
    if (c && c->gameObject().activeSelf()) canon = c.Get();
  ASSERT_NE(canon, nullptr);
  const engine::Vec3 canonHome = canon->transform().position();
  PressAt(CentreOf(*canon));
  EXPECT_EQ(session->SelectedLetter(), nullptr);
  EXPECT_EQ(session->SelectedCanon(), canon);
  DragTo(canonHome + engine::Vec3(0.f, 0.f, 3.f));
  EXPECT_TRUE(Near(held->transform().position(), home)) << "no stale letter is dragged";
  ReleaseAt(canonHome + engine::Vec3(0.f, 0.f, 3.f));
  EXPECT_EQ(session->SelectedCanon(), nullptr);
}

TEST_F(ReviveOfferTest, TouchStaysOffWhileTheShopIsOpen) {
  StartPlayingWithLettersGrown();
  Brisvane::LetterController* letter = session->ListActiveLetter()[0].Get();
  const engine::Vec3 home = letter->transform().position();
  // Dropped far from any tile: it goes home, touch back 0.51 s later.
  DragAndDrop(CentreOf(*letter), home + engine::Vec3(0.f, 0.f, 6.f));
  ASSERT_TRUE(session->IsTouchDisabled());
  session->SetPause(true);  // the shop opens meanwhile
  Run(0.7f);
  EXPECT_TRUE(session->IsTouchDisabled()) << "the touch delay ended under the open shop";
  session->SetPause(false);
  EXPECT_FALSE(session->IsTouchDisabled());
}

TEST_F(ReviveOfferTest, TwoExtraLettersInQuickSuccessionTakeTwoTiles) {
  StartPlaying();
  session->AddLetter(LetterType::D);
  Run(0.2f);  // the first still scales up, its collider off
  session->AddLetter(LetterType::E);
  Run(0.6f);
  ASSERT_EQ(session->ListActiveLetter().size(), 4u);
  for (int tile = 0; tile < 5; ++tile) EXPECT_LE(LettersOn(tile), 1) << "tile " << tile;
}

}  // namespace
