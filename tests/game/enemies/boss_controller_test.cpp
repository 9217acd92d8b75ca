/*
 * Runs the cube and tank bosses frame by frame through set-up, movement, damage and explosion.
 * SpawnBoss hands back a boss already set up at the release point, and Frames then advances its
 * movement, which goes on only while the session is in play and not paused. The fixture's session,
 * pool and sound records show what a boss's end does beyond the boss itself. The last tests set a
 * boss up twice without ending it, to show that nothing from its first run carries over.
 */
#include "game/enemies/boss_controller.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "game/enemies/cube_controller.h"
#include "game/enemies/tank_controller.h"
#include "game/support/enemies_fixture.h"

namespace enemies_test {
namespace {

using Brisvane::BossController;
using Brisvane::BossType;
using Brisvane::CubeController;
using Brisvane::IngameState;
using Brisvane::TankController;

class BossControllerTest : public EnemiesFixture {};

// How far an x angle in degrees lies from the nearest whole degree.
float OffWholeDegree(float degrees) { return std::abs(degrees - std::round(degrees)); }

struct NameCase {
  BossType type;
  const char* shown;
};

class BossNameTest : public EnemiesFixture, public ::testing::WithParamInterface<NameCase> {};

// Health is shown in thousands, so 2500 reads "2.5K", while CurrentHealth keeps the full number.
TEST_P(BossNameTest, SetUpShowsTheNameHealthAndFacesTheBoard) {
  BossController* boss = SpawnBoss(GetParam().type, 2500.f, 2);
  ASSERT_NE(boss, nullptr);
  EXPECT_EQ(Text(boss->BossNameText()), GetParam().shown);
  EXPECT_EQ(Text(boss->HealthText()), "2.5K");
  EXPECT_FLOAT_EQ(boss->CurrentHealth(), 2500.f);
  EXPECT_EQ(boss->CurrentSpeed(), 2);
}

INSTANTIATE_TEST_SUITE_P(Kinds, BossNameTest,
                         ::testing::Values(NameCase{kSnake, "GREEN SNAKE"},
                                           NameCase{kCube, "RED CUBE"},
                                           NameCase{kTank, "BLUE TANK"}));

// --- Cube ---

TEST_F(BossControllerTest, CubeStandsOnTheGroundWithItsLabelsHoveringUpright) {
  auto* cube = SpawnBoss<CubeController>(kCube, 900.f, 0);
  const engine::Vec3 pos = cube->transform().position();
  // One roll carries the cube 3 units, the length of its side, so its centre rests at half of
  // that, 1.5.
  EXPECT_FLOAT_EQ(pos.y, 1.5f);
  EXPECT_FLOAT_EQ(pos.z, kReleasePoint.z);
  EXPECT_LE(std::abs(pos.x), 4.f);
  EXPECT_EQ(cube->canvasLocalPos, kCubeCanvasLocalPos);

  engine::Transform& labels = cube->canvasTrans->transform();
  // The holder's first place is measured from the release point and not from pos: it was detached
  // before the cube took its own x and height. The next update brings it over the cube.
  EXPECT_EQ(labels.parent(), nullptr);
  // Detached, the holder keeps its place in the world until the cube's next update.
  EXPECT_NEAR(glm::length(labels.position() - (kReleasePoint + kCubeCanvasLocalPos)), 0.f, 1e-4f);
  Frame();
  EXPECT_NEAR(glm::length(labels.position() - engine::Vec3(pos.x, 4.f, pos.z)), 0.f, 1e-4f);
  EXPECT_NEAR(glm::dot(labels.forward(), engine::vec3::Forward()), 1.f, 1e-5f);
  EXPECT_NEAR(glm::dot(cube->transform().forward(), engine::vec3::Back()), 1.f, 1e-5f);
}

// The steps one quarter turn takes at a speed. The values follow 270 / speed in whole steps: speed
// 10 gives 27, and speed 7 gives 38.6, which becomes 39.
struct RollCase {
  int speed;
  int steps;
};

class CubeRollTest : public EnemiesFixture, public ::testing::WithParamInterface<RollCase> {};

TEST_P(CubeRollTest, RollsInFrameStepsAndCarriesTheCubeThreeUnitsPerRoll) {
  const RollCase c = GetParam();
  auto* cube = SpawnBoss<CubeController>(kCube, 900.f, c.speed);
  const engine::Vec3 start = cube->transform().position();
  // The set-up turns the cube to face the board, so the angle is measured from that pose. At speed
  // 10 one step is 90 / 27, about 3.33 degrees.
  const engine::Quat upright = engine::QuatLookRotation(engine::vec3::Back());
  // The first step runs inside the set-up.
  EXPECT_NEAR(glm::degrees(glm::angle(cube->transform().rotation() * glm::inverse(upright))),
              90.f / float(c.steps), 1e-3f);

  // Three rolls in a row show that errors do not add up. The set-up has already taken a step of
  // the first roll, so with 27 steps that roll needs 26 more frames and each later one 27.
  for (int roll = 1; roll <= 3; ++roll) {
    SCOPED_TRACE("roll " + std::to_string(roll));
    // One frame short of the roll's last step: not yet over.
    Frames(roll == 1 ? c.steps - 2 : c.steps - 1);
    // This margin is twice the tolerance of the end check below, so a roll that finished a frame
    // early could not pass both.
    EXPECT_GT(cube->transform().position().z, kReleasePoint.z - 3.f * float(roll) + 2e-3f);
    Frame();
    const engine::Vec3 at = cube->transform().position();
    EXPECT_NEAR(at.z, kReleasePoint.z - 3.f * float(roll), 1e-3f);
    EXPECT_NEAR(at.y, 1.5f, 1e-3f);
    EXPECT_FLOAT_EQ(at.x, start.x);
    EXPECT_LT(OffWholeDegree(cube->transform().eulerAngles().x), 1e-3f);
  }
}

INSTANTIATE_TEST_SUITE_P(Speeds, CubeRollTest,
                         ::testing::Values(RollCase{1, 270}, RollCase{3, 90}, RollCase{7, 39},
                                           RollCase{10, 27}));

// The set-up's step, 10 frames and 16 frames make the 27 steps of one roll at speed 10. After that
// quarter turn the cube's up side points the way it travels.
TEST_F(BossControllerTest, RollEndsOnAWholeDegreeEvenWhenTheAngleWasOff) {
  auto* cube = SpawnBoss<CubeController>(kCube, 900.f, 10);
  Frames(10);
  // Knock the roll 0.4 degrees off: its last step brings it back to a whole degree.
  engine::Vec3 angles = cube->transform().eulerAngles();
  angles.x += 0.4f;
  cube->transform().SetEulerAngles(angles);
  Frames(16);
  EXPECT_LT(OffWholeDegree(cube->transform().eulerAngles().x), 1e-3f);
  EXPECT_NEAR(glm::dot(cube->transform().up(), engine::vec3::Back()), 1.f, 1e-4f);
}

TEST_F(BossControllerTest, CubeHoldsItsRollWhilePausedOrOutOfPlay) {
  auto* cube = SpawnBoss<CubeController>(kCube, 900.f, 10);
  Frames(5);
  const engine::Vec3 pos = cube->transform().position();
  const engine::Quat rot = cube->transform().rotation();
  // The two holds are tested apart: first a pause during play, then a state other than playing
  // with the pause lifted. No frame runs between them, so the cube gets no chance to step.
  SetPause(true);
  Frames(10);
  SetPause(false);
  SetState(IngameState::Ingame_Revive);
  Frames(10);
  EXPECT_EQ(cube->transform().position(), pos);
  EXPECT_EQ(cube->transform().rotation(), rot);
  SetState(IngameState::Ingame_Playing);
  Frames(21);  // six of the roll's 27 steps were done before the hold
  EXPECT_NEAR(cube->transform().position().z, kReleasePoint.z - 3.f, 1e-3f);
}

TEST_F(BossControllerTest, BombHitOnACubeLeavesTheRestOfItsHealthAndFlashes) {
  auto* cube = SpawnBoss<CubeController>(kCube, 1500.f, 3);
  cube->OnTakeDamage(1000.f);
  EXPECT_FLOAT_EQ(cube->CurrentHealth(), 500.f);
  EXPECT_EQ(Text(cube->HealthText()), "0.5K");
  EXPECT_EQ(Played(Sound().ObjectTakeDamage()), 1);
  engine::Material& material = cube->MeshRenderer()->material();
  EXPECT_EQ(material.color(), engine::Color::White());
  // The flash is over within three frames. OriginalColor has to stay the cube's own colour
  // throughout, since the material itself turns white.
  Frames(3);
  EXPECT_EQ(material.color(), kCubeColor);
  EXPECT_EQ(cube->OriginalColor(), kCubeColor);
}

TEST_F(BossControllerTest, CubeExplodesAtZeroAndPutsItsLabelsBack) {
  // Two bosses are counted so that one explosion leaves 1, and a second count for the same cube
  // would show as 0.
  session->bossesLeft = 2;
  auto* cube = SpawnBoss<CubeController>(kCube, 800.f, 3);
  Frames(20);
  const engine::Vec3 pos = cube->transform().position();
  cube->OnTakeDamage(300.f);  // flashing white when the lethal hit comes
  cube->OnTakeDamage(600.f);

  // 800 - 300 leaves 500, and the hit of 600 stops at 0 instead of going to -100. The lethal hit
  // plays the explosion sound alone, so the damage sound is heard once for two hits.
  EXPECT_FLOAT_EQ(cube->CurrentHealth(), 0.f);
  EXPECT_FALSE(cube->gameObject().activeSelf());
  EXPECT_EQ(session->bossesLeft, 1);
  EXPECT_EQ(Played(Sound().ObjectTakeDamage()), 1);
  EXPECT_EQ(Played(Sound().ObjectExploded()), 1);
  // The cube ended in mid-flash, yet must go back to the pool in its own colour, or its next use
  // would start out white.
  EXPECT_EQ(cube->MeshRenderer()->material().color(), kCubeColor);
  engine::Transform& labels = cube->canvasTrans->transform();
  // The holder was detached during play, so it has to be a child again at its template place for
  // the next set-up to start from.
  EXPECT_EQ(labels.parent(), &cube->transform());
  EXPECT_EQ(labels.localPosition(), kCubeCanvasLocalPos);
  const std::vector<engine::Vec3> explosions = ActiveObjectExplosions();
  ASSERT_EQ(explosions.size(), 1u);
  EXPECT_NEAR(glm::length(explosions[0] - (pos + engine::Vec3(0.f, 0.2f, 0.f))), 0.f, 1e-4f);

  cube->OnExplode();  // already gone: counted once
  EXPECT_EQ(session->bossesLeft, 1);
  EXPECT_TRUE(pool->AreAllBossesDestroyed());
}

// --- Tank ---

TEST_F(BossControllerTest, TankDrivesStraightAtItsSpeedAndStandsStillWhilePaused) {
  auto* tank = SpawnBoss<TankController>(kTank, 900.f, 4);
  const engine::Vec3 start = tank->transform().position();
  EXPECT_LE(std::abs(start.x), 4.f);
  EXPECT_FLOAT_EQ(start.y, 0.f);
  // Sixty frames make one second, so speed 4 covers 4 units towards the board.
  Frames(60);
  engine::Vec3 now = tank->transform().position();
  EXPECT_NEAR(now.z, start.z - 4.f, 1e-3f);
  EXPECT_NEAR(now.x, start.x, 1e-4f);

  SetPause(true);
  Frames(60);
  EXPECT_EQ(tank->transform().position(), now);
  SetPause(false);
  SetState(IngameState::Ingame_GameOver);
  Frames(60);
  EXPECT_EQ(tank->transform().position(), now);
}

TEST_F(BossControllerTest, TankTakesDamageAndExplodesLikeTheCube) {
  session->bossesLeft = 1;
  auto* tank = SpawnBoss<TankController>(kTank, 100.f, 4);
  tank->OnTakeDamage(40.f);
  EXPECT_FLOAT_EQ(tank->CurrentHealth(), 60.f);
  EXPECT_EQ(tank->MeshRenderer()->material().color(), engine::Color::White());
  // 60 health is left before this hit of 80, so the total again stops at 0, shown as "0K".
  tank->OnTakeDamage(80.f);
  EXPECT_FLOAT_EQ(tank->CurrentHealth(), 0.f);
  EXPECT_EQ(Text(tank->HealthText()), "0K");
  EXPECT_FALSE(tank->gameObject().activeSelf());
  EXPECT_EQ(tank->MeshRenderer()->material().color(), kTankColor);
  EXPECT_EQ(session->bossesLeft, 0);
  EXPECT_EQ(Played(Sound().ObjectTakeDamage()), 1);
  EXPECT_EQ(Played(Sound().ObjectExploded()), 1);
}

// --- Set up again while in play ---

TEST_F(BossControllerTest, BossSetUpAgainWhileInPlayWalksOnceAndKeepsItsColour) {
  // A set-up that took the original colour from the flashing material would store white and keep
  // it for good.
  auto* tank = SpawnBoss<TankController>(kTank, 900.f, 4);
  tank->OnTakeDamage(10.f);  // flashing when the second set-up comes
  auto* again = SpawnBoss<TankController>(kTank, 700.f, 4);
  ASSERT_EQ(again, tank);  // the pool hands back the boss still in play

  EXPECT_FLOAT_EQ(tank->CurrentHealth(), 700.f);
  EXPECT_EQ(tank->OriginalColor(), kTankColor);
  EXPECT_EQ(tank->MeshRenderer()->material().color(), kTankColor);
  const float z = tank->transform().position().z;
  Frames(60);
  // A movement routine left over from the first set-up would double the distance to 8 units.
  EXPECT_NEAR(tank->transform().position().z, z - 4.f, 1e-3f);
}

TEST_F(BossControllerTest, CubeSetUpAgainKeepsItsLabelHoldersTemplatePlace) {
  auto* cube = SpawnBoss<CubeController>(kCube, 900.f, 10);
  // Forty frames put the cube in its second roll with the label holder detached. Its local
  // position is then a place in the world, so a second set-up must not read the template place
  // from it.
  Frames(40);
  auto* again = SpawnBoss<CubeController>(kCube, 900.f, 10);
  ASSERT_EQ(again, cube);
  EXPECT_EQ(cube->canvasLocalPos, kCubeCanvasLocalPos);
  // One roll routine: the first roll still takes 27 steps.
  Frames(25);
  // The set-up's step and 25 frames make 26 of 27 steps. With the old routine still running, the
  // cube would already be past this point.
  EXPECT_GT(cube->transform().position().z, kReleasePoint.z - 3.f + 2e-3f);
  Frame();
  EXPECT_NEAR(cube->transform().position().z, kReleasePoint.z - 3.f, 1e-3f);
  EXPECT_NEAR(cube->transform().position().y, 1.5f, 1e-3f);
  cube->OnExplode();
  EXPECT_EQ(cube->canvasTrans->transform().localPosition(), kCubeCanvasLocalPos);
}

}  // namespace
}  // namespace enemies_test
