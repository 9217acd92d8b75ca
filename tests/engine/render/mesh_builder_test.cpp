// Procedural meshes: closed, outward-facing surfaces; extrusion of outlines with holes.
#include "engine/render/mesh_builder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "engine/render/polygon_triangulator.h"
#include "mesh_checks.h"

namespace {

using engine::MeshBuilder;
using engine::Vec2;
using engine::Vec3;
using Outline = std::vector<Vec2>;

// Builds meshes with MeshBuilder and judges them by geometric properties instead of stored vertex
// lists. The ClosedSolid suite runs each SolidCase through the shared mesh checks: closed surface,
// normals agreeing with the winding, and enclosed volume. The Extrude tests pass outlines as rings
// of points, where a ring inside another cuts a hole and a ring inside that hole is solid again,
// whichever way they wind. The last tests call the triangulator and Merge directly and check
// areas, counts, tints and bounds.
constexpr double kPi = 3.14159265358979323846;

// half is half the side, so Square(0, 0, 2) covers 4 x 4 and has area 16. The corners run
// counter-clockwise from the lower left; ccw = false keeps the same points in reverse order.
Outline Square(float cx, float cy, float half, bool ccw = true) {
  Outline o{{cx - half, cy - half},
            {cx + half, cy - half},
            {cx + half, cy + half},
            {cx - half, cy + half}};
  if (!ccw) std::reverse(o.begin(), o.end());
  return o;
}

Outline Circle(float r, int n, bool ccw = true) {
  Outline o;
  for (int i = 0; i < n; ++i) {
    // A negative angle step walks the circle clockwise. The last point stops one step short of the
    // first, so the ring closes without a repeated point.
    const double a = 2 * kPi * i / n * (ccw ? 1 : -1);
    o.push_back({float(r * std::cos(a)), float(r * std::sin(a))});
  }
  return o;
}

struct SolidCase {
  std::string name;
  // A function rather than a finished mesh, so the mesh is built when its test runs and not while
  // the suite is being registered.
  std::function<std::shared_ptr<engine::Mesh>()> make;
  double volume;     // expected enclosed volume
  double tolerance;  // relative
};

// GoogleTest finds this by argument-dependent lookup and prints the case name instead of the raw
// bytes of the struct.
void PrintTo(const SolidCase& c, std::ostream* os) { *os << c.name; }

class ClosedSolid : public ::testing::TestWithParam<SolidCase> {};

TEST_P(ClosedSolid, IsClosedFacesOutAndEnclosesItsVolume) {
  const auto mesh = GetParam().make();
  // An empty mesh would pass the edge and winding checks without testing anything, so the test
  // stops here.
  ASSERT_GT(mesh->triangleCount(), 0u);
  EXPECT_TRUE(mesh_checks::IsClosed(*mesh));
  EXPECT_TRUE(mesh_checks::NormalsMatchWinding(*mesh));
  // The volume is signed: a box of volume 6 turned inside out would give -6 and fail.
  EXPECT_NEAR(mesh_checks::SignedVolume(*mesh), GetParam().volume,
              GetParam().volume * GetParam().tolerance);
}

// The box is 3 x 5, and the notches take away 2 + 1 + 2, because the middle bar reaches only to x
// = 2. That leaves 10, or 20 at depth 2.
const Outline kLetterE{{0, 0}, {3, 0}, {3, 1}, {1, 1}, {1, 2}, {2, 2},
                       {2, 3}, {1, 3}, {1, 4}, {3, 4}, {3, 5}, {0, 5}};  // area 15 - 5

// Flat-faced solids must match to 1e-5. Round ones get 1%, because facets cut inside the curve: a
// 64-gon inscribed in a circle has about 0.16% less area than the circle.
INSTANTIATE_TEST_SUITE_P(
    Builders, ClosedSolid,
    ::testing::Values(
        SolidCase{"Box", [] { return MeshBuilder::Box(Vec3(1, 2, 3)); }, 6.0, 1e-5},
        // A cube of 2 with bevel 0.5, as pyramids from its centre over each facet:
        // 6 faces of 1/3, 12 edge strips of 1/4 and 8 corner triangles of 1/12.
        SolidCase{"RoundedBox", [] { return MeshBuilder::RoundedBox(Vec3(2.f), 0.5f); },
                  6.0 / 3 + 12.0 / 4 + 8.0 / 12, 1e-5},
        SolidCase{"Sphere", [] { return MeshBuilder::Sphere(1.f, 64, 48); }, 4.0 / 3 * kPi, 0.01},
        SolidCase{"Cylinder", [] { return MeshBuilder::Cylinder(0.5f, 2.f, 64); }, kPi * 0.25 * 2,
                  0.01},
        SolidCase{"Cone", [] { return MeshBuilder::Cone(1.f, 3.f, 64); }, kPi / 3 * 3, 0.01},
        SolidCase{"Torus", [] { return MeshBuilder::Torus(1.f, 0.25f, 64, 32); },
                  2 * kPi* kPi * 1 * 0.0625, 0.01},
        SolidCase{"SquareWithSquareHole",
                  [] {
                    // Both rings wind the same way, so the hole has to be recognised by lying
                    // inside the other ring.
                    return MeshBuilder::Extrude({Square(0, 0, 2), Square(0, 0, 1)}, 0.5f);
                  },
                  (16.0 - 4.0) * 0.5, 1e-5},
        SolidCase{
            "ClockwiseOuterCounterClockwiseHole",
            [] {
              return MeshBuilder::Extrude({Square(0, 0, 2, false), Square(0, 0, 1, true)}, 1.f);
            },
            12.0, 1e-5},
        SolidCase{"ConcaveLetter", [] { return MeshBuilder::Extrude({kLetterE}, 2.f); }, 20.0,
                  1e-5},
        // Two holes one above the other: both bridge towards the same outline edge.
        SolidCase{"TwoHolesStacked",
                  [] {
                    return MeshBuilder::Extrude(
                        {Square(0, 0, 3), Square(0, 1.5f, 1), Square(0, -1.5f, 1)}, 1.f);
                  },
                  36.0 - 8.0, 1e-5},
        // Side by side: the left hole's bridge runs into the right hole's cut.
        SolidCase{"TwoHolesSideBySide",
                  [] {
                    return MeshBuilder::Extrude(
                        {Square(0, 0, 4), Square(-2, 0, 1), Square(2, 0, 1)}, 1.f);
                  },
                  64.0 - 8.0, 1e-5},
        // A diamond whose right corner is the only vertex both holes can bridge to.
        SolidCase{
            "HolesBridgingToOneCorner",
            [] {
              // The diagonals are 10 and 10, so the area is 10 * 10 / 2 = 50; each hole takes away
              // 1.
              const Outline diamond{{0, -5}, {5, 0}, {0, 5}, {-5, 0}};
              return MeshBuilder::Extrude({diamond, Square(0, 1, 0.5f), Square(0, -1, 0.5f)}, 1.f);
            },
            50.0 - 2.0, 1e-5},
        SolidCase{"MergedMirrored",
                  [] {
                    auto box = MeshBuilder::Box(Vec3(1.f));
                    // The scale applies first, so x becomes 3 - x and the second box spans 2.5 to
                    // 3.5. Mirroring reverses the winding: unless Merge turns those triangles
                    // round, the two volumes cancel to 0 instead of adding up to 2.
                    const engine::Mat4 mirror = glm::scale(
                        glm::translate(engine::Mat4(1.f), Vec3(3, 0, 0)), Vec3(-1, 1, 1));
                    return MeshBuilder::Merge(
                        {{box, engine::Mat4(1.f), {}}, {box, mirror, engine::Color(1, 0, 0)}});
                  },
                  2.0, 1e-5}),
    [](const auto& testCase) { return testCase.param.name; });

// A ring (O) with a solid island in its hole; the volume is compared with the
// polygons' own areas since the circles are approximations.
TEST(ExtrudeTest, RingWithIslandEnclosesThePolygonAreaTimesDepth) {
  const Outline outer = Circle(2, 48), hole = Circle(1.5f, 48, false), island = Circle(0.5f, 24);
  const auto mesh = MeshBuilder::Extrude({outer, hole, island}, 1.f);
  // SignedArea2 gives twice the area, with a sign that depends on the winding, hence the abs and
  // the halving.
  const double area = std::abs(engine::PolygonTriangulator::SignedArea2(outer)) / 2 -
                      std::abs(engine::PolygonTriangulator::SignedArea2(hole)) / 2 +
                      std::abs(engine::PolygonTriangulator::SignedArea2(island)) / 2;
  EXPECT_TRUE(mesh_checks::IsClosed(*mesh));
  EXPECT_NEAR(mesh_checks::SignedVolume(*mesh), area, 1e-4);
}

TEST(ExtrudeTest, SquareWithHoleHasCapsOfEightTrianglesAndFourWallsEach) {
  const auto mesh = MeshBuilder::Extrude({Square(0, 0, 2), Square(0, 0, 1)}, 0.5f);
  // A polygon of n corners and h holes takes n + 2h - 2 triangles: 8 per cap; each of
  // the 8 wall edges is a quad of 2.
  EXPECT_EQ(mesh->triangleCount(), 2u * 8u + 8u * 2u);
  const auto& b = mesh->bounds();
  // The extrusion is centred on z = 0, so a depth of 0.5 reaches 0.25 each way.
  EXPECT_EQ(b.min(), Vec3(-2, -2, -0.25f));
  EXPECT_EQ(b.max(), Vec3(2, 2, 0.25f));

  // The front cap (z = -depth/2) faces -z, the back cap +z, walls point away from the
  // axis on the outline and towards it on the hole.
  const auto& pos = mesh->positions();
  const auto& idx = mesh->indices();
  int front = 0, back = 0, outerWall = 0, holeWall = 0;
  for (size_t t = 0; t < idx.size(); t += 3) {
    const Vec3 a = pos[idx[t]], b2 = pos[idx[t + 1]], c = pos[idx[t + 2]];
    // Taken from the winding and not from the stored normals, so this tests which way the
    // triangles really face.
    const Vec3 n = glm::normalize(glm::cross(b2 - a, c - a));
    const Vec3 centre = (a + b2 + c) / 3.f;
    if (std::abs(n.z) > 0.99f) {
      (n.z < 0 ? front : back) += 1;
      EXPECT_NEAR(centre.z, n.z < 0 ? -0.25f : 0.25f, 1e-6f);
    } else {
      const float radial = glm::dot(n, glm::normalize(Vec3(centre.x, centre.y, 0)));
      // Wall triangles have their centre at 2 on the outline and at 1 on the hole, measured by the
      // larger of |x| and |y|, so 1.5 separates them.
      const bool onOuter = std::max(std::abs(centre.x), std::abs(centre.y)) > 1.5f;
      (onOuter ? outerWall : holeWall) += 1;
      EXPECT_EQ(radial > 0, onOuter) << "wall triangle at " << centre.x << "," << centre.y;
    }
  }
  EXPECT_EQ(front, 8);
  EXPECT_EQ(back, 8);
  EXPECT_EQ(outerWall, 8);
  EXPECT_EQ(holeWall, 8);
}

TEST(ExtrudeTest, WindingOfTheInputDoesNotChangeTheResult) {
  const auto a = MeshBuilder::Extrude({kLetterE}, 1.f);
  Outline reversed = kLetterE;
  std::reverse(reversed.begin(), reversed.end());
  const auto b = MeshBuilder::Extrude({reversed}, 1.f);
  EXPECT_EQ(a->triangleCount(), b->triangleCount());
  EXPECT_NEAR(mesh_checks::SignedVolume(*a), mesh_checks::SignedVolume(*b), 1e-5);
  // Two inside-out meshes would also have equal volumes, so the sign is checked separately.
  EXPECT_GT(mesh_checks::SignedVolume(*b), 0.0);
}

TEST(ExtrudeTest, CurvedWallsAreSmoothAndCornersStayHard) {
  const auto round = MeshBuilder::Extrude({Circle(1, 32)}, 1.f, 30.f);
  // On a 32-gon neighbouring edges turn by 11.25 degrees: the wall normal at a corner is
  // the radial direction.
  for (size_t i = 0; i < round->vertexCount(); ++i) {
    const Vec3 p = round->positions()[i], n = round->normals()[i];
    // Cap vertices have normals along z and no radial direction to compare with.
    if (std::abs(n.z) > 0.5f) continue;
    EXPECT_NEAR(glm::dot(n, glm::normalize(Vec3(p.x, p.y, 0))), 1.f, 1e-4f);
  }
  // A square turns by 90 degrees at each corner, more than the 30 passed in, so its walls keep
  // flat normals. A blended corner would have a largest component of about 0.71.
  const auto square = MeshBuilder::Extrude({Square(0, 0, 1)}, 1.f, 30.f);
  for (const Vec3& n : square->normals())
    EXPECT_NEAR(std::max({std::abs(n.x), std::abs(n.y), std::abs(n.z)}), 1.f, 1e-6f)
        << "no bevelled corner";
}

TEST(ExtrudeTest, BadOutlinesAreSkippedWithoutCrashing) {
  const float nan = std::numeric_limits<float>::quiet_NaN();
  // The first four outlines are empty, too short, collinear and not finite. Only the square of
  // side 2 remains, which gives volume 4 at depth 1.
  const auto mesh = MeshBuilder::Extrude(
      {{}, {{0, 0}, {1, 1}}, {{0, 0}, {1, 0}, {2, 0}}, {{0, 0}, {nan, 1}, {1, 1}}, Square(5, 5, 1)},
      1.f);
  EXPECT_TRUE(mesh_checks::IsClosed(*mesh));
  EXPECT_NEAR(mesh_checks::SignedVolume(*mesh), 4.0, 1e-5);
  EXPECT_EQ(MeshBuilder::Extrude({}, 1.f)->triangleCount(), 0u);
}

TEST(ExtrudeTest, RepeatedAndCollinearPointsAreDropped) {
  // Holds a collinear point at (0, -1), a doubled corner at (1, -1) and a closing point equal to
  // the first.
  const Outline noisy{{-1, -1}, {0, -1}, {1, -1}, {1, -1}, {1, 1}, {-1, 1}, {-1, -1}};
  const auto mesh = MeshBuilder::Extrude({noisy}, 1.f);
  EXPECT_TRUE(mesh_checks::IsClosed(*mesh));
  // Four corners remain: 2 triangles per cap and 2 for each of 4 walls, 12 in all.
  EXPECT_EQ(mesh->triangleCount(), 2u * 2u + 4u * 2u);
}

TEST(TriangulatorTest, CapAreaMatchesThePolygonWithManyHoles) {
  // A plate with a grid of 3 x 3 holes, bridged one after another.
  std::vector<Outline> rings{Square(0, 0, 10)};
  for (int y = -1; y <= 1; ++y)
    for (int x = -1; x <= 1; ++x)
      rings.push_back(Square(float(x) * 6, float(y) * 6, 1.f, (x + y) % 2 == 0));
  const auto tris = engine::PolygonTriangulator::Triangulate(rings);
  std::vector<Vec2> pts;
  // The triangle indices count through the rings in order, so the points are joined in that same
  // order.
  for (const auto& r : rings) pts.insert(pts.end(), r.begin(), r.end());
  double area = 0;
  for (size_t t = 0; t < tris.size(); t += 3) {
    const double a2 = engine::PolygonTriangulator::SignedArea2(
        {pts[tris[t]], pts[tris[t + 1]], pts[tris[t + 2]]});
    EXPECT_GE(a2, 0.0) << "triangle " << t / 3 << " is clockwise";
    area += a2 / 2;
  }
  // With no negative triangle to cancel another, a total of 364 shows that the holes were left
  // out.
  EXPECT_NEAR(area, 400.0 - 9 * 4.0, 1e-6);
  // 4 + 9 * 4 = 40 corners and 9 holes give 56 triangles.
  EXPECT_EQ(tris.size() / 3, 40u + 2u * 9u - 2u);
}

TEST(MergeTest, PartsKeepTheirTintsAndTransformedBounds) {
  auto cube = MeshBuilder::Box(Vec3(1.f));
  const auto merged = MeshBuilder::Merge(
      {{cube, glm::translate(engine::Mat4(1.f), Vec3(0, 2, 0)), engine::Color(1, 0, 0)},
       {cube, glm::scale(engine::Mat4(1.f), Vec3(2.f)), {}},
       {nullptr, engine::Mat4(1.f), {}}});
  // The part with a null mesh adds no vertices.
  EXPECT_EQ(merged->vertexCount(), 2 * cube->vertexCount());
  ASSERT_TRUE(merged->hasColors());
  EXPECT_EQ(merged->colors().front(), engine::Color(1, 0, 0));
  // The last vertices come from the second cube, whose tint was given as {}; it comes out white.
  EXPECT_EQ(merged->colors().back(), engine::Color::White());
  EXPECT_EQ(merged->bounds().min(), Vec3(-1, -1, -1));
  // The moved cube reaches y = 2 + 0.5, while the doubled one sets the other limits at 1.
  EXPECT_EQ(merged->bounds().max(), Vec3(1, 2.5f, 1));
}

}  // namespace
