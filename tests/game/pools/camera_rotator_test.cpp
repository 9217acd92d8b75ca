// The camera rotator turns its object about world up at 10 degrees per second, the yaw
// decreasing, and leaves pitch and roll alone.
#include "game/pools/camera_rotator.h"

#include <gtest/gtest.h>

#include "engine/game_object.h"
#include "game/support/pools_fixture.h"

namespace {

using engine::Vec3;

class CameraRotatorTest : public pools_test::PoolsFixture {};

TEST_F(CameraRotatorTest, YawFallsTenDegreesPerSecondAndWraps) {
  engine::GameObject* camera = engine::CreateGameObject("Camera");
  camera->transform().SetEulerAngles({30.f, 50.f, 0.f});
  camera->AddComponent<Brisvane::CameraRotator>();

  Run(1.f);
  Vec3 e = camera->transform().eulerAngles();
  EXPECT_NEAR(e.y, 40.f, 1e-2f);
  EXPECT_NEAR(e.x, 30.f, 1e-2f);
  EXPECT_NEAR(e.z, 0.f, 1e-2f);

  Run(5.f);  // 40 - 50 wraps below zero
  e = camera->transform().eulerAngles();
  EXPECT_NEAR(e.y, 350.f, 2e-2f);
  EXPECT_NEAR(e.x, 30.f, 1e-2f);
}

TEST_F(CameraRotatorTest, TheTurnFollowsTheFrameTime) {
  engine::GameObject* camera = engine::CreateGameObject("Camera");
  camera->AddComponent<Brisvane::CameraRotator>();
  Frame(0.5f);
  Frame(0.25f);
  EXPECT_NEAR(camera->transform().eulerAngles().y, 360.f - 7.5f, 1e-3f);
}

}  // namespace
