// Physics queries on colliders in a live engine: edge distances, masks, ordering,
// activation, scale and rotation.
#include "engine/physics/physics.h"

#include <gtest/gtest.h>

#include <cmath>
#include <random>
#include <vector>

#include "engine/engine.h"
#include "engine/game_object.h"
#include "engine/physics/box_collider.h"
#include "engine/physics/mesh_collider.h"
#include "engine/physics/sphere_collider.h"
#include "support/test_world.h"

namespace {

using engine::BoxCollider;
using engine::Collider;
using engine::GameObject;
using engine::LayerBit;
using engine::Physics;
using engine::Quat;
using engine::Ray;
using engine::RaycastHit;
using engine::SphereCollider;
using engine::Vec3;

using test_support::kFrameSeconds;
constexpr float kJust = 1e-3f;  // just past an edge distance

class PhysicsTest : public ::testing::Test {
 protected:
  BoxCollider& Box(const Vec3& position, const Vec3& size = Vec3(1.f), int layer = 0) {
    GameObject* go = engine::CreateGameObject("box");
    go->SetLayer(layer);
    go->transform().SetPosition(position);
    auto& c = go->AddComponent<BoxCollider>();
    c.SetSize(size);
    return c;
  }
  SphereCollider& Ball(const Vec3& position, float radius, int layer = 0) {
    GameObject* go = engine::CreateGameObject("ball");
    go->SetLayer(layer);
    go->transform().SetPosition(position);
    auto& c = go->AddComponent<SphereCollider>();
    c.SetRadius(radius);
    return c;
  }
  static Collider* RayHit(const Ray& ray, float maxDistance,
                          engine::LayerMask mask = engine::kAllLayers) {
    RaycastHit hit;
    return Physics::Raycast(ray, hit, maxDistance, mask) ? hit.collider.Get() : nullptr;
  }
  static std::vector<Collider*> InSphere(const Vec3& c, float r,
                                         engine::LayerMask mask = engine::kAllLayers) {
    std::vector<Collider*> out;
    Physics::OverlapSphere(c, r, mask, out);
    return out;
  }

