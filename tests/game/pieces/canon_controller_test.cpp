// Cannons: the pop-in, the stock of shots with its rhythm and label, the leave after the
// last shot, the reach and lane rules, pause, pick-up and moves, and the letter overlap.
#include "game/pieces/canon_controller.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "engine/game_object.h"
#include "engine/physics/collider.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/particle_system.h"
#include "engine/render/text_label.h"
#include "game/pieces/canon_bullet_controller.h"
#include "game/support/pieces_fixture.h"
#include "platform/log.h"

namespace {

using Brisvane::CanonBulletController;
using Brisvane::CanonController;
using pieces_test::ActivationLog;
using pieces_test::FramesFor;
using pieces_test::kOutline;

using pieces_test::kEps;
constexpr float kToughHealth = 1e7f;  // outlives every shot of a test
// Counted from the frame of set-up, this is also the frame of the first shot, so a run of this
// length stops on the shot itself.
constexpr int kPopInFrames = FramesFor(0.5);

class CanonTest : public pieces_test::PiecesFixture {
 protected:
  // Samples after every single frame because the tests compare exact frame numbers; one sample
  // after a long run could not tell when each shot came.
  void Run(ActivationLog<CanonBulletController>& shots, int n) {
    for (int i = 0; i < n; ++i) {
      Frames(1);
      shots.Sample();
    }
  }
  static const std::string& Text(const CanonController& canon) { return canon.bulletText->text; }
  // The direction need not have unit length. Tests pass a target's position as it stands, which
  // works because their cannon is at the origin; for a cannon elsewhere, subtract its position
  // first.
  static bool Facing(const CanonController& canon, engine::Vec3 direction) {
    return glm::distance(canon.transform().forward(), glm::normalize(direction)) < 1e-3f;
  }
};

TEST_F(CanonTest, FiresItsThreeShotsThreeSecondsApartThenShrinksAwayAndLeaves) {
  ActivationLog<CanonBulletController> shots(pool->listCanonBulletController);
  PlaceTarget({0.f, 0.f, 30.f}, kToughHealth);
  const engine::Vec3 pos{2.f, 0.f, 0.f};
  CanonController& canon = PlaceCanon(pos);
  // Every expected shot frame below is counted from here, so it has to be read before more frames
  // run.
  const long long setUpFrame = engine::Time::FrameCount();
  EXPECT_EQ(Text(canon), "3/3");
  EXPECT_EQ(canon.originalPos, pos);
  EXPECT_EQ(ActivePositions(effects->listMergeLetterEffect).size(), 1u);

  // Half way through the pop-in: three quarters grown.
  Run(shots, FramesFor(0.25) - 1);
  // The growth eases out: half the time gives 0.5 * (2 - 0.5) = 0.75. The run above is one frame
  // short of 0.25 s because set-up already took the first step.
  EXPECT_NEAR(canon.transform().localScale().x, 0.75f, kEps);

  std::vector<std::string> texts;
  // The limit ends the loop if shots stop coming, and the assert after it then fails. The third
  // shot is due 418 frames after set-up, well inside 1000.
  while (shots.frames.size() < 3 && engine::Time::FrameCount() < setUpFrame + 1000) {
    const size_t before = shots.frames.size();
    Run(shots, 1);
    // The label is read in the frame the shot is seen, so a count that dropped a frame late would
    // fail.
    if (shots.frames.size() != before) texts.push_back(Text(canon));
  }
  ASSERT_EQ(shots.frames.size(), 3u);
  // With 32 frames to 0.5 s, the wait is 192 frames and the gap 193, which puts the shots at 32,
  // 225 and 418 frames after set-up.
  const long long gap = FramesFor(3.0) + 1;  // the 3 s wait, then the frame that aims again
  EXPECT_EQ(shots.frames,
            (std::vector<long long>{setUpFrame + kPopInFrames, setUpFrame + kPopInFrames + gap,
                                    setUpFrame + kPopInFrames + 2 * gap}));
  EXPECT_EQ(texts, (std::vector<std::string>{"2/3", "1/3", "0/3"}));
  EXPECT_EQ(Played("canon_fire"), 3);
  EXPECT_EQ(canon.currentBulletAmount, 0);
  EXPECT_EQ(canon.totalBulletAmount, 3);

  // Last shot: merge effect, 0.25 s wait at full size, then a 0.5 s shrink.
  EXPECT_EQ(ActivePositions(effects->listMergeLetterEffect).size(), 1u);
  Run(shots, FramesFor(0.25) - 1);
  EXPECT_FLOAT_EQ(canon.transform().localScale().x, 1.f);
  Run(shots, FramesFor(0.25));  // half way through the shrink
  EXPECT_NEAR(canon.transform().localScale().x, 0.25f, kEps);
  // This is 15 + 16 + 16 = 47 frames after the last shot. The shrink takes its last step here and
  // the cannon is still active; it goes inactive in frame 48, the sum of the 16-frame wait and the
  // 32-frame shrink.
  Run(shots, FramesFor(0.25));
  EXPECT_TRUE(canon.gameObject().activeSelf());
  Run(shots, 1);
  EXPECT_FALSE(canon.gameObject().activeSelf());
  EXPECT_FLOAT_EQ(canon.transform().localScale().x, 1.f) << "back to full size for reuse";
  EXPECT_EQ(shots.frames.size(), 3u);
}

TEST_F(CanonTest, EachShotLeavesTheMuzzleAlongItsFacingWithFlashAndRecoil) {
  ActivationLog<CanonBulletController> shots(pool->listCanonBulletController);
  const engine::Vec3 targetPos{1.f, 0.f, 40.f};
  PlaceTarget(targetPos, kToughHealth);
  CanonController& canon = PlaceCanon({0.f, 0.f, 0.f});
  engine::Transform& turret = canon.turrentTrans->transform();
  // Taken before the first shot, because the recoil moves the turret's local position. Both the
  // muzzle's place at the shot and the turret's return are measured against it.
  const engine::Vec3 turretRest = turret.localPosition();
  Run(shots, kPopInFrames);
  ASSERT_EQ(shots.frames.size(), 1u);

  EXPECT_TRUE(Facing(canon, targetPos));
  CanonBulletController* bullet = shots.lastActivated;
  const engine::Transform& muzzle = canon.muzzleEffect->transform();
  EXPECT_NEAR(glm::distance(bullet->transform().forward(), muzzle.forward()), 0.f, kEps);
  // One step of flight (60 u/s) from where the muzzle stood before the recoil's first step
  // pulled the turret back.
  const engine::Vec3 muzzleAtShot =
      canon.transform().TransformPoint(turretRest + muzzle.localPosition());
  // At 32 frames to 0.5 s, one step of flight is 60 / 64 = 0.9375 units.
  EXPECT_NEAR(glm::distance(bullet->transform().position(),
                            muzzleAtShot + muzzle.forward() * (60.f * pieces_test::kDt)),
              0.f, kEps);
  EXPECT_TRUE(canon.muzzleEffect->isPlaying());

  // The turret kicks back 0.1 along its facing over 0.1 s and returns over the next 0.1 s.
  Run(shots, FramesFor(0.1));
  // The bound is a little under 0.1 because 0.1 s is 6.4 frames, so the peak can fall between two
  // frames. The two extra frames in the next run leave room for the same rounding.
  EXPECT_GT(glm::distance(turret.localPosition(), turretRest), 0.09f);
  Run(shots, FramesFor(0.1) + 2);
  EXPECT_NEAR(glm::distance(turret.localPosition(), turretRest), 0.f, kEps);
}

TEST_F(CanonTest, TurnsTowardAnEnemyOutOfReachAndFiresOnceItIsWithin65) {
  ActivationLog<CanonBulletController> shots(pool->listCanonBulletController);
  Brisvane::TargetController& target = PlaceTarget({1.5f, 0.f, 70.f}, kToughHealth);
  CanonController& canon = PlaceCanon({0.f, 0.f, 0.f});
  // The target is about 70.02 away, beyond the reach of 65, and 1.5 to the side, within the lane.
  // Aim and fire are thus separate: the cannon turns but keeps its stock.
  Run(shots, kPopInFrames + FramesFor(4.0));
  EXPECT_TRUE(shots.frames.empty());
  EXPECT_TRUE(Facing(canon, {1.5f, 0.f, 70.f}));

  target.transform().SetPosition({1.5f, 0.f, 64.f});
  // The distance is now about 64.02. No shot has been fired, so no 3 s wait is running and one
  // frame is enough.
  Run(shots, 1);
  EXPECT_EQ(shots.frames.size(), 1u) << "fires in the first frame within reach";
  EXPECT_TRUE(Facing(canon, {1.5f, 0.f, 64.f}));
}

TEST_F(CanonTest, AnEnemyOutsideItsLaneIsNotAimedAtOutsideBossStages) {
  ActivationLog<CanonBulletController> shots(pool->listCanonBulletController);
  // About 20.2 away, so well within reach: the 2.5 units to the side are what rule it out.
  PlaceTarget({2.5f, 0.f, 20.f}, kToughHealth);
  // Turned away at set-up: with nothing to aim at it comes round to +z.
  CanonController& canon = PlaceCanon({0.f, 0.f, 0.f}, engine::QuatFromEuler({0.f, 40.f, 0.f}));
  Run(shots, kPopInFrames + FramesFor(5.0));
  EXPECT_TRUE(shots.frames.empty());
  EXPECT_TRUE(Facing(canon, engine::vec3::Forward()));
  EXPECT_EQ(Text(canon), "3/3");
}

TEST_F(CanonTest, PauseHoldsAimAndFireWhileTheRunningWaitRunsOut) {
  ActivationLog<CanonBulletController> shots(pool->listCanonBulletController);
  Brisvane::TargetController& target = PlaceTarget({0.f, 0.f, 30.f}, kToughHealth);
  CanonController& canon = PlaceCanon({0.f, 0.f, 0.f});
  Run(shots, kPopInFrames);
  ASSERT_EQ(shots.frames.size(), 1u);

  session->SetPause(true);
  // Moved during the pause so that a cannon still aiming would visibly turn away from +z.
  target.transform().SetPosition({1.5f, 0.f, 20.f});
  Run(shots, FramesFor(5.0));
  EXPECT_EQ(shots.frames.size(), 1u) << "fired while paused";
  EXPECT_TRUE(Facing(canon, engine::vec3::Forward())) << "turned while paused";

  session->SetPause(false);
  // A single frame has to do both: turn to the target's new place and fire.
  Run(shots, 1);
  EXPECT_EQ(shots.frames.size(), 2u) << "the 3 s wait ran out during the pause";
  EXPECT_TRUE(Facing(canon, {1.5f, 0.f, 20.f}));
}

// The seconds must match the slide that the flag selects, since the test expects silence for that
// long and a shot within the two frames after it.
struct CanonMoveCase {
  const char* name;
  bool home;  // SnapToOriginal (0.5 s) or MoveToOtherPosition (0.1 s)
  double moveSeconds;
};
// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of the
// struct.
void PrintTo(const CanonMoveCase& c, std::ostream* os) { *os << c.name; }

class CanonMoveTest : public CanonTest, public ::testing::WithParamInterface<CanonMoveCase> {};

TEST_P(CanonMoveTest, PickingUpStopsFireUntilTheSlideEnds) {
  const CanonMoveCase& c = GetParam();
  ActivationLog<CanonBulletController> shots(pool->listCanonBulletController);
  PlaceTarget({0.f, 0.f, 30.f}, kToughHealth);
  const engine::Vec3 home{0.f, 0.f, 0.f};
  CanonController& canon = PlaceCanon(home);
  Run(shots, kPopInFrames);
  // Drops the shot fired at the end of the pop-in, so the counts below cover the time from pick-up
  // on.
  shots.frames.clear();

  canon.SetSelected(true);
  EXPECT_TRUE(canon.isStopFiring);
  EXPECT_FALSE(canon.meshCollider->enabled());
  EXPECT_FLOAT_EQ(canon.transform().localScale().x, 1.2f);
  EXPECT_FLOAT_EQ(canon.baseMeshRenderer->material().GetFloat(kOutline), 1.1f);
  EXPECT_FLOAT_EQ(canon.turretMeshRenderer->material().GetFloat(kOutline), 1.1f);
  // Own copies: another cannon of the template is not lit.
  CanonController& other = PlaceCanon({-3.f, 0.f, 0.f});
  EXPECT_FLOAT_EQ(other.baseMeshRenderer->material().GetFloat(kOutline), 0.f);
  EXPECT_FLOAT_EQ(other.turretMeshRenderer->material().GetFloat(kOutline), 0.f);
  // Taken off the board before any frame runs, so that the shots logged below come from the cannon
  // under test.
  other.gameObject().SetActive(false);

  canon.transform().SetPosition({1.f, 0.f, 2.f});  // dragged
  Run(shots, FramesFor(4.0));                      // the wait runs out while held
  EXPECT_TRUE(shots.frames.empty());

  canon.SetSelected(false);
  EXPECT_TRUE(canon.meshCollider->enabled());
  EXPECT_FLOAT_EQ(canon.transform().localScale().x, 1.f);
  EXPECT_FLOAT_EQ(canon.baseMeshRenderer->material().GetFloat(kOutline), 0.f);
  EXPECT_FLOAT_EQ(canon.turretMeshRenderer->material().GetFloat(kOutline), 0.f);
  // Letting go restores collider, size and outline but not firing; that waits for the end of the
  // slide.
  EXPECT_TRUE(canon.isStopFiring);
  // The tile must keep the target in the lane for the final shot: here it is 2 units to the side,
  // while 2.5 would be too far.
  const engine::Vec3 tile{-2.f, 0.f, 0.f};
  if (c.home) {
    canon.SnapToOriginal();
  } else {
    canon.MoveToOtherPosition(tile);
  }
  const engine::Vec3 end = c.home ? home : tile;
  Run(shots, FramesFor(c.moveSeconds));
  EXPECT_TRUE(shots.frames.empty()) << "fired during the slide";
  EXPECT_NEAR(glm::distance(canon.transform().position(), end), 0.f, kEps);
  Run(shots, 2);
  EXPECT_EQ(shots.frames.size(), 1u);
  // Ending on a tile makes that tile the new home, so a later snap back would go there and not to
  // the starting place.
  EXPECT_EQ(canon.originalPos, end);
}

// The names become part of the test names, so they must be unique and hold no spaces or dashes.
INSTANTIATE_TEST_SUITE_P(Slides, CanonMoveTest,
                         ::testing::Values(CanonMoveCase{"OntoATile", false, 0.1},
                                           CanonMoveCase{"BackHome", true, 0.5}),
                         [](const auto& testInfo) { return std::string(testInfo.param.name); });

TEST_F(CanonTest, OverlapsALetterOnlyWithinItsFootprint) {
  CanonController& canon = PlaceCanon({0.f, 0.f, 0.f});
  Frames(kPopInFrames);
  Brisvane::LetterController& letter = PlaceArmedLetter(Brisvane::LetterType::A, {0.6f, 0.f, 0.f});
  EXPECT_TRUE(canon.IsOverlapLetter());
  // No frame runs between a move and its check, so the overlap has to follow the letter's current
  // position.
  letter.transform().SetPosition({2.f, 0.f, 0.f});
  EXPECT_FALSE(canon.IsOverlapLetter());
  letter.transform().SetPosition({0.f, 0.f, 0.5f});
  EXPECT_TRUE(canon.IsOverlapLetter());
  // The letter still stands where it overlapped a moment ago; being inactive is what rules it out.
  letter.gameObject().SetActive(false);
  EXPECT_FALSE(canon.IsOverlapLetter());
}

TEST_F(CanonTest, StopsFiringForGoodOnceTheLevelIsCompleted) {
  ActivationLog<CanonBulletController> shots(pool->listCanonBulletController);
  PlaceTarget({0.f, 0.f, 30.f}, kToughHealth);
  CanonController& canon = PlaceCanon({0.f, 0.f, 0.f});
  Run(shots, kPopInFrames);
  session->CompletedLevel();
  Run(shots, FramesFor(4.0));
  // Two shots are left and the 3 s wait has run out, yet returning to play brings no shot.
  // Completion ends the firing, where a pause merely holds it.
  session->PlayingGame();
  Run(shots, FramesFor(4.0));
  EXPECT_EQ(shots.frames.size(), 1u);
  EXPECT_TRUE(canon.gameObject().activeSelf()) << "it stays on the board";
}

TEST_F(CanonTest, AMissingParameterAssetLeavesNoCannonBehind) {
  // Must come before the cannon is placed, since set-up is when the missing file has to be
  // noticed.
  assets.files.erase("Canon_Configs/CANON_0");
  std::vector<std::string> errors;
  platform::SetLogSink([&](platform::LogLevel level, const std::string& message) {
    if (level == platform::LogLevel::Error) errors.push_back(message);
  });
  CanonController& canon = PlaceCanon({0.f, 0.f, 0.f});
  Frames(FramesFor(1.0));
  // The sink writes to a local vector, so it is removed before the checks, where a failed assert
  // would return early and leave it installed.
  platform::SetLogSink({});
  EXPECT_FALSE(canon.gameObject().activeSelf());
  ASSERT_EQ(errors.size(), 1u);
  EXPECT_NE(errors[0].find("Canon_Configs/CANON_0"), std::string::npos) << errors[0];
}

// Does not derive from CanonTest, so the frame loop and the facing check are written out in the
// test.
class BossStageCanonTest : public pieces_test::BossStagePiecesFixture {};

TEST_F(BossStageCanonTest, AimsAtTheNearestBossWithNoLaneRuleAndIgnoresTargets) {
  ASSERT_TRUE(session->IsBossState());
  ActivationLog<CanonBulletController> shots(pool->listCanonBulletController);
  // Straight ahead and nearer than the boss, which is about 40.8 away and 8 to the side, so facing
  // the boss proves both that targets are ignored and that the lane does not count.
  PlaceTarget({0.f, 0.f, 20.f}, kToughHealth);
  const engine::Vec3 bossPos = PlaceCube({8.f, 0.f, 40.f}, kToughHealth).transform().position();
  CanonController& canon = PlaceCanon({0.f, 0.f, 0.f});
  for (int i = 0; i < kPopInFrames; ++i) {
    Frames(1);
    shots.Sample();
  }
  EXPECT_EQ(shots.frames.size(), 1u);
  EXPECT_TRUE(glm::distance(canon.transform().forward(), glm::normalize(bossPos)) < 1e-3f);
}

}  // namespace
