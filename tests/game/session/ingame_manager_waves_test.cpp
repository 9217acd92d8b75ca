// The wave and boss routines: release timing and the pause, the coin payout and its
// waits, completion once nothing is left, and the boss counter of a boss stage.
#include "game/session/ingame_manager.h"

#include <gtest/gtest.h>

#include <string>

#include "game/enemies/boss_controller.h"
#include "game/enemies/coin_controller.h"
#include "game/pieces/bomb_controller.h"
#include "game/services/coin_manager.h"
#include "game/support/session_fixture.h"

namespace {

using Brisvane::IngameState;
using session_test::SessionFixture;

// Plays short levels and one boss stage on the session fixture and checks what the wave and boss
// routines have put out at chosen moments. PlayLevel builds a level from JSON and stops once play
// has begun, so the times in the wave tests count from there. Each test then steps time just short
// of an expected event and just past it, which pins the event between two checks. Progress is read
// from the pool's active pieces, the wave and boss numbers in the view, the session state and the
// saved settings.
class IngameManagerWavesTest : public SessionFixture {
 protected:
  // One level with `waves` (a JSON fragment of level keys), no letters on the board so
  // nothing shoots, and slow targets that stay far from the line.
  void PlayLevel(const std::string& waves) {
    // The tutorial flag, like the level table, has to be in place before the set-up frame, since
    // an unseen tutorial holds the session out of play.
    TutorialSeen();
    // The fragment goes in last among the level's keys, so `waves` carries neither a leading nor a
    // trailing comma.
    UseLevels("[" +
              SimpleLevelJson(R"(, "minInitialLetterAmount": 0,
        "maxInitialLetterAmount": 0, "minTargetMovementSpeed": 1,
        "maxTargetMovementSpeed": 1, )" +
                              waves) +
              "]");
    Frame();  // set-up
    // A fatal assertion returns from its function without a value, so PlayLevel has to stay void.
    ASSERT_TRUE(
        RunUntil([&] { return session->IngameState() == IngameState::Ingame_Playing; }, 0.5f));
  }
  int ActiveTargets() const { return ActiveCount(pool->listTargetController); }
  // Counts by active flag, because the pool's list also holds pieces that are not in play. Empty
  // references count as zero.
  int ActiveCoins() const {
    int n = 0;
    for (const auto& c : pool->listCoinController) n += c && c->gameObject().activeSelf();
    return n;
  }
  int CollectedCoins() const { return services->CoinManager()->CollectedCoins(); }
  // Calls OnExplode directly, so a test without letters can still collect coin items.
  void CollectAllCoins() {
    for (const auto& c : pool->listCoinController)
      if (c && c->gameObject().activeSelf()) c->OnExplode();
  }
  void DestroyAllTargets() {
    for (const auto& t : pool->listTargetController)
      if (t && t->gameObject().activeSelf()) t->OnExplode();
  }
};

// The upper bound is exclusive: 1 to 2 always gives one big wave. Where both bounds are equal, as
// in 0 to 0, that value is used.
constexpr const char* kOneBigWave = R"("minBigWaveAmount": 1, "maxBigWaveAmount": 2)";

TEST_F(IngameManagerWavesTest, TargetsComeOutADelayApartAndThePauseHoldsTheNextOne) {
  PlayLevel(std::string(kOneBigWave) + R"(, "minTargetAmountPerBigWave": 4,
      "maxTargetAmountPerBigWave": 5, "minBigWaveDelayTime": 1, "maxBigWaveDelayTime": 1)");
  EXPECT_EQ(ActiveTargets(), 1) << "the first target comes out as play starts";
  const Brisvane::TargetController* first = pool->listTargetController[0].Get();
  EXPECT_NEAR(first->transform().position().z, 80.f, 0.1f);

  // With a delay of 1 s the second target is due at 1.0 s: 0.9 s is just before it, 1.05 s just
  // after.
  Run(0.9f);
  EXPECT_EQ(ActiveTargets(), 1);
  Run(0.15f);
  EXPECT_EQ(ActiveTargets(), 2);

  // Now at 1.45 s, with the third target due near 2.0 s. The paused 0.7 s runs to 2.15 s, past
  // that moment.
  Run(0.4f);
  session->SetPause(true);  // the shop opens halfway through the interval
  Run(0.7f);
  EXPECT_EQ(ActiveTargets(), 2) << "the interval ends, but nothing comes out while paused";
  Run(2.f);
  EXPECT_EQ(ActiveTargets(), 2);
  session->SetPause(false);
  // A single frame shows that the delay ran on during the pause; had it stopped, about half a
  // second would still be left.
  Frame();
  EXPECT_EQ(ActiveTargets(), 3) << "closing the shop releases the held target at once";
}

