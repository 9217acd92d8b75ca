// Letters: set-up and scale-up, the firing rhythm and aim, holds (pause, drag, drop
// movements), the outline, boosters and the explosion.
#include "game/pieces/letter_controller.h"

#include <gtest/gtest.h>

#include <cfenv>
#include <cmath>
#include <ostream>
#include <string>
#include <vector>

#include "engine/game_object.h"
#include "engine/physics/collider.h"
#include "engine/render/mesh_filter.h"
#include "engine/render/mesh_renderer.h"
#include "game/support/pieces_fixture.h"
#include "platform/log.h"

namespace {

using Brisvane::BoosterType;
using Brisvane::BulletController;
using Brisvane::LetterController;
using Brisvane::LetterType;
using pieces_test::ActivationLog;
using pieces_test::FramesFor;
using pieces_test::kOutline;

using pieces_test::kEps;

class LetterTest : public pieces_test::PiecesFixture {
 protected:
  // Runs n frames, sampling the shot log after each.
  void Run(ActivationLog<BulletController>& shots, int n) {
    for (int i = 0; i < n; ++i) {
      Frames(1);
      shots.Sample();
    }
  }
  static float Outline(LetterController& letter) {
    return letter.meshRenderer->material().GetFloat(kOutline);
  }
  static std::vector<long long> Gaps(const std::vector<long long>& frames) {
    std::vector<long long> gaps;
    for (size_t i = 1; i < frames.size(); ++i) gaps.push_back(frames[i] - frames[i - 1]);
    return gaps;
  }
};

TEST_F(LetterTest, SetUpHidesAndDisarmsTheLetterThenScalesItUpWithOneSpin) {
  const engine::Vec3 pos{1.f, 0.f, 2.f};
  const engine::Quat facing = engine::QuatFromEuler({0.f, 30.f, 0.f});
  LetterController& letter = PlaceLetter(LetterType::C, pos, facing);
  ActivationLog<BulletController> shots(pool->listBulletController);

  EXPECT_TRUE(letter.isStopFiring);
  EXPECT_FALSE(letter.meshCollider->enabled());
  EXPECT_EQ(letter.originalPos, pos);
  const float oneFrame = 1.f / 32.f;  // of the 0.5 s, eased out
  EXPECT_NEAR(letter.transform().localScale().x, oneFrame * (2.f - oneFrame), kEps);
  EXPECT_EQ(letter.currentBulletAmount, 30);
  EXPECT_FLOAT_EQ(letter.currentDistance, 30.f);
  // The merge effect shows just above the letter.
  const auto merges = ActivePositions(effects->listMergeLetterEffect);
  ASSERT_EQ(merges.size(), 1u);
  EXPECT_NEAR(glm::distance(merges[0], pos + engine::Vec3(0.f, 0.01f, 0.f)), 0.f, kEps);

  // Half way: three quarters grown, half a turn about its own up axis.
  Run(shots, FramesFor(0.25) - 1);
  EXPECT_NEAR(letter.transform().localScale().y, 0.75f, kEps);
  const engine::Vec3 halfTurn = facing * engine::vec3::Back();
  EXPECT_NEAR(glm::distance(letter.transform().forward(), halfTurn), 0.f, 1e-3f);
  EXPECT_TRUE(shots.frames.empty());
  EXPECT_FALSE(letter.meshCollider->enabled());

  // At 0.5 s it is armed: collider on, first shot.
  Run(shots, FramesFor(0.25) + 1);
  EXPECT_FALSE(letter.isStopFiring);
  EXPECT_TRUE(letter.meshCollider->enabled());
  EXPECT_EQ(shots.frames.size(), 1u);
}

TEST_F(LetterTest, FiresEveryTwoSecondsAtThirtyShotsAMinuteAndFasterAfterAnAmountBooster) {
  ActivationLog<BulletController> shots(pool->listBulletController);
  LetterController& letter = PlaceLetter(LetterType::C, {0.f, 0.f, 0.f});
  Run(shots, FramesFor(0.5) + 3 * FramesFor(2.0));
  ASSERT_EQ(shots.frames.size(), 4u);
  EXPECT_EQ(Gaps(shots.frames), (std::vector<long long>(3, FramesFor(2.0))));

  // +2 gives 32 a minute, one shot per 1.875 s, from the wait after the one running.
  letter.HandleCollectBooster(BoosterType::BULLET_AMOUNT_BOOSTER, 2.f);
  EXPECT_EQ(letter.currentBulletAmount, 32);
  shots.frames.erase(shots.frames.begin(), shots.frames.end() - 1);
  Run(shots, FramesFor(2.0) + 2 * FramesFor(1.875));
  EXPECT_EQ(Gaps(shots.frames),
            (std::vector<long long>{FramesFor(2.0), FramesFor(1.875), FramesFor(1.875)}));
}

TEST_F(LetterTest, FiresStraightAheadWithNothingToAimAtAndAtATargetInItsLane) {
  ActivationLog<BulletController> shots(pool->listBulletController);
  // Facing +x at set-up: with nothing to aim at it turns to +z for its shot.
  const engine::Vec3 pos{1.f, 0.f, 0.f};
  LetterController& letter =
      PlaceLetter(LetterType::A, pos, engine::QuatFromEuler({0.f, 90.f, 0.f}));
  // A target 2.5 units to the side is not offered by the pool.
  PlaceTarget({3.5f, 0.f, 20.f}, 1000.f);
  EXPECT_EQ(pool->FindClosestTarget(pos), nullptr);
  Run(shots, FramesFor(0.5));
  ASSERT_EQ(shots.frames.size(), 1u);
  BulletController* bullet = shots.lastActivated;
  EXPECT_NEAR(glm::distance(letter.transform().forward(), engine::vec3::Forward()), 0.f, kEps);
  EXPECT_NEAR(glm::distance(bullet->transform().forward(), engine::vec3::Forward()), 0.f, kEps);
  // It starts 0.1 ahead and 0.7 up; one frame of flight at 50 u/s has passed since.
  const engine::Vec3 start = pos + engine::Vec3(0.f, 0.7f, 0.1f);
  EXPECT_NEAR(glm::distance(bullet->transform().position(),
                            start + engine::vec3::Forward() * (50.f * pieces_test::kDt)),
              0.f, kEps);
  EXPECT_FLOAT_EQ(bullet->damageAmount, 10.f);
  EXPECT_FLOAT_EQ(bullet->distanceAmount, 30.f);
  EXPECT_FLOAT_EQ(bullet->speedAmount, 50.f);
  // The bullet draws with the letter's own material.
  EXPECT_EQ(bullet->meshRenderer->sharedMaterial(), letter.meshRenderer->sharedMaterial());

  // A target inside the lane is aimed at straight away for the next shot (placed once the
  // first bullet has flown its range).
  Run(shots, FramesFor(1.0));
  const engine::Vec3 targetPos{2.5f, 0.f, 15.f};
  PlaceTarget(targetPos, 1000.f);
  Run(shots, FramesFor(1.0));
  ASSERT_EQ(shots.frames.size(), 2u);
  const engine::Vec3 aim = glm::normalize(targetPos - pos);
  EXPECT_NEAR(glm::distance(letter.transform().forward(), aim), 0.f, kEps);
  EXPECT_NEAR(glm::distance(shots.lastActivated->transform().forward(), aim), 0.f, kEps);
}

struct NearAimCase {
  const char* name;
  float gap;   // how far to the side of the letter the target stands
  bool turns;  // whether the letter turns toward it
};
void PrintTo(const NearAimCase& c, std::ostream* os) { *os << c.name; }

class LetterNearAimTest : public LetterTest, public ::testing::WithParamInterface<NearAimCase> {};

// Only an aim closer than 0.00001 gives no direction (the letter keeps its facing); at
// exactly that distance it still turns toward the target.
TEST_P(LetterNearAimTest, TurnsUnlessTheAimIsCloserThanAHundredThousandth) {
  const NearAimCase& c = GetParam();
  ActivationLog<BulletController> shots(pool->listBulletController);
  PlaceTarget({c.gap, 0.f, 0.f}, 1e6f);
  LetterController& letter = PlaceLetter(LetterType::A, {0.f, 0.f, 0.f});
  Run(shots, FramesFor(0.5));
  ASSERT_EQ(shots.frames.size(), 1u);
  const engine::Vec3 expected = c.turns ? engine::vec3::Right() : engine::vec3::Forward();
  EXPECT_NEAR(glm::distance(letter.transform().forward(), expected), 0.f, kEps);
}

INSTANTIATE_TEST_SUITE_P(Gaps, LetterNearAimTest,
                         ::testing::Values(NearAimCase{"AtTheLimit", 1e-5f, true},
                                           NearAimCase{"UnderTheLimit", 0.5e-5f, false}),
                         [](const auto& testInfo) { return std::string(testInfo.param.name); });

TEST_F(LetterTest, PauseHoldsFiringAndBouncingAndBothResume) {
  ActivationLog<BulletController> shots(pool->listBulletController);
  LetterController& letter = PlaceArmedLetter(LetterType::C, {0.f, 0.f, 0.f});
  shots.Sample();
  shots.frames.clear();
  Run(shots, 3);  // part way up the first bounce
  const engine::Vec3 heldScale = letter.transform().localScale();
  ASSERT_GT(heldScale.y, 1.f);

  session->SetPause(true);
  Run(shots, FramesFor(5.0));
  EXPECT_TRUE(shots.frames.empty()) << "fired while paused";
  EXPECT_EQ(letter.transform().localScale(), heldScale) << "bounced while paused";

  // The 2 s wait ran out during the pause: the shot comes as soon as play resumes, and
  // the bounce goes on from where it stood.
  session->SetPause(false);
  Run(shots, 2);
  EXPECT_EQ(shots.frames.size(), 1u);
  EXPECT_NE(letter.transform().localScale(), heldScale);
  Run(shots, FramesFor(2.0));
  EXPECT_EQ(shots.frames.size(), 2u);
}

TEST_F(LetterTest, OutlineLightsForAnEqualLetterWithinReachOnly) {
  LetterController& held = PlaceArmedLetter(LetterType::C, {0.f, 0.f, 0.f});
  LetterController& near = PlaceArmedLetter(LetterType::C, {1.25f, 0.f, 0.f});
  LetterController& other = PlaceArmedLetter(LetterType::D, {0.f, 0.f, 1.f});
  held.SetSelected(true);
  EXPECT_FLOAT_EQ(Outline(held), 1.1f);

  near.HandleOutline(held);
  other.HandleOutline(held);
  EXPECT_FLOAT_EQ(Outline(near), 1.1f);
  EXPECT_FLOAT_EQ(Outline(other), 0.f) << "a letter of another type is never lit";
  // Each letter lights its own copy: the template's material is untouched.
  EXPECT_FLOAT_EQ(letterMaterial->GetFloat(kOutline), 0.f);

  held.transform().SetPosition({-0.05f, 0.f, 0.f});  // 1.3 away
  near.HandleOutline(held);
  EXPECT_FLOAT_EQ(Outline(near), 0.f);
}

struct DropCase {
  const char* name;
  bool home;  // SnapToOriginal (0.5 s) or MoveToOtherPosition (0.1 s)
  double moveSeconds;
};
void PrintTo(const DropCase& c, std::ostream* os) { *os << c.name; }

class LetterDropTest : public LetterTest, public ::testing::WithParamInterface<DropCase> {};

TEST_P(LetterDropTest, FiresAgainOnlyAfterTheDropMovementEnds) {
  const DropCase& c = GetParam();
  ActivationLog<BulletController> shots(pool->listBulletController);
  const engine::Vec3 home{0.f, 0.f, 0.f};
  LetterController& letter = PlaceArmedLetter(LetterType::C, home);

  letter.SetSelected(true);
  EXPECT_TRUE(letter.isStopFiring);
  EXPECT_FALSE(letter.meshCollider->enabled());
  EXPECT_FLOAT_EQ(letter.transform().localScale().x, 1.2f);
  letter.transform().SetPosition({3.f, 0.f, 1.f});  // dragged
  shots.Sample();
  shots.frames.clear();
  Run(shots, FramesFor(3.0));  // the wait runs out while held
  EXPECT_TRUE(shots.frames.empty());

  letter.SetSelected(false);
  EXPECT_TRUE(letter.meshCollider->enabled());
  EXPECT_FLOAT_EQ(letter.transform().localScale().x, 1.f);
  EXPECT_TRUE(letter.isStopFiring) << "letting go alone does not re-arm";
  const engine::Vec3 tile{2.f, 0.f, 0.f};
  if (c.home) {
    letter.SnapToOriginal();
  } else {
    letter.MoveToOtherPosition(tile);
  }
  const engine::Vec3 end = c.home ? home : tile;
  const int moveFrames = FramesFor(c.moveSeconds);
  Run(shots, moveFrames);
  EXPECT_TRUE(shots.frames.empty()) << "fired during the move";
  EXPECT_NEAR(glm::distance(letter.transform().position(), end), 0.f, kEps);
  Run(shots, 2);  // the move ends, then the held shot goes
  EXPECT_EQ(shots.frames.size(), 1u);
  EXPECT_FALSE(letter.isStopFiring);
  EXPECT_EQ(letter.originalPos, end);
}

INSTANTIATE_TEST_SUITE_P(Drops, LetterDropTest,
                         ::testing::Values(DropCase{"OntoATile", false, 0.1},
                                           DropCase{"BackHome", true, 0.5}),
                         [](const auto& testInfo) { return std::string(testInfo.param.name); });

struct BoostCase {
  const char* name;
  BoosterType type;
  float amount;
  float damage, distance, speed;
  int shotsPerMinute;
};
void PrintTo(const BoostCase& c, std::ostream* os) { *os << c.name; }

class LetterBoostTest : public LetterTest, public ::testing::WithParamInterface<BoostCase> {};

TEST_P(LetterBoostTest, RaisesOneValueAndRoundsShotAmountsHalfToEven) {
  const BoostCase& c = GetParam();
  LetterController& letter = PlaceArmedLetter(LetterType::C, {0.f, 0.f, 0.f});
  // The same result whatever rounding mode the FPU is left in.
  for (int mode : {FE_TONEAREST, FE_UPWARD, FE_DOWNWARD}) {
    SCOPED_TRACE(mode);
    letter.currentDamage = 10.f;
    letter.currentDistance = 30.f;
    letter.currentBulletSpeed = 50.f;
    letter.currentBulletAmount = 30;
    std::fesetround(mode);
    letter.HandleCollectBooster(c.type, c.amount);
    std::fesetround(FE_TONEAREST);
    EXPECT_FLOAT_EQ(letter.currentDamage, c.damage);
    EXPECT_FLOAT_EQ(letter.currentDistance, c.distance);
    EXPECT_FLOAT_EQ(letter.currentBulletSpeed, c.speed);
    EXPECT_EQ(letter.currentBulletAmount, c.shotsPerMinute);
  }
  // Every collect shows the pop-up of its type over the letter.
  ASSERT_EQ(ActiveCount(effects->listBoosterEffectController), 3);
  for (const auto& popUp : effects->listBoosterEffectController)
    EXPECT_EQ(popUp->BoosterType(), c.type);

  // A new set-up drops what the boosters gave.
  letter.OnSetup();
  EXPECT_FLOAT_EQ(letter.currentDamage, 10.f);
  EXPECT_FLOAT_EQ(letter.currentDistance, 30.f);
  EXPECT_FLOAT_EQ(letter.currentBulletSpeed, 50.f);
  EXPECT_EQ(letter.currentBulletAmount, 30);
}

INSTANTIATE_TEST_SUITE_P(
    Boosters, LetterBoostTest,
    ::testing::Values(
        BoostCase{"AmountTwoAndAHalf", BoosterType::BULLET_AMOUNT_BOOSTER, 2.5f, 10, 30, 50, 32},
        BoostCase{"AmountThreeAndAHalf", BoosterType::BULLET_AMOUNT_BOOSTER, 3.5f, 10, 30, 50, 34},
        BoostCase{"AmountTwoPointSix", BoosterType::BULLET_AMOUNT_BOOSTER, 2.6f, 10, 30, 50, 33},
        BoostCase{"AmountTwoPointFour", BoosterType::BULLET_AMOUNT_BOOSTER, 2.4f, 10, 30, 50, 32},
        BoostCase{"Damage", BoosterType::LETTER_DAMAGE_BOOSTER, 2.5f, 12.5f, 30, 50, 30},
        BoostCase{"Distance", BoosterType::BULLET_DISTANCE_BOOSTER, 4.f, 10, 34, 50, 30},
        BoostCase{"Speed", BoosterType::BULLET_SPEED_BOOSTER, 1.5f, 10, 30, 51.5f, 30}),
    [](const auto& testInfo) { return std::string(testInfo.param.name); });

TEST_F(LetterTest, ExplodesWithSoundAndEffectFromItsOwnMesh) {
  const engine::Vec3 pos{-1.f, 0.f, 0.5f};
  LetterController& letter = PlaceArmedLetter(LetterType::A, pos);
  letter.OnExplode();
  EXPECT_FALSE(letter.gameObject().activeSelf());
  EXPECT_EQ(Played("letter_explode"), 1);
  const auto explosions = ActivePositions(effects->listLetterExplodeEffect);
  ASSERT_EQ(explosions.size(), 1u);
  EXPECT_NEAR(glm::distance(explosions[0], pos), 0.f, kEps);
  // It bursts from this letter's own mesh.
  EXPECT_EQ(effects->listLetterExplodeEffect[0]->shape.mesh,
            letter.gameObject().GetComponent<engine::MeshFilter>()->mesh);

  // Deactivation ends its routines: no more shots.
  ActivationLog<BulletController> shots(pool->listBulletController);
  Run(shots, FramesFor(4.0));
  EXPECT_TRUE(shots.frames.empty());
}

TEST_F(LetterTest, StopsFiringForGoodOnceTheLevelIsCompleted) {
  ActivationLog<BulletController> shots(pool->listBulletController);
  PlaceArmedLetter(LetterType::C, {0.f, 0.f, 0.f});
  shots.Sample();
  session->CompletedLevel();
  Run(shots, FramesFor(3.0));
  EXPECT_EQ(shots.frames.size(), 1u);  // the shot at arming only
  session->PlayingGame();
  Run(shots, FramesFor(5.0));
  EXPECT_EQ(shots.frames.size(), 1u) << "the firing routine ended with the level";
}

TEST_F(LetterTest, MissingFiringValuesAreReportedAndTheLetterHoldsItsFire) {
  std::vector<std::string> errors;
  platform::SetLogSink([&](platform::LogLevel level, const std::string& message) {
    if (level == platform::LogLevel::Error) errors.push_back(message);
  });
  assets.files.erase("Letter_Configs/D");
  ActivationLog<BulletController> shots(pool->listBulletController);
  LetterController& letter = PlaceLetter(LetterType::D, {0.f, 0.f, 0.f});
  Run(shots, FramesFor(4.0));
  platform::SetLogSink({});
  ASSERT_EQ(errors.size(), 1u);
  EXPECT_NE(errors[0].find("Letter_Configs/D"), std::string::npos) << errors[0];
  EXPECT_TRUE(shots.frames.empty());
  // It still came up and can be handled.
  EXPECT_TRUE(letter.gameObject().activeSelf());
  EXPECT_TRUE(letter.meshCollider->enabled());
}

class BossStageLetterTest : public pieces_test::BossStagePiecesFixture {};

TEST_F(BossStageLetterTest, AimsAtTheNearestBossWhateverItsSideAndIgnoresTargets) {
  ASSERT_TRUE(session->IsBossState());
  ActivationLog<BulletController> shots(pool->listBulletController);
  PlaceTarget({0.f, 0.f, 20.f}, 1000.f);
  const engine::Vec3 bossPos = PlaceCube({-6.f, 0.f, 30.f}, 1000.f).transform().position();
  LetterController& letter = PlaceLetter(LetterType::A, {0.f, 0.f, 0.f});
  for (int i = 0; i < FramesFor(0.5); ++i) {
    Frames(1);
    shots.Sample();
  }
  ASSERT_EQ(shots.frames.size(), 1u);
  EXPECT_NEAR(glm::distance(letter.transform().forward(), glm::normalize(bossPos)), 0.f, kEps);
}

}  // namespace
