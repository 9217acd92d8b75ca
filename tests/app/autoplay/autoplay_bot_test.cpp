// The autoplay bot on the real in-game scene, with the level's waves held back so that
// only what a test sends walks down the platform: what it does, and only through touch
// and the bomb button.
#include "app/autoplay/autoplay_bot.h"

#include <gtest/gtest.h>

#include <bitset>
#include <cmath>

#include "app/automation/automation_fixture.h"
#include "engine/input.h"
#include "game/data/utilities.h"
#include "game/enemies/booster_controller.h"
#include "game/enemies/coin_controller.h"

namespace automation_test {
namespace {

class AutoplayBotTest : public AutomationFixture {
 protected:
  // Level 1 in play, its first letters grown and ready to be picked up.
  void SetUp() override {
    PlayWithoutWaves();
    Run(0.6f);
  }
  // Frames with the bot's touch fed before each, until `done` holds or the time is up.
  template <class Pred>
  bool RunBotUntil(Pred done, float seconds) {
    for (int i = 0; i < int(std::ceil(seconds * 60.f)); ++i) {
      if (done()) return true;
      bot.BeforeFrame();
      pressed = pressed || engine::Input::PointerDown();
      Frame();
    }
    return done();
  }
  void RunBot(float seconds) {
    RunBotUntil([] { return false; }, seconds);
  }
  Brisvane::BoosterController& DropBooster(Brisvane::BoosterType type, int amount,
                                           engine::Vec3 at) {
    Brisvane::BoosterController* booster = Pool().GetBoosterController(type);
    EXPECT_NE(booster, nullptr);
    booster->transform().SetPosition(at);
    booster->gameObject().SetActive(true);
    booster->OnSetup(amount);
    return *booster;
  }
  int LettersOfType(Brisvane::LetterType type) const {
    int n = 0;
    for (const auto& ref : Session().ListActiveLetter())
      n += ref && ref->gameObject().activeInHierarchy() && ref->LetterType() == type ? 1 : 0;
    return n;
  }

