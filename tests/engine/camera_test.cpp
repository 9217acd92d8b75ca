// The camera's pixel rectangle: the whole window up to its widest aspect, a centred
// pillarbox on wider windows; rays and screen points follow the rectangle. The view the
// camera keeps between queries gives what a camera built afresh gives after any change.
#include "engine/camera.h"

#include <gtest/gtest.h>

#include <string>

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

// Everything a camera's answers come from: its parent's position, its own local pose, its
// lens and the screen.
struct Rig {
  Vec3 parentPosition{0.f, 2.f, 0.f};
  Vec3 position{0.f, 8.f, -10.f};
  Vec3 euler{35.f, 0.f, 0.f};
  float fieldOfView = 60.f, nearClip = 0.3f, farClip = 1000.f, maxAspect = 0.75f;
  int width = 540, height = 960;
};

struct RigObjects {
  engine::GameObject* parent;
  engine::GameObject* object;
  engine::Camera* camera;
};

// Sets on the objects only what differs between `from` and `to`, as play would: a field
// set to its own value could hide a change the camera misses.
void Change(const RigObjects& o, const Rig& from, const Rig& to) {
  if (to.parentPosition != from.parentPosition)
    o.parent->transform().SetLocalPosition(to.parentPosition);
  if (to.position != from.position) o.object->transform().SetLocalPosition(to.position);
  if (to.euler != from.euler) o.object->transform().SetLocalEulerAngles(to.euler);
  if (to.fieldOfView != from.fieldOfView) o.camera->fieldOfView = to.fieldOfView;
  if (to.nearClip != from.nearClip) o.camera->nearClip = to.nearClip;
  if (to.farClip != from.farClip) o.camera->farClip = to.farClip;
  if (to.maxAspect != from.maxAspect) o.camera->maxAspect = to.maxAspect;
  if (to.width != from.width || to.height != from.height)
    engine::Screen::SetSize(to.width, to.height);
}

RigObjects Build(const Rig& rig) {
  RigObjects o;
  o.parent = engine::CreateGameObject("rig");
  o.parent->transform().SetLocalPosition(rig.parentPosition);
  o.object = engine::CreateGameObject("cam", &o.parent->transform());
  o.object->transform().SetLocalPosition(rig.position);
  o.object->transform().SetLocalEulerAngles(rig.euler);
  o.camera = &o.object->AddComponent<engine::Camera>();
  o.camera->fieldOfView = rig.fieldOfView;
  o.camera->nearClip = rig.nearClip;
  o.camera->farClip = rig.farClip;
  o.camera->maxAspect = rig.maxAspect;
  engine::Screen::SetSize(rig.width, rig.height);
  return o;
}

// Every answer of `a` equals the one of `b`, bit for bit.
void ExpectSameAnswers(const engine::Camera& a, const engine::Camera& b, const std::string& what) {
  EXPECT_EQ(a.PixelRect(), b.PixelRect()) << what;
  EXPECT_EQ(a.Aspect(), b.Aspect()) << what;
  EXPECT_EQ(a.ViewMatrix(), b.ViewMatrix()) << what;
  EXPECT_EQ(a.ProjectionMatrix(), b.ProjectionMatrix()) << what;
  for (const Vec3 world : {Vec3(0.f, 0.f, 0.f), Vec3(1.5f, 0.4f, 6.f), Vec3(-2.f, 1.f, -3.f)})
    EXPECT_EQ(a.WorldToScreenPoint(world), b.WorldToScreenPoint(world)) << what;
  for (const Vec2 screen : {Vec2(0.f, 0.f), Vec2(270.f, 480.f), Vec2(611.5f, 37.25f)}) {
    const engine::Ray ra = a.ScreenPointToRay(screen), rb = b.ScreenPointToRay(screen);
    EXPECT_EQ(ra.origin, rb.origin) << what;
    EXPECT_EQ(ra.direction, rb.direction) << what;
  }
}

TEST(CameraTest, AChangeBetweenTwoQueriesGivesTheFreshAnswer) {
  const struct {
    const char* what;
    void (*change)(Rig&);
  } cases[] = {
      {"nothing changed", [](Rig&) {}},
      {"moved", [](Rig& r) { r.position.x += 0.25f; }},
      {"turned", [](Rig& r) { r.euler.y += 3.f; }},
      {"its parent moved", [](Rig& r) { r.parentPosition.z -= 1.f; }},
      {"field of view", [](Rig& r) { r.fieldOfView = 45.f; }},
      {"near clip", [](Rig& r) { r.nearClip = 0.5f; }},
      {"far clip", [](Rig& r) { r.farClip = 80.f; }},
      {"widest aspect", [](Rig& r) { r.maxAspect = 0.5f; }},
      {"screen width", [](Rig& r) { r.width = 1920; }},
      {"screen height", [](Rig& r) { r.height = 700; }},
      {"moved and turned, lens and screen",
       [](Rig& r) {
         r.position = {1.f, 6.f, -9.f};
         r.euler = {30.f, -4.f, 0.f};
         r.fieldOfView = 50.f;
         r.width = 900;
         r.height = 700;
       }},
  };
  for (const auto& c : cases) {
    engine::Engine e;
    const Rig before;
    Rig after = before;
    c.change(after);
    const RigObjects kept = Build(before);
    kept.camera->WorldToScreenPoint({0.f, 0.f, 0.f});  // keeps the view of `before`
    Change(kept, before, after);
    const RigObjects fresh = Build(after);
    ExpectSameAnswers(*kept.camera, *fresh.camera, c.what);
    // And a second change back, on a camera that has kept the changed view.
    Change(kept, after, before);
    const RigObjects freshBefore = Build(before);
    ExpectSameAnswers(*kept.camera, *freshBefore.camera, std::string(c.what) + ", back");
  }
}

TEST(CameraTest, ACloneElsewhereDoesNotReuseTheOriginalsView) {
  engine::Engine e;
  const Rig rig;
  const RigObjects original = Build(rig);
  original.camera->WorldToScreenPoint({0.f, 0.f, 0.f});
  Rig moved = rig;
  moved.parentPosition = {4.f, 1.f, 3.f};
  const RigObjects fresh = Build(moved);
  engine::GameObject* clone = engine::Instantiate(*original.object, &fresh.parent->transform());
  ExpectSameAnswers(*clone->GetComponent<engine::Camera>(), *fresh.camera, "clone");
}

}  // namespace