TEST_F(IngameManagerWavesTest, AWaveWithoutTargetsGoesStraightToItsCoins) {
  PlayLevel(std::string(kOneBigWave) + R"(, "minTargetAmountPerBigWave": 0,
      "maxTargetAmountPerBigWave": 0, "minCoinItemAmountPerWave": 2,
      "maxCoinItemAmountPerWave": 3)");
  EXPECT_EQ(ActiveTargets(), 0);
  EXPECT_EQ(ActiveCoins(), 1) << "the payout starts as play starts";
  // The second coin is due at 0.5 s, between the checks at 0.45 s and 0.55 s.
  Run(0.45f);
  EXPECT_EQ(ActiveCoins(), 1);
  Run(0.1f);
  EXPECT_EQ(ActiveCoins(), 2) << "coins come out 0.5 s apart";
}

TEST_F(IngameManagerWavesTest, ThePayoutWaitsHalfASecondEvenWithoutCoins) {
  PlayLevel(R"("minBigWaveAmount": 2, "maxBigWaveAmount": 3, "minTargetAmountPerBigWave": 0,
      "maxTargetAmountPerBigWave": 0, "minTargetAmountPerNormalWave": 0,
      "maxTargetAmountPerNormalWave": 0, "minCoinItemAmountPerWave": 0,
      "maxCoinItemAmountPerWave": 0)");
  // Two big waves have a normal wave between them, which makes three.
  ASSERT_EQ(session->ListWaveParams().size(), 3u);
  EXPECT_EQ(IngameView()->CurrentWave(), 1);
  EXPECT_EQ(IngameView()->TotalWaves(), 3);
  // Each empty wave lasts 0.5 s, so the changes fall near 0.5 s and 1.0 s and the end near 1.5 s.
  // The checks come at 0.45, 0.55, 1.05 and 1.65 s.
  Run(0.45f);
  EXPECT_EQ(IngameView()->CurrentWave(), 1);
  Run(0.1f);
  EXPECT_EQ(IngameView()->CurrentWave(), 2);
  Run(0.5f);
  EXPECT_EQ(IngameView()->CurrentWave(), 3);
  Run(0.6f);
  EXPECT_EQ(session->IngameState(), IngameState::Ingame_CompleteLevel);
}

TEST_F(IngameManagerWavesTest, TheNextWaveWaitsForEveryTargetOfThisOne) {
  PlayLevel(R"("minBigWaveAmount": 2, "maxBigWaveAmount": 3, "minTargetAmountPerBigWave": 2,
      "maxTargetAmountPerBigWave": 2, "minBigWaveDelayTime": 0.2, "maxBigWaveDelayTime": 0.2,
      "minTargetAmountPerNormalWave": 1, "maxTargetAmountPerNormalWave": 1,
      "minCoinItemAmountPerWave": 0, "maxCoinItemAmountPerWave": 0)");
  // Both targets are out after 0.2 s, so the rest of the 2 s passes with nothing but living
  // targets to hold the wave.
  Run(2.f);
  EXPECT_EQ(ActiveTargets(), 2);
  EXPECT_EQ(IngameView()->CurrentWave(), 1) << "both targets still walk";
  DestroyAllTargets();
  // The payout's half second starts when the last target goes, not when it was released: still
  // wave 1 at 0.45 s, wave 2 by 0.65 s.
  Run(0.45f);
  EXPECT_EQ(IngameView()->CurrentWave(), 1);
  Run(0.2f);
  EXPECT_EQ(IngameView()->CurrentWave(), 2);
  // One target, the normal wave's amount, where a big wave here would bring two.
  EXPECT_EQ(ActiveTargets(), 1);
}