  app::AutoplayBot bot;
  bool pressed = false;  // the bot fed a press at some point
};

// Two equal letters make one of the next letter, so merges keep the sum of 2^letter.
int MergeWorth(const Brisvane::IngameManager& session) {
  int worth = 0;
  for (const auto& ref : session.ListActiveLetter())
    if (ref && ref->gameObject().activeInHierarchy() &&
        ref->LetterType() != Brisvane::LetterType::Z)
      worth += 1 << static_cast<int>(ref->LetterType());
  return worth;
}

TEST_F(AutoplayBotTest, MergesAnyTwoEqualLettersUntilAllDifferButNeverTwoZ) {
  const int start = ActiveLetters();
  ASSERT_GE(start, 2);
  ASSERT_LT(start, 5);
  for (const auto& ref : Session().ListActiveLetter())
    ASSERT_EQ(ref->LetterType(), Brisvane::LetterType::A);
  while (ActiveLetters() < 5) Session().AddLetter(Brisvane::LetterType::Z);
  Run(0.6f);
  const int worth = MergeWorth(Session());
  ASSERT_EQ(worth, start);

  const auto allDiffer = [&] {
    for (const auto& a : Session().ListActiveLetter())
      for (const auto& b : Session().ListActiveLetter())
        if (a.Get() != b.Get() && a->LetterType() == b->LetterType() &&
            a->LetterType() != Brisvane::LetterType::Z)
          return false;
    return true;
  };
  ASSERT_TRUE(RunBotUntil(allDiffer, 6.f));
  RunBot(1.5f);  // nothing left to merge: two Z would only make one Z
  EXPECT_EQ(LettersOfType(Brisvane::LetterType::Z), 5 - start);
  EXPECT_EQ(MergeWorth(Session()), worth) << "every merge made the next letter";
  EXPECT_EQ(bot.stats().merges, start - int(std::bitset<8>(start).count()));
  EXPECT_EQ(bot.stats().aborted, 0);
  EXPECT_EQ(Session().IngameState(), Brisvane::IngameState::Ingame_Playing);
}

TEST_F(AutoplayBotTest, LeavesTheLastLetterInFrontOfAnEnemyAtTheLineUntilItIsDown) {
  // Two letters, at x = 0 and -2; an enemy 7 units before the line that only the first
  // covers and brings down with its next shot. No bombs: the letter is the only defence.
  while (Session().ListActiveLetter().size() > 2)
    Brisvane::IngameManagerTestPeer::TakeOffBoard(Session(), *Session().ListActiveLetter().back());
  Brisvane::IngameManagerTestPeer::SetBombsLeft(Session(), 0);
  Brisvane::TargetController& target = SendTarget(2, 100.f, 3, 0.5f, 9.f);

  ASSERT_TRUE(RunBotUntil([&] { return !target.gameObject().activeSelf(); }, 3.f));
  EXPECT_EQ(bot.stats().merges, 0) << "a merge would have let the enemy through";
  EXPECT_EQ(LettersOfType(Brisvane::LetterType::A), 2);
  EXPECT_TRUE(RunBotUntil([&] { return LettersOfType(Brisvane::LetterType::B) == 1; }, 2.f));
  EXPECT_EQ(Session().IngameState(), Brisvane::IngameState::Ingame_Playing);
}

TEST_F(AutoplayBotTest, TapsABoosterItemForEveryLetterOnceTheMergesAreDone) {
  Brisvane::BoosterController& booster =
      DropBooster(Brisvane::BoosterType::LETTER_DAMAGE_BOOSTER, 25, {1.f, 0.01f, 20.f});

  // A merge resets the letters' values, so the booster waits for the merges.
  ASSERT_TRUE(RunBotUntil([&] { return !booster.gameObject().activeSelf(); }, 6.f));
  EXPECT_GE(bot.stats().merges, 1);
  EXPECT_EQ(bot.stats().boosters, 1);
  RunBot(1.f);
  for (const auto& ref : Session().ListActiveLetter()) {
    const float asset = Brisvane::Utilities::GetLetterParams(ref->LetterType()).DamageAmount();
    EXPECT_FLOAT_EQ(ref->currentDamage, asset + 25.f) << Brisvane::ToString(ref->LetterType());
  }
}

TEST_F(AutoplayBotTest, BombsAnEnemyItsLettersWillNotStop) {
  Brisvane::TargetController& target = SendTarget(7, 1e6f, 4, 0.f, 45.f);
  const int bombs = Session().CurrentBombAmount();

  ASSERT_TRUE(RunBotUntil([&] { return !target.gameObject().activeSelf(); }, 12.f));
  EXPECT_EQ(Session().IngameState(), Brisvane::IngameState::Ingame_Playing);
  EXPECT_EQ(Session().CurrentBombAmount(), bombs - 1);
  EXPECT_EQ(bot.stats().bombs, 1);
  EXPECT_EQ(bot.stats().aborted, 0);
}

TEST_F(AutoplayBotTest, SpendsNoBombOnACoinItemThatGetsThrough) {
  // Out at the edge, where no tile's letter can hit it: it rolls over the line, missed.
  Brisvane::CoinController* coin = Pool().GetCoinController();
  ASSERT_NE(coin, nullptr);
  coin->transform().SetPosition({0.f, 0.f, 40.f});
  coin->gameObject().SetActive(true);
  coin->OnSetup(8);
  coin->transform().SetPosition({5.5f, 0.f, 40.f});
  const int bombs = Session().CurrentBombAmount();

  ASSERT_TRUE(RunBotUntil([&] { return !coin->gameObject().activeSelf(); }, 10.f));
  EXPECT_EQ(Session().IngameState(), Brisvane::IngameState::Ingame_Playing);
  EXPECT_EQ(Session().CurrentBombAmount(), bombs);
  EXPECT_EQ(bot.stats().bombs, 0);
}

TEST_F(AutoplayBotTest, MovesALetterIntoTheLaneOfAnEnemyNoLetterCovers) {
  // Board order fills x = 0, -2, 2, -4 first: nothing covers the right edge.
  for (const auto& ref : Session().ListActiveLetter())
    ASSERT_LT(ref->transform().position().x, 3.f);
  Brisvane::TargetController& target = SendTarget(3, 150.f, 3, 5.3f, 50.f);

  ASSERT_TRUE(RunBotUntil([&] { return !target.gameObject().activeSelf(); }, 20.f));
  EXPECT_EQ(Session().IngameState(), Brisvane::IngameState::Ingame_Playing);
  EXPECT_EQ(bot.stats().moves, 1);
  EXPECT_EQ(bot.stats().bombs, 0) << "the moved letter stops it";
  bool onRightTile = false;
  for (const auto& ref : Session().ListActiveLetter())
    onRightTile = onRightTile || std::fabs(ref->transform().position().x - 4.f) < 1e-3f;
  EXPECT_TRUE(onRightTile);
}

TEST_F(AutoplayBotTest, KeepsItsHandsOffWhilePlayIsPaused) {
  Brisvane::BoosterController& booster =
      DropBooster(Brisvane::BoosterType::BULLET_SPEED_BOOSTER, 5, {-1.f, 0.01f, 25.f});
  Session().SetPause(true);  // the cannon shop is open
  RunBot(1.f);
  EXPECT_FALSE(pressed);
  EXPECT_TRUE(booster.gameObject().activeSelf());

  Session().SetPause(false);
  EXPECT_TRUE(RunBotUntil([&] { return !booster.gameObject().activeSelf(); }, 6.f));
}

}  // namespace
}  // namespace automation_test