  test_support::TestWorld world;
  engine::Engine& engine_ = world.engine();
};

const Ray kAlongZ{Vec3(0.f), Vec3(0, 0, 1)};

TEST_F(PhysicsTest, RaycastReachesExactlyToTheFaceAndNoFurther) {
  Box({0, 0, 10});  // front face at z = 9.5
  RaycastHit hit;
  ASSERT_TRUE(Physics::Raycast(kAlongZ, hit, 9.5f));
  EXPECT_FLOAT_EQ(hit.distance, 9.5f);
  EXPECT_FLOAT_EQ(hit.point.z, 9.5f);
  EXPECT_EQ(hit.normal, Vec3(0, 0, -1));
  EXPECT_FALSE(Physics::Raycast(kAlongZ, hit, 9.5f - kJust));
  EXPECT_FALSE(hit.collider) << "a miss resets the hit";
  // Grazing the side face counts; just beside it does not.
  EXPECT_NE(RayHit({{0.5f, 0, 0}, {0, 0, 1}}, 100.f), nullptr);
  EXPECT_EQ(RayHit({{0.5f + kJust, 0, 0}, {0, 0, 1}}, 100.f), nullptr);
  // Behind the origin is never hit; a direction need not be unit length.
  EXPECT_EQ(RayHit({{0, 0, 20}, {0, 0, 1}}, 100.f), nullptr);
  ASSERT_TRUE(Physics::Raycast({{0, 0, 0}, {0, 0, 5}}, hit, 100.f));
  EXPECT_FLOAT_EQ(hit.distance, 9.5f);
  EXPECT_FALSE(Physics::Raycast({{0, 0, 0}, {0, 0, 0}}, hit, 100.f)) << "no direction";
}

TEST_F(PhysicsTest, RaycastOnSphereAndFromInside) {
  SphereCollider& ball = Ball({0, 0, 10}, 2.f);
  RaycastHit hit;
  ASSERT_TRUE(Physics::Raycast(kAlongZ, hit, 8.f));
  EXPECT_FLOAT_EQ(hit.distance, 8.f);
  EXPECT_EQ(hit.normal, Vec3(0, 0, -1));
  EXPECT_EQ(hit.gameObject(), &ball.gameObject());
  EXPECT_EQ(hit.transform(), &ball.transform());
  EXPECT_EQ(RayHit({{2.f, 0, 0}, {0, 0, 1}}, 100.f), &ball) << "tangent line touches";
  EXPECT_EQ(RayHit({{2.f + kJust, 0, 0}, {0, 0, 1}}, 100.f), nullptr);
  ASSERT_TRUE(Physics::Raycast({{0, 0, 11}, {0, 1, 0}}, hit, 0.f)) << "starts inside";
  EXPECT_EQ(hit.distance, 0.f);
  EXPECT_EQ(hit.point, Vec3(0, 0, 11));
  EXPECT_EQ(hit.normal, Vec3(0, -1, 0));
}

TEST_F(PhysicsTest, SphereCastEdgeDistances) {
  Box({0, 0, 10});  // front face at 9.5, side faces at x, y = +-0.5
  RaycastHit hit;
  ASSERT_TRUE(Physics::SphereCast(Vec3(0.f), 0.5f, {0, 0, 1}, hit, 9.f));
  EXPECT_FLOAT_EQ(hit.distance, 9.f);
  EXPECT_FLOAT_EQ(hit.point.z, 9.5f) << "the contact lies on the box";
  EXPECT_EQ(hit.normal, Vec3(0, 0, -1));
  EXPECT_FALSE(Physics::SphereCast(Vec3(0.f), 0.5f, {0, 0, 1}, hit, 9.f - kJust));

  // Passing beside a face: the sphere's surface just meets it, or just misses.
  EXPECT_TRUE(Physics::SphereCast({1.f, 0, 0}, 0.5f, {0, 0, 1}, hit, 100.f));
  EXPECT_FALSE(Physics::SphereCast({1.f + kJust, 0, 0}, 0.5f, {0, 0, 1}, hit, 100.f));

  // Passing beside an edge along z, 0.7 out on x and y: the distance to the edge is
  // 0.7 * sqrt(2) = 0.99, so radius 1 hits the rounded corner, radius 0.98 misses even
  // though it still crosses the box grown by its radius on every axis.
  const Vec3 beside{1.2f, 1.2f, 0.f};
  ASSERT_TRUE(Physics::SphereCast(beside, 1.f, {0, 0, 1}, hit, 100.f));
  EXPECT_NEAR(hit.distance, 9.5f - std::sqrt(1.f - 2 * 0.7f * 0.7f), 1e-4f);
  EXPECT_NEAR(glm::length(hit.point - Vec3(0.5f, 0.5f, 9.5f)), 0.f, 1e-4f) << "the corner";
  EXPECT_FALSE(Physics::SphereCast(beside, 0.98f, {0, 0, 1}, hit, 100.f));
  EXPECT_EQ(hit.collider.Get(), nullptr);
}

TEST_F(PhysicsTest, SphereCastStartingOverlappingHitsAtZero) {
  BoxCollider& box = Box({0, 0, 10});
  Box({0, 0, 5});  // nearer along the path, but the overlapped one is at distance 0
  RaycastHit hit;
  // Centre inside the box: the hit point is the origin.
  ASSERT_TRUE(Physics::SphereCast({0, 0, 10.2f}, 0.1f, {0, 0, -1}, hit, 100.f));
  EXPECT_EQ(hit.collider.Get(), &box);
  EXPECT_EQ(hit.distance, 0.f);
  EXPECT_EQ(hit.point, Vec3(0, 0, 10.2f));
  EXPECT_EQ(hit.normal, Vec3(0, 0, 1));
  // Centre outside, surface overlapping: the box's point nearest the origin.
  ASSERT_TRUE(Physics::SphereCast({0, 0, 11.f}, 0.5f, {0, 0, -1}, hit, 100.f));
  EXPECT_EQ(hit.collider.Get(), &box);
  EXPECT_EQ(hit.distance, 0.f);
  EXPECT_FLOAT_EQ(hit.point.z, 10.5f);
  EXPECT_EQ(hit.normal, Vec3(0, 0, 1));
  // Touching at the start counts too, even with no distance to travel.
  EXPECT_TRUE(Physics::SphereCast({0, 0, 11.f}, 0.5f, {0, 0, 1}, hit, 0.f));
  EXPECT_FALSE(Physics::SphereCast({0, 0, 11.f + kJust}, 0.5f, {0, 0, 1}, hit, 0.f));
}

TEST_F(PhysicsTest, BulletStyleCastFromBehindFindsTargetsAheadAndJustPassed) {
  // A bullet's test: a radius 0.1 sphere cast from 5 units behind it along its path.
  BoxCollider& target = Box({0, 0, 20}, {2, 2, 1}, 3);  // front face at 19.5
  auto hitPoint = [&](float bulletZ, Vec3* point) {
    RaycastHit hit;
    const bool found =
        Physics::SphereCast({0, 0, bulletZ - 5.f}, 0.1f, {0, 0, 1}, hit, 30.f, LayerBit(3));
    if (found) *point = hit.point;
    return found && hit.collider.Get() == &target;
  };
  Vec3 p;
  ASSERT_TRUE(hitPoint(19.f, &p));  // 0.5 ahead
  EXPECT_NEAR(glm::length(p - Vec3(0, 0, 19.f)), 0.5f, 1e-4f);
  ASSERT_TRUE(hitPoint(18.f, &p));  // 1.5 ahead: found, too far to count
  EXPECT_NEAR(glm::length(p - Vec3(0, 0, 18.f)), 1.5f, 1e-4f);
  ASSERT_TRUE(hitPoint(23.f, &p));  // passed it within the last step
  EXPECT_NEAR(p.z, 19.5f, 1e-4f);
}

TEST_F(PhysicsTest, MasksSelectLayers) {
  BoxCollider& near = Box({0, 0, 5}, Vec3(1.f), 2);
  BoxCollider& far = Box({0, 0, 10}, Vec3(1.f), 7);
  struct Case {
    engine::LayerMask mask;
    Collider* ray;
    size_t overlaps;
  } cases[] = {
      {engine::kAllLayers, &near, 2},
      {LayerBit(2), &near, 1},
      {LayerBit(7), &far, 1},
      {LayerBit(2) | LayerBit(7), &near, 2},
      {LayerBit(0) | LayerBit(31), nullptr, 0},
      {0, nullptr, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.mask);
    EXPECT_EQ(RayHit(kAlongZ, 100.f, c.mask), c.ray);
    RaycastHit hit;
    Physics::SphereCast(Vec3(0.f), 0.2f, {0, 0, 1}, hit, 100.f, c.mask);
    EXPECT_EQ(hit.collider.Get(), c.ray);
    EXPECT_EQ(InSphere({0, 0, 7.5f}, 3.f, c.mask).size(), c.overlaps);
    EXPECT_EQ(Physics::CheckBox({0, 0, 7.5f}, {1, 1, 3}, engine::QuatIdentity(), c.mask),
              c.overlaps > 0);
  }
  // Moving an object to another layer takes effect at once.
  near.gameObject().SetLayer(7);
  EXPECT_EQ(RayHit(kAlongZ, 100.f, LayerBit(2)), nullptr);
  // A layer outside the mask's bits is seen by nothing, not even all layers.
  near.gameObject().SetLayer(40);
  EXPECT_EQ(RayHit(kAlongZ, 100.f), &far);
}

TEST_F(PhysicsTest, NearestWinsAndTiesGoToTheColliderCreatedFirst) {
  BoxCollider& far = Box({0, 0, 10});
  BoxCollider& near = Box({0, 0, 5});
  EXPECT_EQ(RayHit(kAlongZ, 100.f), &near);
  RaycastHit hit;
  ASSERT_TRUE(Physics::SphereCast(Vec3(0.f), 0.3f, {0, 0, 1}, hit, 100.f));
  EXPECT_EQ(hit.collider.Get(), &near);
  near.SetEnabled(false);
  EXPECT_EQ(RayHit(kAlongZ, 100.f), &far);

  // Three colliders at one place: the first created wins, also after it was disabled and
  // enabled again (which registers it later than the others).
  BoxCollider& first = Box({0, 0, 3});
  BoxCollider& second = Box({0, 0, 3});
  Ball({0, 0, 3}, 0.5f);
  EXPECT_EQ(RayHit(kAlongZ, 100.f), &first);
  first.SetEnabled(false);
  EXPECT_EQ(RayHit(kAlongZ, 100.f), &second);
  first.SetEnabled(true);
  EXPECT_EQ(RayHit(kAlongZ, 100.f), &first);
  ASSERT_TRUE(Physics::SphereCast({0, 0, -1}, 0.2f, {0, 0, 1}, hit, 100.f));
  EXPECT_EQ(hit.collider.Get(), &first);
  // Overlaps list in creation order whatever the order of (re)registration.
  far.SetEnabled(false);
  far.SetEnabled(true);
  const std::vector<Collider*> all = InSphere({0, 0, 5}, 10.f);
  ASSERT_EQ(all.size(), 4u);
  EXPECT_EQ(all[0], &far);
  EXPECT_EQ(all[1], &first);
  EXPECT_EQ(all[2], &second);
}

TEST_F(PhysicsTest, OverlapSphereEdgesBuffersAndCheck) {
  SphereCollider& ball = Ball({3, 0, 0}, 1.f);    // surface 2 from the origin
  BoxCollider& box = Box({-3, 0, 0}, Vec3(2.f));  // face 2 from the origin
  EXPECT_EQ(InSphere(Vec3(0.f), 2.f), (std::vector<Collider*>{&ball, &box}));
  EXPECT_TRUE(InSphere(Vec3(0.f), 2.f - kJust).empty());
  EXPECT_TRUE(Physics::CheckSphere(Vec3(0.f), 2.f));
  EXPECT_FALSE(Physics::CheckSphere(Vec3(0.f), 2.f - kJust));
  // Near the box's corner (-2, 1, 1) the sphere must reach the edge itself, not the
  // corner of the bounds: an offset of (0.375, 0.5, 0) from it is 0.625 away.
  const Vec3 nearEdge{-1.625f, 1.5f, 1.f};
  EXPECT_TRUE(Physics::CheckSphere(nearEdge, 0.625f));
  EXPECT_FALSE(Physics::CheckSphere(nearEdge, 0.625f - kJust));

  Ball({0, 5, 0}, 1.f);
  Collider* buffer[2] = {nullptr, nullptr};
  EXPECT_EQ(Physics::OverlapSphere(Vec3(0.f), 10.f, engine::kAllLayers, buffer, 2), 2);
  EXPECT_EQ(buffer[0], &ball) << "a short buffer keeps the first in creation order";
  EXPECT_EQ(buffer[1], &box);
  EXPECT_EQ(Physics::OverlapSphere(Vec3(0.f), 10.f, engine::kAllLayers, buffer, 0), 0);

  std::vector<Collider*> out{nullptr, nullptr, nullptr, nullptr, nullptr};
  EXPECT_EQ(Physics::OverlapSphere(Vec3(0.f), 2.f, engine::kAllLayers, out), 2);
  EXPECT_EQ(out.size(), 2u) << "the vector is cleared first";
  EXPECT_EQ(Physics::OverlapSphere(Vec3(0.f), -1.f, engine::kAllLayers, out), 0);
  EXPECT_TRUE(out.empty());
}

TEST_F(PhysicsTest, OverlapBoxUsesTheRotationsOfBothBoxes) {
  // A unit cube turned 45 degrees about y reaches sqrt(0.5) along x and z; its
  // axis-aligned bounds reach the corner (0.7, 0, 0.7), which the cube does not.
  BoxCollider& turned = Box(Vec3(0.f));
  turned.transform().SetRotation(engine::QuatFromEuler({0, 45, 0}));
  const Vec3 small{0.05f};
  EXPECT_FALSE(Physics::CheckBox({0.65f, 0, 0.65f}, small));
  EXPECT_TRUE(Physics::CheckBox({0.70f, 0, 0}, small)) << "the cube's corner lies on x";
  EXPECT_FALSE(Physics::CheckSphere({0.65f, 0, 0.65f}, 0.05f));

  // Touching: a query box whose face meets the turned cube's corner.
  const float reach = std::sqrt(0.5f);
  std::vector<Collider*> out;
  EXPECT_EQ(Physics::OverlapBox({reach + 1.f, 0, 0}, Vec3(1.f), engine::QuatIdentity(),
                                engine::kAllLayers, out),
            1);
  EXPECT_EQ(Physics::OverlapBox({reach + 1.f + kJust, 0, 0}, Vec3(1.f), engine::QuatIdentity(),
                                engine::kAllLayers, out),
            0);

  // A turned query box against upright colliders: a finish-line strip turned 45 degrees
  // about y (long axis along (1, 0, -1)) finds the cube on its line and not the one
  // beside it, though both lie inside its axis-aligned bounds.
  BoxCollider& along = Box({22, 0, -2});
  Box({22, 0, 2});
  const Quat strip = engine::QuatFromEuler({0, 45, 0});
  Collider* found[4];
  ASSERT_EQ(Physics::OverlapBox({20, 0, 0}, {5, 2, 0.15f}, strip, engine::kAllLayers, found, 4), 1);
  EXPECT_EQ(found[0], &along);
  EXPECT_EQ(Physics::OverlapBox({20, 0, 0}, {5, 2, 0.15f}, strip, engine::LayerBit(1), found, 4),
            0);
}

TEST_F(PhysicsTest, ScaleAndParentPoseShapeTheColliders) {
  GameObject* parent = engine::CreateGameObject("parent");
  parent->transform().SetLocalScale({2, 1, 1});
  parent->transform().SetPosition({0, 0, 10});
  GameObject* child = engine::CreateGameObject("child", &parent->transform());
  auto& box = child->AddComponent<BoxCollider>();
  box.SetCenter({0.5f, 0, 0});  // 1 unit right once scaled
  child->transform().SetLocalScale({1, 3, 1});
  // World half sizes (1, 1.5, 0.5) around (1, 0, 10).
  EXPECT_NE(RayHit({{2.f, 0, 0}, {0, 0, 1}}, 100.f), nullptr);
  EXPECT_EQ(RayHit({{2.f + kJust, 0, 0}, {0, 0, 1}}, 100.f), nullptr);
  EXPECT_NE(RayHit({{1.f, 1.5f, 0}, {0, 0, 1}}, 100.f), nullptr);
  EXPECT_EQ(RayHit({{1.f, 1.5f + kJust, 0}, {0, 0, 1}}, 100.f), nullptr);

  // The parent's turn carries the box: turned 90 degrees about y, x becomes -z.
  parent->transform().SetRotation(engine::QuatFromEuler({0, 90, 0}));
  RaycastHit hit;
  ASSERT_TRUE(Physics::Raycast({{0, 0, 0}, {0, 0, 1}}, hit, 100.f));
  EXPECT_NEAR(hit.distance, 10.f - 1.f - 1.f, 1e-4f) << "centre at z 9, half size 1 along z";

  // A sphere takes the largest axis of its lossy scale.
  SphereCollider& ball = Ball({0, 20, 0}, 0.5f);
  ball.transform().SetLocalScale({1, -4, 2});
  EXPECT_TRUE(Physics::CheckSphere({0, 22, 0}, 0.f));
  EXPECT_FALSE(Physics::CheckSphere({0, 22 + kJust, 0}, 0.f));
  EXPECT_TRUE(Physics::CheckSphere({2, 20, 0}, 0.f)) << "a ball, not an ellipsoid";
}

TEST_F(PhysicsTest, ShapesFollowMovesAndSettingChanges) {
  // Moved into the ray's path after a query saw it elsewhere, through its parent.
  GameObject* carrier = engine::CreateGameObject("carrier");
  carrier->transform().SetPosition({5, 0, 0});
  BoxCollider& box = Box({5, 0, 10});
  box.transform().SetParent(&carrier->transform());
  EXPECT_EQ(RayHit(kAlongZ, 100.f), nullptr);
  EXPECT_FALSE(Physics::CheckSphere({0, 0, 10}, 0.1f));
  carrier->transform().SetPosition({0, 0, 0});
  EXPECT_EQ(RayHit(kAlongZ, 100.f), &box);
  EXPECT_TRUE(Physics::CheckSphere({0, 0, 10}, 0.1f));
  box.transform().SetPosition({5, 0, 10});
  EXPECT_EQ(RayHit(kAlongZ, 100.f), nullptr);
  box.SetSize({12, 1, 1});
  EXPECT_NE(RayHit(kAlongZ, 100.f), nullptr) << "a wider box reaches the ray again";
  box.SetCenter({0, 2, 0});
  EXPECT_EQ(RayHit(kAlongZ, 100.f), nullptr);

  engine::MeshCollider& mesh =
      engine::CreateGameObject("mesh")->AddComponent<engine::MeshCollider>();
  mesh.SetBounds({0, 0, 30}, {1, 1, 4});
  RaycastHit hit;
  ASSERT_TRUE(Physics::Raycast(kAlongZ, hit, 100.f));
  EXPECT_EQ(hit.collider.Get(), &mesh);
  EXPECT_FLOAT_EQ(hit.distance, 28.f);
}

TEST_F(PhysicsTest, OnlyEnabledCollidersOnActiveObjectsCount) {
  BoxCollider& box = Box({0, 0, 10});
  auto visible = [] {
    return RayHit(kAlongZ, 100.f) != nullptr && Physics::CheckSphere({0, 0, 10}, 0.1f);
  };
  auto gone = [] {
    return RayHit(kAlongZ, 100.f) == nullptr && !Physics::CheckSphere({0, 0, 10}, 0.1f);
  };
  EXPECT_TRUE(visible()) << "counts as soon as it is added to an active object";
  box.SetEnabled(false);
  EXPECT_TRUE(gone());
  box.SetEnabled(true);
  EXPECT_TRUE(visible());
  box.gameObject().SetActive(false);
  EXPECT_TRUE(gone());
  box.SetEnabled(false);
  box.gameObject().SetActive(true);
  EXPECT_TRUE(gone()) << "an active object with a disabled collider";
  box.SetEnabled(true);
  EXPECT_TRUE(visible());

  // Under an inactive parent; back when the parent is.
  GameObject* parent = engine::CreateGameObject("parent");
  box.transform().SetParent(&parent->transform());
  parent->SetActive(false);
  EXPECT_TRUE(gone());
  parent->SetActive(true);
  EXPECT_TRUE(visible());

  // Added while the object is inactive: counts once it is activated.
  GameObject* later = engine::CreateGameObject("later");
  later->SetActive(false);
  later->transform().SetPosition({0, 0, 5});
  later->AddComponent<SphereCollider>();
  EXPECT_EQ(RayHit(kAlongZ, 100.f), &box);
  later->SetActive(true);
  EXPECT_EQ(RayHit(kAlongZ, 100.f), later->GetComponent<SphereCollider>());

  // Destroyed at the end of the frame; a kept hit reads empty afterwards.
  RaycastHit kept;
  ASSERT_TRUE(Physics::Raycast(kAlongZ, kept, 100.f));
  engine::Destroy(later);
  EXPECT_EQ(RayHit(kAlongZ, 100.f), later->GetComponent<SphereCollider>())
      << "until the frame ends";
  engine_.Frame(kFrameSeconds);
  EXPECT_EQ(RayHit(kAlongZ, 100.f), &box);
  EXPECT_FALSE(kept.collider);
  EXPECT_EQ(kept.gameObject(), nullptr);
  EXPECT_EQ(kept.transform(), nullptr);
  engine::Destroy(&box);
  engine_.Frame(kFrameSeconds);
  EXPECT_TRUE(gone()) << "a destroyed component";
}

TEST_F(PhysicsTest, TemplatesDoNotCountButTheirClonesDo) {
  GameObject* tmpl = engine::CreateTemplate("target");
  tmpl->transform().SetPosition({0, 0, 10});
  tmpl->AddComponent<BoxCollider>();
  EXPECT_EQ(RayHit(kAlongZ, 100.f), nullptr);
  GameObject* copy = engine::Instantiate(*tmpl);
  EXPECT_EQ(RayHit(kAlongZ, 100.f), nullptr) << "the clone keeps the template's inactive flag";
  copy->SetActive(true);
  EXPECT_EQ(RayHit(kAlongZ, 100.f), copy->GetComponent<BoxCollider>());
  GameObject* second = engine::Instantiate(*copy);
  EXPECT_EQ(InSphere({0, 0, 10}, 1.f),
            (std::vector<Collider*>{copy->GetComponent<BoxCollider>(),
                                    second->GetComponent<BoxCollider>()}));
  engine::DestroyImmediate(copy);
  EXPECT_EQ(RayHit(kAlongZ, 100.f), second->GetComponent<BoxCollider>());
}

TEST(PhysicsWithoutEngineTest, QueriesFindNothing) {
  RaycastHit hit;
  EXPECT_FALSE(Physics::Raycast(kAlongZ, hit));
  EXPECT_FALSE(Physics::SphereCast(Vec3(0.f), 1.f, {0, 0, 1}, hit));
  EXPECT_FALSE(Physics::CheckSphere(Vec3(0.f), 100.f));
  EXPECT_FALSE(Physics::CheckBox(Vec3(0.f), Vec3(100.f)));
}

TEST_F(PhysicsTest, BadQueryValuesFindNothing) {
  Box(Vec3(0.f), Vec3(10.f));
  const float nan = std::nanf("");
  RaycastHit hit;
  EXPECT_FALSE(Physics::Raycast({{nan, 0, 0}, {0, 0, 1}}, hit, 100.f));
  EXPECT_FALSE(Physics::Raycast({{0, 0, -20}, {0, nan, 1}}, hit, 100.f));
  EXPECT_FALSE(Physics::Raycast({{0, 0, -20}, {0, 0, 1}}, hit, nan));
  EXPECT_FALSE(Physics::Raycast({{0, 0, -20}, {0, 0, 1}}, hit, -1.f));
  EXPECT_FALSE(Physics::SphereCast({0, 0, -20}, -1.f, {0, 0, 1}, hit, 100.f));
  EXPECT_FALSE(Physics::SphereCast({0, 0, -20}, nan, {0, 0, 1}, hit, 100.f));
  EXPECT_FALSE(Physics::CheckSphere({nan, 0, 0}, 1.f));
  EXPECT_FALSE(Physics::CheckBox(Vec3(0.f), {nan, 1, 1}));
  EXPECT_FALSE(Physics::CheckBox(Vec3(0.f), Vec3(1.f), Quat(0, 0, 0, 0)));
  EXPECT_TRUE(Physics::Raycast({{0, 0, -20}, {0, 0, 1}}, hit, Physics::kInfinity));
}

// The queries look only at the colliders their broad phase lets through. Against a walk
// over every collider in creation order, on colliders scattered across and beyond the
// columns (wide ones and copies at one place included) that move, turn, change layers,
// switch off and on and go away between rounds of queries, they find the same.
TEST_F(PhysicsTest, TheBroadPhaseFindsWhatAWalkOverEveryColliderFinds) {
  std::mt19937 rng(7u);
  auto range = [&](float lo, float hi) {
    return std::uniform_real_distribution<float>(lo, hi)(rng);
  };
  auto point = [&] { return Vec3(range(-90.f, 90.f), range(-2.f, 2.f), range(-30.f, 30.f)); };
  std::vector<Collider*> made;  // creation order
  auto make = [&](const Vec3& at) {
    const int layer = int(rng() % 3u);
    const float kind = range(0.f, 1.f);
    if (kind < 0.35f) {
      made.push_back(&Ball(at, range(0.2f, 1.5f), layer));
    } else {
      const float wide = kind > 0.93f ? 40.f : 1.f;  // some span many columns
      made.push_back(
          &Box(at, Vec3(range(0.3f, 2.f) * wide, range(0.3f, 2.f), range(0.3f, 2.f)), layer));
    }
  };
  for (int i = 0; i < 120; ++i)
    make(i % 10 == 9 ? made[rng() % made.size()]->transform().position() : point());

  auto referenceCast = [&](const Vec3& o, float r, const Vec3& d, float maxD,
                           engine::LayerMask mask, float* distance) -> Collider* {
    Collider* best = nullptr;
    float bestD = maxD;
    for (Collider* c : made) {
      if (!c->isActiveAndEnabled() || (LayerBit(c->gameObject().layer()) & mask) == 0) continue;
      float t;
      Vec3 p, n;
      if (!c->worldShape().SphereCast(o, r, d / glm::length(d), bestD, t, p, n)) continue;
      if (best && !(t < bestD)) continue;
      best = c;
      bestD = t;
    }
    *distance = bestD;
    return best;
  };
  auto referenceOverlap = [&](const engine::ColliderShape& q, engine::LayerMask mask) {
    std::vector<Collider*> out;
    for (Collider* c : made)
      if (c->isActiveAndEnabled() && (LayerBit(c->gameObject().layer()) & mask) != 0 &&
          c->worldShape().Overlaps(q))
        out.push_back(c);
    return out;
  };

  int hits = 0, overlaps = 0;
  for (int round = 0; round < 12; ++round) {
    for (int q = 0; q < 150; ++q) {
      const engine::LayerMask mask = 1u + engine::LayerMask(rng() % 7u);
      const Vec3 o = point();
      // Mostly along z as bullets fly, some across, some far.
      Vec3 d = q % 4 == 0 ? Vec3(range(-1.f, 1.f), range(-0.2f, 0.2f), range(-1.f, 1.f))
                          : Vec3(range(-0.05f, 0.05f), 0.f, 1.f);
      if (glm::length(d) < 0.1f) d = Vec3(0, 0, 1);
      const float r = q % 3 == 0 ? 0.f : range(0.05f, 1.f);
      const float maxD = q % 10 == 0 ? 1000.f : range(0.5f, 40.f);  // long: walks every one
      RaycastHit hit;
      float expectedD = 0.f;
      Collider* expected = referenceCast(o, r, d, maxD, mask, &expectedD);
      const bool found = Physics::SphereCast(o, r, d, hit, maxD, mask);
      ASSERT_EQ(found ? hit.collider.Get() : nullptr, expected)
          << "round " << round << " cast " << q;
      if (found) {
        EXPECT_EQ(hit.distance, expectedD);
        ++hits;
      }
      const float radius = range(0.1f, 4.f);
      const std::vector<Collider*> in = InSphere(o, radius, mask);
      ASSERT_EQ(in, referenceOverlap(engine::ColliderShape::Sphere(o, radius), mask))
          << "round " << round << " overlap " << q;
      overlaps += int(in.size());
    }
    // Change the world between rounds.
    for (int k = 0; k < 40; ++k) {
      Collider* c = made[rng() % made.size()];
      switch (rng() % 6u) {
        case 0:
          c->transform().SetPosition(c->transform().position() +
                                     Vec3(range(-0.3f, 0.3f), 0.f, range(-3.f, 3.f)));
          break;
        case 1:
          c->transform().SetPosition(point());
          break;
        case 2:
          c->transform().SetRotation(glm::angleAxis(range(0.f, 3.f), Vec3(0, 1, 0)));
          break;
        case 3:
          c->gameObject().SetLayer(int(rng() % 3u));
          break;
        case 4:
          c->gameObject().SetActive(!c->gameObject().activeSelf());
          break;
        default:
          c->SetEnabled(!c->enabled());
          break;
      }
    }
    for (int k = 0; k < 5; ++k) make(point());
    Collider* gone = made[rng() % made.size()];
    engine::DestroyImmediate(&gone->gameObject());
    std::erase(made, gone);
    engine_.Frame(kFrameSeconds);
  }
  EXPECT_GT(hits, 150) << "the casts should hit often enough to compare";
  EXPECT_GT(overlaps, 300);
}

}  // namespace