TEST_F(IngameManagerWavesTest, TheLevelIsWonOnlyOnceNoCoinItemIsLeft) {
  PlayLevel(std::string(kOneBigWave) + R"(, "minTargetAmountPerBigWave": 0,
      "maxTargetAmountPerBigWave": 0, "minCoinItemAmountPerWave": 1,
      "maxCoinItemAmountPerWave": 2)");
  ASSERT_EQ(ActiveCoins(), 1);
  Run(2.f);
  EXPECT_EQ(session->IngameState(), IngameState::Ingame_Playing) << "a coin item is still out";
  CollectAllCoins();
  // The payout's own wait ended long before, so the win follows almost at once.
  Run(0.12f);
  EXPECT_EQ(session->IngameState(), IngameState::Ingame_CompleteLevel);
  // The default of -1 tells a missing key from a stored level.
  EXPECT_EQ(settings.GetInt("ORVELLA_SAVED_LEVEL", -1), 1);
}

TEST_F(IngameManagerWavesTest, ACoinItemLetThroughIsMissedAndTheLevelIsStillWon) {
  // No letters: nothing collects the one coin item, which rolls over the finish line.
  PlayLevel(std::string(kOneBigWave) + R"(, "minTargetAmountPerBigWave": 0,
      "maxTargetAmountPerBigWave": 0, "minCoinItemAmountPerWave": 1,
      "maxCoinItemAmountPerWave": 2)");
  ASSERT_EQ(ActiveCoins(), 1);
  Brisvane::CoinController* coin = pool->listCoinController[0].Get();
  // Puts the coin item 1.5 units before the line, to spare the long roll from the release point.
  coin->transform().SetPosition({3.5f, 0.f, session_test::kFinishLineZ + 1.5f});
  const int collectedBefore = CollectedCoins();
  ASSERT_TRUE(RunUntil([&] { return ActiveCoins() == 0; }, 2.f)) << "the coin item leaves";
  EXPECT_EQ(session->IngameState(), IngameState::Ingame_Playing) << "a coin item is no loss";
  EXPECT_EQ(CollectedCoins(), collectedBefore) << "a missed coin item pays nothing";
  // A coin item crossing the line is not recorded as the target that lost the level.
  EXPECT_EQ(session->DetectedTarget(), nullptr);

  ASSERT_TRUE(
      RunUntil([&] { return session->IngameState() == IngameState::Ingame_CompleteLevel; }, 1.f));
  EXPECT_EQ(settings.GetInt("ORVELLA_SAVED_LEVEL", -1), 1);
}

TEST_F(IngameManagerWavesTest, ATargetOnTheLineBesideACoinItemStillLosesTheLevel) {
  PlayLevel(std::string(kOneBigWave) + R"(, "minTargetAmountPerBigWave": 1,
      "maxTargetAmountPerBigWave": 2, "minCoinItemAmountPerWave": 0,
      "maxCoinItemAmountPerWave": 0)");
  SetRewardedReady(false);
  ASSERT_EQ(ActiveTargets(), 1);
  // The level pays out no coins, so this one is taken from the pool by hand and set up at the
  // release distance before it is moved to the line.
  Brisvane::CoinController* coin = pool->GetCoinController();
  coin->transform().SetPosition({0.f, 0.f, 80.f});
  coin->gameObject().SetActive(true);
  coin->OnSetup(1);
  // The coin item first in the pool's order and in the overlap, the target behind it.
  coin->transform().SetPosition({-1.f, 0.f, session_test::kFinishLineZ});
  pool->listTargetController[0]->transform().SetPosition({1.f, 0.f, session_test::kFinishLineZ});
  // Both pieces must be handled in this one frame: stopping at the coin item would leave the
  // target undetected.
  Frame();
  EXPECT_EQ(session->IngameState(), IngameState::Ingame_GameOver);
  EXPECT_EQ(session->DetectedTarget(), &pool->listTargetController[0]->gameObject());
  EXPECT_FALSE(coin->gameObject().activeSelf()) << "the coin item is missed all the same";
}

