// Geometry the renderer computes on the CPU: outline directions that keep the hull closed
// at hard edges, view culling, and the shadow map's light box.
#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <tuple>

#include "engine/render/mesh_builder.h"
#include "platform/desktop/gl/frustum.h"
#include "platform/desktop/gl/outline_normals.h"
#include "platform/desktop/gl/shadow_frustum.h"

namespace {

using engine::Bounds;
using engine::Mat4;
using engine::Vec3;

// At a hard edge several vertices share a place but have different normals. Pushed out along their
// own normals they would part and open the outline, so Compute has to give all of them one
// direction. At a corner that is (±1, ±1, ±1) / √3, whatever the lengths of the box's sides.
TEST(OutlineNormals, CornersOfAHardEdgedBoxShareOneOutwardDirection) {
  const auto box = engine::MeshBuilder::Box(Vec3(2.f, 1.f, 4.f));
  const auto dirs = platform::OutlineNormals::Compute(box->positions(), box->normals());
  ASSERT_EQ(dirs.size(), box->positions().size());
  // Exact floats can serve as keys because the copies of a corner have identical coordinates; the
  // count of 8 at the end confirms it.
  std::map<std::tuple<float, float, float>, Vec3> byCorner;
  for (size_t i = 0; i < dirs.size(); ++i) {
    const Vec3 p = box->positions()[i];
    EXPECT_NEAR(glm::length(dirs[i]), 1.f, 1e-5f);
    // Each corner's direction is the diagonal out of the box (one face normal per axis).
    const Vec3 expected = glm::normalize(glm::sign(p));
    EXPECT_NEAR(glm::dot(dirs[i], expected), 1.f, 1e-5f) << i;
    // try_emplace keeps the first direction found for a corner, and later copies must equal it
    // exactly, since even a small difference would move them apart.
    auto [it, added] = byCorner.try_emplace({p.x, p.y, p.z}, dirs[i]);
    if (!added) {
      EXPECT_EQ(it->second, dirs[i]) << "the hull would tear at " << i;
    }
  }
  EXPECT_EQ(byCorner.size(), 8u);
}

TEST(OutlineNormals, SmoothMeshesKeepTheirNormalsAndMissingOnesStayZero) {
  const auto sphere = engine::MeshBuilder::Sphere(1.f, 12, 8);
  const auto dirs = platform::OutlineNormals::Compute(sphere->positions(), sphere->normals());
  for (size_t i = 0; i < dirs.size(); ++i) {
    // The sphere has radius 1 around the origin, so a point's own direction is the normal it
    // should have.
    const Vec3 p = sphere->positions()[i];
    if (std::abs(p.y) > 0.999f) continue;  // the poles gather many normals
    EXPECT_GT(glm::dot(dirs[i], glm::normalize(p)), 0.999f) << i;
  }
  const std::vector<Vec3> points{Vec3(0.f), Vec3(1.f, 0.f, 0.f)};
  // Without normals the result still has one entry per position, all zero, so the sizes keep
  // matching.
  const auto none = platform::OutlineNormals::Compute(points, {});
  EXPECT_EQ(none, (std::vector<Vec3>{Vec3(0.f), Vec3(0.f)}));
}

// A left-handed camera looking along +z for depths from 0.3 to 100, in a portrait view. The fixed
// up vector means the view must not point straight up or down.
Mat4 CameraAt(Vec3 eye, Vec3 target) {
  return glm::perspectiveLH_NO(glm::radians(60.f), 9.f / 16.f, 0.3f, 100.f) *
         glm::lookAtLH(eye, target, Vec3(0.f, 1.f, 0.f));
}

TEST(Frustum, KeepsWhatTheCameraSeesAndDropsWhatItCannot) {
  const platform::Frustum f(CameraAt(Vec3(0.f, 17.f, -15.f), Vec3(0.f, 0.f, 17.f)));
  struct Case {
    const char* name;
    Bounds box;
    bool visible;
  };
  // The side case, worked out: the box lies about 30 units deep, where the view reaches 30 *
  // tan(30°) * 9 / 16, or roughly 10, to each side, far short of 60. The last case is a box longer
  // than much of the view, so it must be tested by its extent.
  const Case cases[] = {
      {"a piece on the board", Bounds(Vec3(0.f, 0.5f, 0.f), Vec3(1.f)), true},
      {"a target far down the platform", Bounds(Vec3(2.f, 0.5f, 80.f), Vec3(1.f)), true},
      {"behind the camera", Bounds(Vec3(0.f, 17.f, -30.f), Vec3(1.f)), false},
      {"far to the side", Bounds(Vec3(60.f, 0.f, 10.f), Vec3(1.f)), false},
      {"past the far plane", Bounds(Vec3(0.f, 0.f, 200.f), Vec3(1.f)), false},
      {"a platform reaching into view", Bounds(Vec3(0.f, -0.5f, 40.f), Vec3(12.f, 1.f, 92.f)),
       true},
  };
  for (const Case& c : cases) EXPECT_EQ(f.Intersects(c.box), c.visible) << c.name;
}

TEST(ShadowFrustum, HoldsEveryCornerOfTheBoxForAnyLight) {
  const Bounds box(Vec3(1.f, 2.f, 40.f), Vec3(12.f, 4.f, 92.f));
  // Straight down is parallel to the usual up vector, and the zero vector has no direction at all;
  // both must still give a usable matrix, the zero one as if the light came from straight above.
  const Vec3 lights[] = {glm::normalize(Vec3(0.35f, -0.8f, 0.5f)), Vec3(0.f, -1.f, 0.f),
                         glm::normalize(Vec3(-1.f, -0.2f, 0.f)), Vec3(0.f, 0.f, 0.f)};
  for (const Vec3& light : lights) {
    const Mat4 m = platform::ShadowFrustum::Fit(light, box, 2048);
    const Vec3 lo = box.min(), hi = box.max();
    for (int i = 0; i < 8; ++i) {
      // The three bits of i choose the low or high side per axis: i = 5 takes high x, low y and
      // high z.
      const Vec3 c((i & 1) ? hi.x : lo.x, (i & 2) ? hi.y : lo.y, (i & 4) ? hi.z : lo.z);
      const engine::Vec4 clip = m * engine::Vec4(c, 1.f);
      const Vec3 ndc = Vec3(clip) / clip.w;
      EXPECT_LE(std::abs(ndc.x), 1.0001f);
      EXPECT_LE(std::abs(ndc.y), 1.0001f);
      EXPECT_LE(std::abs(ndc.z), 1.0001f);
    }
    // Points further along the light land deeper in the map.
    const Vec3 dir = glm::length(light) > 0.f ? light : Vec3(0.f, -1.f, 0.f);
    const engine::Vec4 a = m * engine::Vec4(box.center, 1.f);
    const engine::Vec4 b = m * engine::Vec4(box.center + dir, 1.f);
    EXPECT_LT(a.z / a.w, b.z / b.w);
  }
}

}  // namespace
