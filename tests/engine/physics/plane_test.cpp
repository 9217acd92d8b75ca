// Ray against plane: in front, behind, parallel, on the plane.
#include "engine/physics/plane.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

using engine::Plane;
using engine::Ray;
using engine::Vec3;

// Casts seven rays at the plane y = 1 and checks the hit flag together with the distance written
// to enter. The plane gets a normal of length 2, so the first checks confirm it is scaled to unit
// length. A miss still reports a distance: negative behind the ray, 0 when parallel.
TEST(PlaneTest, RayEntersFromEitherSideButNotBackwardsOrAlong) {
  const Plane ground(Vec3(0, 2, 0), Vec3(5, 1, -3));  // y = 1, normal normalised
  EXPECT_EQ(ground.normal, Vec3(0, 1, 0));
  EXPECT_FLOAT_EQ(ground.GetDistanceToPoint({0, 4, 0}), 3.f);
  struct Case {
    const char* name;
    Ray ray;
    bool hits;
    float enter;
  } cases[] = {
      {"down from above", {{0, 5, 0}, {0, -1, 0}}, true, 4.f},
      {"up from below", {{0, -1, 0}, {0, 1, 0}}, true, 2.f},
      {"slanted", {{0, 3, 0}, glm::normalize(Vec3(1, -1, 0))}, true, 2.f * std::sqrt(2.f)},
      {"origin on the plane", {{7, 1, 7}, {0, -1, 0}}, true, 0.f},
      {"pointing away", {{0, 5, 0}, {0, 1, 0}}, false, -4.f},
      {"parallel above", {{0, 5, 0}, {1, 0, 0}}, false, 0.f},
      {"parallel within", {{0, 1, 0}, {0, 0, 1}}, false, 0.f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Starts at a value no case expects, so a Raycast that leaves it unwritten fails even on a
    // miss.
    float enter = 123.f;
    EXPECT_EQ(ground.Raycast(c.ray, enter), c.hits);
    EXPECT_NEAR(enter, c.enter, 1e-5f);
    if (c.hits) {
      EXPECT_NEAR(c.ray.GetPoint(enter).y, 1.f, 1e-5f);
    }
  }
}

}  // namespace