TEST_F(IngameManagerWavesTest, ALostSessionIsNeverCompletedByWhatIsCollectedAfterwards) {
  PlayLevel(std::string(kOneBigWave) + R"(, "minTargetAmountPerBigWave": 0,
      "maxTargetAmountPerBigWave": 0, "minCoinItemAmountPerWave": 1,
      "maxCoinItemAmountPerWave": 2)");
  // By now the payout is over and the uncollected coin item alone holds back the win, so
  // collecting it after the loss would complete a session still in play.
  Run(1.1f);
  session->GameOver();
  CollectAllCoins();
  // Well beyond the 0.12 s in which a level still in play is won after its last coin item.
  Run(0.5f);
  EXPECT_EQ(session->IngameState(), IngameState::Ingame_GameOver);
  EXPECT_FALSE(settings.HasKey("ORVELLA_SAVED_LEVEL"));
}

TEST_F(IngameManagerWavesTest, ABossStageCountsItsBossesDownAndCompletesWhenNoneIsLeft) {
  TutorialSeen();
  // With 11 stored, the stage whose initLevel is 10 is the one played, and 10 is what gets saved
  // as passed at the end.
  settings.SetInt("ORVELLA_SAVED_LEVEL", 11);
  UseLevels("[" + SimpleLevelJson() + "]");
  UseBossStages(R"([{"initLevel": 10, "minInitialLetterAmount": 0,
      "maxInitialLetterAmount": 0, "bossDelayTime": 0.5, "backgroundMusicClip": "music_boss",
      "bombDamageAmount": 2500,
      "listBossConfiguration": [
        {"bossType": "BLUE_TANK", "minMovementSpeed": 1, "maxMovementSpeed": 1},
        {"bossType": "GREEN_TANK", "minMovementSpeed": 1, "maxMovementSpeed": 1},
        {"bossType": "GRAY_TANK", "minMovementSpeed": 1, "maxMovementSpeed": 1}]}])");
  Frame();
  ASSERT_TRUE(session->IsBossState());
  ASSERT_TRUE(
      RunUntil([&] { return session->IngameState() == IngameState::Ingame_Playing; }, 0.5f));
  // DestroyedBoss holds the bosses still to be beaten: it starts at 3 and falls to 0, while
  // TotalBoss stays at 3.
  EXPECT_EQ(IngameView()->DestroyedBoss(), 3);
  EXPECT_EQ(IngameView()->TotalBoss(), 3);
  EXPECT_EQ(audio.MusicClip(), "music_boss");
  // Bombs placed in the stage deal the stage's damage to a boss.
  session->AddBomb();
  const Brisvane::BombController* bomb = nullptr;
  for (const auto& b : pool->listBombController)
    if (b && b->gameObject().activeSelf()) bomb = b.Get();
  ASSERT_NE(bomb, nullptr);
  EXPECT_FLOAT_EQ(bomb->bossDamageAmount, 2500.f);

  auto activeBosses = [&] {
    std::vector<Brisvane::BossController*> out;
    for (const auto& b : pool->listBossController)
      if (b && b->gameObject().activeSelf()) out.push_back(b.Get());
    return out;
  };
  EXPECT_EQ(activeBosses().size(), 1u);
  // Releases fall at 0, 0.5 and 1.0 s, so all three bosses are out by 1.1 s.
  Run(1.1f);
  ASSERT_EQ(activeBosses().size(), 3u) << "released 0.5 s apart";

  int left = 3;
  // The loop walks a list gathered once before the first explosion, so bosses leaving play do not
  // disturb it.
  for (Brisvane::BossController* boss : activeBosses()) {
    EXPECT_EQ(session->IngameState(), IngameState::Ingame_Playing);
    boss->OnExplode();
    --left;
    EXPECT_EQ(IngameView()->DestroyedBoss(), left);
    EXPECT_EQ(IngameView()->TotalBoss(), 3);
    Frame();
  }
  // The last boss's delay runs out before the stage looks for bosses left.
  Run(0.6f);
  EXPECT_EQ(session->IngameState(), IngameState::Ingame_CompleteLevel);
  EXPECT_EQ(settings.GetInt("ORVELLA_PASSED_BOSS_STATE", -1), 10);
}

}  // namespace
