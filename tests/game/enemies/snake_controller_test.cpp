/*
 * Drives the snake boss frame by frame and checks how it grows its body, loses pieces to damage,
 * walks and is reset. Most tests spawn it with a chosen number of pieces, health and speed, then
 * call OnTakeDamage and step the game with Frame or Frames. Damage adds up in recievedDamage; when
 * the sum exceeds a share of the total health, the first body piece goes, and pauseMovement holds
 * the walk until the hit is worked off. Destroyed pieces vanish only at the end of a frame, so
 * checks on them follow a Frame call.
 */
#include "game/enemies/snake_controller.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "engine/random.h"
#include "game/support/enemies_fixture.h"

namespace enemies_test {
namespace {

using Brisvane::IngameState;
using Brisvane::SnakeController;

class SnakeControllerTest : public EnemiesFixture {
 protected:
  // A snake at the release point whose set-up grew `bodies` body pieces.
  SnakeController* SpawnSnake(int bodies, float health, int speed) {
    // The body count is drawn from the shared generator during set-up, so the seed must be in
    // place before the spawn.
    engine::Random::Seed(SeedForSnakeBodies(bodies));
    auto* snake = SpawnBoss<SnakeController>(kSnake, health, speed);
    EXPECT_EQ(int(snake->listActiveBodies.size()), bodies);
    return snake;
  }
  // Returns a copy, so a test can still ask after pieces that the snake has since dropped from its
  // own list.
  static std::vector<engine::Ref<engine::GameObject>> Bodies(const SnakeController& snake) {
    return snake.listActiveBodies;
  }
  // A ref turns false once its object is destroyed, which makes this the number of surviving
  // pieces.
  static int Alive(const std::vector<engine::Ref<engine::GameObject>>& pieces) {
    return int(std::count_if(pieces.begin(), pieces.end(), [](const auto& p) { return bool(p); }));
  }
};

TEST_F(SnakeControllerTest, BodyPiecesLineUpBehindTheHeadFacingTheBoard) {
  // Speed 0: the walk's first step inside the set-up leaves everything in place.
  SnakeController* snake = SpawnSnake(6, 900.f, 0);
  const engine::Vec3 head = snake->transform().position();
  EXPECT_LE(std::abs(head.x), 3.f);
  EXPECT_FLOAT_EQ(head.z, kReleasePoint.z);
  ASSERT_EQ(snake->listActiveBodies.front(), snake->bodyTrans);
  for (size_t i = 0; i < snake->listActiveBodies.size(); ++i) {
    SCOPED_TRACE("piece " + std::to_string(i));
    const engine::Transform& piece = snake->listActiveBodies[i]->transform();
    EXPECT_EQ(piece.parent(), nullptr);
    // The spacing is 2.5 along +z, counted from the head: piece 0 stands 2.5 behind it and piece 5
    // stands 15 behind.
    EXPECT_NEAR(
        glm::length(piece.position() - (head + engine::Vec3(0.f, 0.f, 2.5f * float(i + 1)))), 0.f,
        1e-4f);
    EXPECT_NEAR(glm::dot(piece.forward(), engine::vec3::Back()), 1.f, 1e-5f);
  }
  EXPECT_FLOAT_EQ(snake->currentHealth, 900.f);
  EXPECT_FLOAT_EQ(snake->totalHealth, 900.f);
  EXPECT_EQ(snake->OriginalColor(), kSnakeColor);
}

TEST_F(SnakeControllerTest, BodyCountsRunFromFourToNine) {
  // Slots 0 to 10, where the last one gathers 10 and above, so an oversized body fails the check
  // below instead of writing past the vector.
  std::vector<int> seen(11, 0);
  for (std::uint32_t seed = 1; seed <= 80; ++seed) {
    engine::Random::Seed(seed);
    auto* snake = SpawnBoss<SnakeController>(kSnake, 500.f, 0);
    ++seen[std::min<size_t>(snake->listActiveBodies.size(), 10)];
    // Ends this snake before the next seed spawns one, so the rounds stay separate.
    snake->OnExplode();
  }
  for (int n = 0; n <= 10; ++n) {
    SCOPED_TRACE("bodies " + std::to_string(n));
    if (n >= 4 && n <= 9)
      EXPECT_GT(seen[size_t(n)], 0);
    else
      EXPECT_EQ(seen[size_t(n)], 0);
  }
}

// The share is the total health divided by the pieces left plus one for the head: 900 / (8 + 1) =
// 100.
TEST_F(SnakeControllerTest, FirstPieceIsLostOnlyOnceTheReceivedDamageExceedsItsShare) {
  SnakeController* snake = SpawnSnake(8, 900.f, 0);
  const engine::Vec3 firstAt = snake->listActiveBodies[0]->transform().position();

  snake->OnTakeDamage(100.f);  // exactly the share 900 / 9: not more
  EXPECT_EQ(snake->listActiveBodies.size(), 8u);
  EXPECT_FLOAT_EQ(snake->recievedDamage, 100.f);
  EXPECT_FALSE(snake->pauseMovement);

  // The sum is now 100.5, above 100, so one piece goes and its share is taken off, which leaves
  // 0.5 for the next one. Health has lost the whole 100.5.
  snake->OnTakeDamage(0.5f);
  EXPECT_EQ(snake->listActiveBodies.size(), 7u);
  EXPECT_FLOAT_EQ(snake->recievedDamage, 0.5f);
  EXPECT_FLOAT_EQ(snake->CurrentHealth(), 799.5f);
  // Two hits but one sound: it belongs to a lost piece, not to a hit.
  EXPECT_EQ(Played(Sound().ObjectTakeDamage()), 1);
  // The head falls back onto the lost piece's place.
  EXPECT_NEAR(glm::length(snake->transform().position() - firstAt), 0.f, 1e-4f);
  EXPECT_NEAR(glm::dot(snake->transform().forward(), engine::vec3::Back()), 1.f, 1e-5f);
}

// Health ignores a negative amount while the damage sum takes it with its sign, so such a hit
// delays the next loss.
TEST_F(SnakeControllerTest, ANegativeHitTakesNoHealthButLowersTheDamageReceived) {
  SnakeController* snake = SpawnSnake(8, 900.f, 0);
  snake->OnTakeDamage(-50.f);
  EXPECT_FLOAT_EQ(snake->CurrentHealth(), 900.f);
  EXPECT_FLOAT_EQ(snake->recievedDamage, -50.f);
  EXPECT_FALSE(snake->pauseMovement);

  snake->OnTakeDamage(140.f);  // 90 received since: within the share of 100
  EXPECT_FLOAT_EQ(snake->CurrentHealth(), 760.f);
  EXPECT_EQ(snake->listActiveBodies.size(), 8u);

  snake->OnTakeDamage(std::nanf(""));  // no number: changes nothing
  EXPECT_FLOAT_EQ(snake->CurrentHealth(), 760.f);
  EXPECT_FLOAT_EQ(snake->recievedDamage, 90.f);
}

TEST_F(SnakeControllerTest, BigHitLosesOnePiecePerFrameAndIgnoresHitsMeanwhile) {
  SnakeController* snake = SpawnSnake(8, 900.f, 3);
  // Copied before the hit, because the first piece leaves the snake's list inside OnTakeDamage
  // itself.
  const auto pieces = Bodies(*snake);

  snake->OnTakeDamage(250.f);  // the shares are 100, then 112.5
  EXPECT_EQ(snake->listActiveBodies.size(), 7u);
  EXPECT_TRUE(snake->pauseMovement);
  EXPECT_EQ(snake->MeshRenderer()->material().color(), engine::Color::White());

  // Health stays at 900 - 250 = 650, and the sum does not grow either, as the 37.5 checked below
  // shows.
  snake->OnTakeDamage(50.f);  // while losing a piece: lost, health included
  EXPECT_FLOAT_EQ(snake->CurrentHealth(), 650.f);

  // Read before the frame: the piece now in front is the next to go, and the head will take over
  // its place.
  const engine::Vec3 secondAt = snake->listActiveBodies[0]->transform().position();
  Frame();
  EXPECT_EQ(snake->listActiveBodies.size(), 6u);
  // The first loss left 250 - 100 = 150. That exceeds 900 / 8 = 112.5, so a second piece goes and
  // 37.5 remains.
  EXPECT_FLOAT_EQ(snake->recievedDamage, 37.5f);
  EXPECT_TRUE(snake->pauseMovement);
  EXPECT_NEAR(glm::length(snake->transform().position() - secondAt), 0.f, 1e-4f);
  EXPECT_FALSE(pieces[0]);  // destroyed at the end of the frame
  EXPECT_FALSE(pieces[1]);
  EXPECT_EQ(Alive(pieces), 6);

  Frame();  // 37.5 is below the next share (900 / 7): done
  EXPECT_FALSE(snake->pauseMovement);
  EXPECT_EQ(snake->listActiveBodies.size(), 6u);
  // One sound for the piece lost in the call and one for the piece lost in the frame after it.
  EXPECT_EQ(Played(Sound().ObjectTakeDamage()), 2);
  EXPECT_EQ(Played(Sound().ObjectExploded()), 0);
}

TEST_F(SnakeControllerTest, StandsStillWhileLosingAPieceAndMovesOnAfter) {
  SnakeController* snake = SpawnSnake(8, 900.f, 5);
  Frames(10);
  snake->OnTakeDamage(250.f);
  Frame();  // the second piece goes here
  // Taken only now, since losing the second piece has just moved the head back onto that piece's
  // place.
  const engine::Vec3 held = snake->transform().position();
  Frame();  // the hit is done in this frame's routine step: no move yet
  EXPECT_EQ(snake->transform().position(), held);
  Frames(2);
  EXPECT_LT(snake->transform().position().z, held.z);
}

TEST_F(SnakeControllerTest, ExplodingDestroysEveryBodyPieceButKeepsTheList) {
  // Set before the spawn, so the drop to 2 below shows that the whole snake counts as one boss,
  // however many pieces it has.
  session->bossesLeft = 3;
  SnakeController* snake = SpawnSnake(5, 300.f, 3);
  Frames(10);
  const auto pieces = Bodies(*snake);

  snake->OnTakeDamage(1000.f);

  EXPECT_FALSE(snake->gameObject().activeSelf());
  EXPECT_EQ(session->bossesLeft, 2);
  EXPECT_EQ(Played(Sound().ObjectExploded()), 1);
  // One explosion for the head and one for each of the five pieces.
  EXPECT_EQ(ActiveObjectExplosions().size(), 1u + pieces.size());
  EXPECT_EQ(snake->MeshRenderer()->material().color(), kSnakeColor);
  Frame();
  EXPECT_EQ(Alive(pieces), 0);
  // The list still holds five refs, but they are all empty now, so its size says nothing about
  // living pieces.
  EXPECT_EQ(snake->listActiveBodies.size(), 5u);
  EXPECT_FALSE(snake->bodyTrans);
  EXPECT_TRUE(pool->AreAllBossesDestroyed());
}

TEST_F(SnakeControllerTest, ZigzagsBetweenTheTurnLinesWithTheBodyFollowing) {
  SnakeController* snake = SpawnSnake(6, 900.f, 5);
  const engine::Vec3 start = snake->transform().position();
  Frames(6);
  EXPECT_LT(snake->transform().position().x, start.x);  // it sets off turning left

  float lowest = start.x, highest = start.x, lastZ = start.z;
  int turns = 0;
  float lastDx = -1.f, lastX = snake->transform().position().x;
  // Twenty seconds at 60 frames a second, long enough for several turns.
  for (int i = 0; i < 60 * 20; ++i) {
    Frame();
    const engine::Vec3 head = snake->transform().position();
    ASSERT_LT(head.z, lastZ);  // always toward the board
    lastZ = head.z;
    lowest = std::min(lowest, head.x);
    highest = std::max(highest, head.x);
    const float dx = head.x - lastX;
    // Two steps of opposite sign have a negative product, which marks a turn. A step of exactly
    // zero leaves lastDx alone, so a turn that passes through it is still counted.
    if (dx * lastDx < 0.f) ++turns;
    if (dx != 0.f) lastDx = dx;
    lastX = head.x;
  }
  EXPECT_LE(lowest, -4.5f);
  EXPECT_GE(highest, 4.5f);
  // Together with the two checks above, this puts the outermost points between 4.5 and 7 on either
  // side.
  EXPECT_GT(lowest, -7.f);
  EXPECT_LT(highest, 7.f);
  EXPECT_GE(turns, 3);

  // Measures from the head to the first piece, then from piece to piece. The gap starts at 2.5 and
  // may shrink or stretch in the curves, hence the wide band.
  const engine::Transform* leader = &snake->transform();
  for (const auto& ref : snake->listActiveBodies) {
    const engine::Transform& piece = ref->transform();
    const float gap = engine::Distance(piece.position(), leader->position());
    EXPECT_GT(gap, 1.f);
    EXPECT_LT(gap, 5.f);
    EXPECT_NEAR(piece.position().y, snake->transform().position().y, 1e-3f);
    leader = &piece;
  }
}

TEST_F(SnakeControllerTest, HeldWhilePausedOrOutOfPlay) {
  SnakeController* snake = SpawnSnake(4, 900.f, 5);
  Frames(5);
  const engine::Vec3 head = snake->transform().position();
  // The last piece is watched as well, so a body that keeps creeping after a halted head would be
  // noticed.
  const engine::Vec3 tail = snake->listActiveBodies.back()->transform().position();
  SetPause(true);
  Frames(10);
  SetPause(false);
  // The pause is lifted first, so from here the state alone has to hold the snake.
  SetState(IngameState::Ingame_CompleteLevel);
  Frames(10);
  EXPECT_EQ(snake->transform().position(), head);
  EXPECT_EQ(snake->listActiveBodies.back()->transform().position(), tail);
}

TEST_F(SnakeControllerTest, SetUpAgainWhileInPlayGrowsAWholeNewBody) {
  SnakeController* snake = SpawnSnake(5, 900.f, 3);
  Frames(10);
  // 200 exceeds the share of 900 / 6 = 150, so one piece goes at once and the handling runs on
  // into the next frame.
  snake->OnTakeDamage(200.f);  // loses a piece and is still handling the hit
  ASSERT_TRUE(snake->pauseMovement);
  const auto oldPieces = Bodies(*snake);

  // Seven pieces instead of five, so leftovers of the first body would show in the count.
  engine::Random::Seed(SeedForSnakeBodies(7));
  auto* again = SpawnBoss<SnakeController>(kSnake, 600.f, 3);
  ASSERT_EQ(again, snake);

  EXPECT_FALSE(snake->pauseMovement);
  EXPECT_FLOAT_EQ(snake->recievedDamage, 0.f);
  EXPECT_FLOAT_EQ(snake->totalHealth, 600.f);
  EXPECT_EQ(snake->MeshRenderer()->material().color(), kSnakeColor);
  ASSERT_EQ(snake->listActiveBodies.size(), 7u);
  EXPECT_EQ(snake->listActiveBodies.front(), snake->bodyTrans);
  const engine::Vec3 head = snake->transform().position();
  for (size_t i = 0; i < snake->listActiveBodies.size(); ++i) {
    const engine::Transform& piece = snake->listActiveBodies[i]->transform();
    EXPECT_EQ(piece.parent(), nullptr);
    // The tolerance leaves room for the walk's first step inside the set-up, which is 3 / 60 =
    // 0.05 at this speed.
    EXPECT_NEAR(piece.position().z, head.z + 2.5f * float(i + 1), 0.1f);
  }
  Frame();
  EXPECT_EQ(Alive(oldPieces), 0);
  EXPECT_EQ(Alive(snake->listActiveBodies), 7);

  // The new body counts its shares from the new health: 600 / 8 = 75.
  snake->OnTakeDamage(76.f);
  // With the old health of 900 the share would be 112.5 and a hit of 76 would cost no piece.
  EXPECT_EQ(snake->listActiveBodies.size(), 6u);
}

}  // namespace
}  // namespace enemies_test
