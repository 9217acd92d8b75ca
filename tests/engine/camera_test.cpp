// The camera's pixel rectangle: the whole window up to its widest aspect, a centred
// pillarbox on wider windows; rays and screen points follow the rectangle.
#include "engine/camera.h"

#include <gtest/gtest.h>

#include "engine/engine.h"
#include "engine/game_object.h"
#include "engine/input.h"
#include "engine/transform.h"

namespace {

using engine::Vec2;
using engine::Vec3;

TEST(CameraTest, APortraitCameraIsPillarboxedOnWideWindows) {
  engine::Engine e;
  engine::GameObject* object = engine::CreateGameObject("cam");
  object->transform().SetPosition({0.f, 10.f, -10.f});
  object->transform().LookAt({0.f, 0.f, 0.f});
  auto& camera = object->AddComponent<engine::Camera>();
  camera.maxAspect = 0.75f;
  const struct {
    int width, height;
    engine::Rect expected;
  } cases[] = {
      {540, 960, engine::Rect(0, 0, 540, 960)},
      {1536, 2048, engine::Rect(0, 0, 1536, 2048)},  // exactly 3:4: the whole window
      {900, 700, engine::Rect(187, 0, 525, 700)},
      {1920, 1080, engine::Rect(555, 0, 810, 1080)},
  };
  for (const auto& c : cases) {
    engine::Screen::SetSize(c.width, c.height);
    const std::string what = std::to_string(c.width) + "x" + std::to_string(c.height);
    EXPECT_EQ(camera.PixelRect(), c.expected) << what;
    EXPECT_NEAR(camera.Aspect(), c.expected.size.x / c.expected.size.y, 1e-5f) << what;
    // The view's centre looks at the target; a world point comes back through its
    // screen point's ray.
    const Vec3 centre = camera.WorldToScreenPoint({0.f, 0.f, 0.f});
    EXPECT_NEAR(centre.x, c.expected.center().x, 0.01f) << what;
    EXPECT_NEAR(centre.y, c.expected.center().y, 0.01f) << what;
    const Vec3 world(1.5f, 0.f, 2.f);
    const Vec3 screen = camera.WorldToScreenPoint(world);
    const engine::Ray ray = camera.ScreenPointToRay(Vec2(screen));
    const float t = -ray.origin.y / ray.direction.y;
    const Vec3 back = ray.origin + ray.direction * t;
    EXPECT_NEAR(back.x, world.x, 1e-3f) << what;
    EXPECT_NEAR(back.z, world.z, 1e-3f) << what;
  }
  // Without a limit the camera takes the whole window.
  camera.maxAspect = 0.f;
  EXPECT_EQ(camera.PixelRect(), engine::Rect(0, 0, 1920, 1080));
}

}  // namespace
