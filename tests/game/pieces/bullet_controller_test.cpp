// Letter and cannon bullets: range, the 1-unit hit rule of the backward sweep, what each
// kind hits, the pause and the display flight.
#include "game/pieces/bullet_controller.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "engine/game_object.h"
#include "engine/physics/box_collider.h"
#include "game/pieces/canon_bullet_controller.h"
#include "game/support/pieces_fixture.h"

namespace {

using Brisvane::BulletController;
using Brisvane::CanonBulletController;
using Brisvane::TargetController;
using pieces_test::kDt;

using pieces_test::kEps;
constexpr float kHealth = 1000.f;
constexpr float kDamage = 10.f;

class BulletTest : public pieces_test::PiecesFixture {
 protected:
  // Placed, aimed along +z and activated as a letter does it, then set up.
  BulletController& FireLetterBullet(engine::Vec3 pos, float distance, float speed) {
    BulletController* bullet = pool->GetBulletController();
    bullet->transform().SetPositionAndRotation(pos, engine::QuatIdentity());
    bullet->gameObject().SetActive(true);
    bullet->OnSetup(kDamage, distance, speed, letterMaterial);
    return *bullet;
  }
  CanonBulletController& FireCanonBullet(engine::Vec3 pos, float speed) {
    CanonBulletController* bullet = pool->GetCanonBulletController();
    bullet->transform().SetPositionAndRotation(pos, engine::QuatIdentity());
    bullet->gameObject().SetActive(true);
    bullet->StartCoroutine(bullet->CRMoveForward(kDamage, speed));
    return *bullet;
  }
  // A target whose collider is `depth` deep along z with its near face at z = nearZ,
  // centred on x = 0. Returns it with the height of its collider's centre in `centreY`.
  TargetController& PlaceTargetWithNearFace(float nearZ, float depth, float& centreY) {
    TargetController& target = PlaceTarget({0.f, 0.f, 0.f}, kHealth);
    engine::Vec3 size = target.boxCollider->size();
    size.z = depth / target.transform().lossyScale().z;
    target.boxCollider->SetSize(size);
    const engine::ColliderShape& shape = target.boxCollider->worldShape();
    const engine::Vec3 pos = target.transform().position();
    target.transform().SetPosition(
        {pos.x - shape.center.x, pos.y, pos.z + nearZ - shape.boundsMin.z});
    centreY = target.boxCollider->worldShape().center.y;
    return target;
  }
};

TEST_F(BulletTest, LetterBulletIsDisabledInItsFirstFrameAtItsRangeWithoutAnEffect) {
  const float speed = 50.f, range = 30.f, step = speed * kDt;
  BulletController& bullet = FireLetterBullet({0.f, 0.f, 0.f}, range, speed);
  int moves = 1;  // the first move is made by the set-up
  while (bullet.gameObject().activeSelf() && moves < 1000) {
    const float before = bullet.transform().position().z;
    Frames(1);
    if (!bullet.gameObject().activeSelf()) {
      EXPECT_EQ(bullet.transform().position().z, before) << "moved in its last frame";
      break;
    }
    ++moves;
  }
  // Off in the first frame that starts at 30 or more, about 0.6 s after the shot.
  EXPECT_GE(static_cast<float>(moves) * step, range);
  EXPECT_LT(static_cast<float>(moves - 1) * step, range);
  EXPECT_EQ(engine::Time::FrameCount() - 1, moves);  // the shot came in frame 1
  EXPECT_TRUE(ActivePositions(effects->listBulletExplodeEffect).empty());
}

TEST_F(BulletTest, TheStepThatEndsTheRangeStillHits) {
  const float speed = 50.f, range = 30.f, step = speed * kDt;
  int lastMoves = 1;
  while (static_cast<float>(lastMoves) * step < range) ++lastMoves;
  // The near face is more than 1 unit ahead one step before the end, within 1 at the end.
  float y = 0.f;
  TargetController& target =
      PlaceTargetWithNearFace(static_cast<float>(lastMoves) * step + 0.5f, 0.2f, y);
  BulletController& bullet = FireLetterBullet({0.f, y, 0.f}, range, speed);
  Frames(lastMoves - 1);
  EXPECT_TRUE(bullet.gameObject().activeSelf());
  EXPECT_FLOAT_EQ(target.currentHealth, kHealth);
  Frames(1);
  EXPECT_FALSE(bullet.gameObject().activeSelf());
  EXPECT_FLOAT_EQ(target.currentHealth, kHealth - kDamage);
  EXPECT_EQ(ActivePositions(effects->listBulletExplodeEffect).size(), 1u);
}

struct HitCase {
  const char* name;
  float nearFace;  // of the target, relative to the bullet, along its flight
  bool hit;
};
void PrintTo(const HitCase& c, std::ostream* os) { *os << c.name; }

class BulletHitRuleTest : public BulletTest, public ::testing::WithParamInterface<HitCase> {};

// The sweep starts 5 units behind the bullet; only a contact within 1 unit counts. The
// bullet stands still (speed 0) so that only the rule decides.
TEST_P(BulletHitRuleTest, OnlyAContactWithinOneUnitOfTheBulletCounts) {
  const HitCase& c = GetParam();
  const float bulletZ = 10.f;
  float y = 0.f;
  TargetController& target = PlaceTargetWithNearFace(bulletZ + c.nearFace, 0.2f, y);
  BulletController& bullet = FireLetterBullet({0.f, y, bulletZ}, 30.f, 0.f);
  Frames(3);
  EXPECT_EQ(!bullet.gameObject().activeSelf(), c.hit);
  EXPECT_FLOAT_EQ(target.currentHealth, c.hit ? kHealth - kDamage : kHealth);
  const auto bursts = ActivePositions(effects->listBulletExplodeEffect);
  ASSERT_EQ(bursts.size(), c.hit ? 1u : 0u);
  if (c.hit) {
    EXPECT_NEAR(glm::distance(bursts[0], {0.f, y, bulletZ}), 0.f, kEps);
  }
}

INSTANTIATE_TEST_SUITE_P(Offsets, BulletHitRuleTest,
                         ::testing::Values(HitCase{"HalfAUnitAhead", 0.5f, true},
                                           HitCase{"OneAndAHalfAhead", 1.5f, false},
                                           HitCase{"PassedWithinOneUnit", -0.9f, true},
                                           HitCase{"PassedFartherThanOneUnit", -1.3f, false},
                                           HitCase{"AlmostFiveBehind", -4.9f, false}),
                         [](const auto& testInfo) { return std::string(testInfo.param.name); });

TEST_F(BulletTest, ATargetOneAndAHalfAheadIsHitInTheNextFrame) {
  const float speed = 32.f, step = speed * kDt;  // half a unit per frame
  float y = 0.f;
  // After the set-up's first move the bullet is one step out; the face is 1.5 beyond.
  TargetController& target = PlaceTargetWithNearFace(step + 1.5f, 0.2f, y);
  BulletController& bullet = FireLetterBullet({0.f, y, 0.f}, 30.f, speed);
  Frames(1);
  EXPECT_FLOAT_EQ(target.currentHealth, kHealth);
  EXPECT_TRUE(bullet.gameObject().activeSelf());
  Frames(1);
  EXPECT_FLOAT_EQ(target.currentHealth, kHealth - kDamage);
  EXPECT_FALSE(bullet.gameObject().activeSelf());
}

TEST_F(BulletTest, LetterBulletsCollectCoinItemsAndCannonBulletsFlyThroughThem) {
  Brisvane::CoinController& first = PlaceCoin({0.f, 0.f, 5.f});
  const float y = 0.7f;  // the height of the coin item's collider
  BulletController& letterBullet = FireLetterBullet({0.f, y, 0.f}, 30.f, 32.f);
  Frames(20);
  EXPECT_FALSE(first.gameObject().activeSelf()) << "a letter bullet collects the coin item";
  EXPECT_FALSE(letterBullet.gameObject().activeSelf());

  Brisvane::CoinController& second = PlaceCoin({0.f, 0.f, 5.f});
  CanonBulletController& canonBullet = FireCanonBullet({0.f, y, 0.f}, 32.f);
  Frames(30);  // 15 units: well past the coin
  EXPECT_TRUE(second.gameObject().activeSelf());
  EXPECT_TRUE(canonBullet.gameObject().activeSelf());
  EXPECT_GT(canonBullet.transform().position().z, 10.f);
}

TEST_F(BulletTest, BothKindsDamageABossHitOnAnyOfItsParts) {
  Brisvane::BossController& boss = PlaceCube({0.f, 0.f, 6.f}, kHealth);
  // The collider is on the boss's child part; aim at that part's middle.
  const float y = boss.transform().GetChild(0).position().y;
  FireLetterBullet({0.f, y, 0.f}, 30.f, 32.f);
  Frames(20);
  EXPECT_FLOAT_EQ(boss.CurrentHealth(), kHealth - kDamage);
  FireCanonBullet({0.f, y, 0.f}, 32.f);
  Frames(20);
  EXPECT_FLOAT_EQ(boss.CurrentHealth(), kHealth - 2 * kDamage);
  EXPECT_EQ(ActiveCount(pool->listBulletController) + ActiveCount(pool->listCanonBulletController),
            0);
}

TEST_F(BulletTest, BulletsFreezeWhilePausedAndFlyOnAfterwards) {
  BulletController& letterBullet = FireLetterBullet({0.f, 0.f, 0.f}, 30.f, 32.f);
  CanonBulletController& canonBullet = FireCanonBullet({1.f, 0.f, 0.f}, 32.f);
  Frames(2);
  session->SetPause(true);
  const engine::Vec3 a = letterBullet.transform().position();
  const engine::Vec3 b = canonBullet.transform().position();
  Frames(pieces_test::FramesFor(3.0));
  EXPECT_EQ(letterBullet.transform().position(), a);
  EXPECT_EQ(canonBullet.transform().position(), b);
  EXPECT_TRUE(letterBullet.gameObject().activeSelf());
  session->SetPause(false);
  Frames(2);
  EXPECT_GT(letterBullet.transform().position().z, a.z);
  EXPECT_GT(canonBullet.transform().position().z, b.z);
}

TEST_F(BulletTest, CannonBulletIsDroppedOnceBeyondZ200) {
  const float speed = 64.f * 7.f;  // 7 units a frame
  CanonBulletController& bullet = FireCanonBullet({0.f, 0.f, 0.f}, speed);
  for (int i = 0; i < 100 && bullet.gameObject().activeSelf(); ++i) {
    ASSERT_LE(bullet.transform().position().z, 200.f + 7.f);
    Frames(1);
  }
  ASSERT_FALSE(bullet.gameObject().activeSelf());
  EXPECT_GT(bullet.transform().position().z, 200.f) << "dropped early";
  EXPECT_LE(bullet.transform().position().z - 7.f, 200.f) << "dropped late";
}

TEST_F(BulletTest, DisplayFlightMovesTwentyUnitsASecondThroughTargetsAndPause) {
  float y = 0.f;
  TargetController& target = PlaceTargetWithNearFace(2.f, 0.2f, y);
  BulletController& bullet = *pool->GetBulletController();
  bullet.transform().SetPositionAndRotation({0.f, y, 0.f}, engine::QuatIdentity());
  bullet.gameObject().SetActive(true);
  bullet.speedAmount = 500.f;  // not used by the display flight
  bullet.MoveForward(5.f);
  session->SetPause(true);  // not read either
  const int framesToEnd = pieces_test::FramesFor(5.0 / 20.0);
  Frames(framesToEnd - 1);
  EXPECT_TRUE(bullet.gameObject().activeSelf());
  EXPECT_NEAR(bullet.transform().position().z, 20.f * kDt * framesToEnd, kEps);
  Frames(1);
  EXPECT_FALSE(bullet.gameObject().activeSelf());
  EXPECT_FLOAT_EQ(target.currentHealth, kHealth);
}

}  // namespace
