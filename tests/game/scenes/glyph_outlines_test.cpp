// Glyph outlines: clean simple contours with their counters inside, the size every
// glyph shares, solids when extruded, and shapes that tell look-alikes apart.
#include "game/scenes/glyph_outlines.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <bitset>
#include <cmath>
#include <map>
#include <string>
#include <vector>

#include "../../engine/render/mesh_checks.h"
#include "engine/render/mesh.h"
#include "game/scenes/baked_glyph_outlines.h"
#include "game/scenes/glyph_meshes.h"

namespace Brisvane {
namespace {

using engine::Vec2;
using Outline = std::vector<Vec2>;

const std::string kAll = "ABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789";

double SignedArea(const Outline& ring) {
  double sum = 0.0;
  for (size_t i = 0; i < ring.size(); ++i) {
    const Vec2 a = ring[i], b = ring[(i + 1) % ring.size()];
    sum += double(a.x) * b.y - double(b.x) * a.y;
  }
  return 0.5 * sum;
}

double Orient(Vec2 a, Vec2 b, Vec2 c) {
  return (double(b.x) - a.x) * (double(c.y) - a.y) - (double(b.y) - a.y) * (double(c.x) - a.x);
}

// Whether the closed segments ab and cd share any point (touching counts).
bool SegmentsMeet(Vec2 a, Vec2 b, Vec2 c, Vec2 d) {
  const double d1 = Orient(c, d, a), d2 = Orient(c, d, b), d3 = Orient(a, b, c),
               d4 = Orient(a, b, d);
  if (((d1 > 0 && d2 < 0) || (d1 < 0 && d2 > 0)) && ((d3 > 0 && d4 < 0) || (d3 < 0 && d4 > 0)))
    return true;
  const auto onSegment = [](Vec2 p, Vec2 q, Vec2 r, double o) {
    return o == 0 && std::min(p.x, q.x) <= r.x && r.x <= std::max(p.x, q.x) &&
           std::min(p.y, q.y) <= r.y && r.y <= std::max(p.y, q.y);
  };
  return onSegment(c, d, a, d1) || onSegment(c, d, b, d2) || onSegment(a, b, c, d3) ||
         onSegment(a, b, d, d4);
}

bool Inside(const Outline& ring, Vec2 p) {
  bool in = false;
  for (size_t i = 0, j = ring.size() - 1; i < ring.size(); j = i++) {
    const Vec2 a = ring[i], b = ring[j];
    if ((a.y > p.y) != (b.y > p.y) && p.x < a.x + (p.y - a.y) * (b.x - a.x) / (b.y - a.y)) in = !in;
  }
  return in;
}

// The glyph's filled area on a 120 x 120 grid of points over [-0.6, 0.6] x [0, 1.2].
constexpr int kGrid = 120;
using Coverage = std::bitset<kGrid * kGrid>;
Coverage Rasterise(const std::vector<Outline>& outlines) {
  Coverage bits;
  for (int j = 0; j < kGrid; ++j)
    for (int i = 0; i < kGrid; ++i) {
      const Vec2 p(-0.6f + (float(i) + 0.5f) * 0.01f, (float(j) + 0.5f) * 0.01f);
      bool in = false;
      for (const Outline& o : outlines) in = in != Inside(o, p);
      bits[size_t(j * kGrid + i)] = in;
    }
  return bits;
}

// The game reads the table baked at build time; it must hold exactly what the tracer
// makes now (a table left over from an older tracer fails here).
TEST(GlyphOutlines, TheBakedTableHoldsExactlyTheTracedOutlines) {
  for (char c : kAll + "az") {
    const std::vector<Outline> traced = GlyphOutlines(c), baked = BakedGlyphOutlines(c);
    ASSERT_EQ(baked.size(), traced.size()) << c;
    for (size_t k = 0; k < traced.size(); ++k) {
      ASSERT_EQ(baked[k].size(), traced[k].size()) << c << " contour " << k;
      for (size_t i = 0; i < traced[k].size(); ++i)
        EXPECT_TRUE(baked[k][i] == traced[k][i]) << c << " contour " << k << " point " << i;
    }
  }
  EXPECT_TRUE(BakedGlyphOutlines('#').empty());
  EXPECT_TRUE(BakedGlyphOutlines(' ').empty());
}

TEST(GlyphOutlines, EveryGlyphIsClosedSimpleAndOfTheSharedSize) {
  for (char c : kAll) {
    SCOPED_TRACE(std::string("glyph ") + c);
    const std::vector<Outline> outlines = GlyphOutlines(c);
    ASSERT_FALSE(outlines.empty());

    struct Edge {
      size_t ring, index;
      Vec2 a, b;
    };
    std::vector<Edge> edges;
    Vec2 lo(1e9f), hi(-1e9f);
    for (size_t r = 0; r < outlines.size(); ++r) {
      const Outline& o = outlines[r];
      ASSERT_GE(o.size(), 3u);
      EXPECT_GT(std::abs(SignedArea(o)), 1e-3);
      for (size_t i = 0; i < o.size(); ++i) {
        const Vec2 a = o[i], b = o[(i + 1) % o.size()];
        ASSERT_GT(glm::distance(a, b), 1e-6f) << "point " << i << " of contour " << r << " repeats";
        edges.push_back({r, i, a, b});
        lo = glm::min(lo, a);
        hi = glm::max(hi, a);
      }
    }
    // No contour crosses or touches itself or another, apart from neighbouring edges
    // sharing their corner.
    for (size_t e = 0; e < edges.size(); ++e)
      for (size_t f = e + 1; f < edges.size(); ++f) {
        const Edge &p = edges[e], &q = edges[f];
        if (p.ring == q.ring) {
          const size_t n = outlines[p.ring].size();
          if (q.index == p.index + 1 || (p.index == 0 && q.index == n - 1)) continue;
        }
        ASSERT_FALSE(SegmentsMeet(p.a, p.b, q.a, q.b))
            << "edge " << p.index << " of contour " << p.ring << " meets edge " << q.index
            << " of contour " << q.ring;
      }
    EXPECT_NEAR(lo.y, 0.f, 1e-5f);
    EXPECT_NEAR(hi.y, kGlyphCapHeight, 1e-5f);
    EXPECT_NEAR(lo.x + hi.x, 0.f, 1e-5f) << "not centred on x";
    EXPECT_GE(hi.x - lo.x, 0.7f);
    EXPECT_LE(hi.x - lo.x, 1.1f);
  }
}

TEST(GlyphOutlines, CountersAreHolesInsideTheOneOuterContour) {
  const std::map<char, size_t> counters = {{'A', 1}, {'B', 2}, {'D', 1}, {'O', 1},
                                           {'P', 1}, {'Q', 1}, {'R', 1}, {'0', 1},
                                           {'4', 1}, {'6', 1}, {'8', 2}, {'9', 1}};
  for (char c : kAll) {
    SCOPED_TRACE(std::string("glyph ") + c);
    const std::vector<Outline> outlines = GlyphOutlines(c);
    std::vector<const Outline*> outer, holes;
    for (const Outline& o : outlines) (SignedArea(o) > 0 ? outer : holes).push_back(&o);
    ASSERT_EQ(outer.size(), 1u) << "outer contours run counter-clockwise, one per glyph";
    const auto it = counters.find(c);
    EXPECT_EQ(holes.size(), it == counters.end() ? 0u : it->second);
    for (const Outline* hole : holes) {
      for (Vec2 p : *hole) ASSERT_TRUE(Inside(*outer[0], p)) << "a counter leaks out";
      for (const Outline* other : holes) {
        if (other == hole) continue;
        EXPECT_FALSE(Inside(*other, (*hole)[0])) << "a counter inside a counter";
      }
    }
  }
}

TEST(GlyphOutlines, LowerCaseReadsAsUpperCaseAndOtherCharactersHaveNone) {
  EXPECT_EQ(GlyphOutlines('q'), GlyphOutlines('Q'));
  EXPECT_EQ(GlyphOutlines('a'), GlyphOutlines('A'));
  for (char c : {' ', '+', '#', '@', '[', '/', ':', '\0', '\x7f', static_cast<char>(0xC4)})
    EXPECT_TRUE(GlyphOutlines(c).empty()) << int(c);
}

TEST(GlyphOutlines, GlyphMeshesExtrudeThemIntoClosedSolidsWithinTheGlyphBox) {
  for (char c : kAll) {
    SCOPED_TRACE(std::string("glyph ") + c);
    const std::vector<Outline> outlines = GlyphOutlines(c);
    const auto mesh = GlyphMesh(c);
    ASSERT_NE(mesh, nullptr);
    ASSERT_GT(mesh->triangleCount(), 0u);
    EXPECT_TRUE(mesh_checks::IsClosed(*mesh));
    EXPECT_TRUE(mesh_checks::NormalsMatchWinding(*mesh));
    // The solid's volume is the outline's area (counters taken out) times the depth: the
    // mesh is these outlines, no counter was filled and no part was lost.
    double area = 0.0;
    for (const Outline& o : outlines) area += SignedArea(o);
    EXPECT_NEAR(mesh_checks::SignedVolume(*mesh), area * 0.4, 1e-3 * area);
    const engine::Bounds b = mesh->bounds();
    EXPECT_NEAR(b.min().y, 0.f, 1e-4f);
    EXPECT_NEAR(b.max().y, kGlyphCapHeight, 1e-4f);
    EXPECT_NEAR(b.center.x, 0.f, 1e-4f);
    EXPECT_NEAR(b.min().z, -0.2f, 1e-4f);
    EXPECT_NEAR(b.max().z, 0.2f, 1e-4f);
  }
}

TEST(GlyphOutlines, EveryTwoGlyphsDifferClearlyLookAlikesIncluded) {
  std::vector<Coverage> shapes;
  for (char c : kAll) shapes.push_back(Rasterise(GlyphOutlines(c)));
  // Each pair differs on at least 2% of the box: a visible stroke's worth, not a nudge.
  const size_t least = kGrid * kGrid / 50;
  for (size_t i = 0; i < shapes.size(); ++i)
    for (size_t j = i + 1; j < shapes.size(); ++j)
      EXPECT_GE((shapes[i] ^ shapes[j]).count(), least) << kAll[i] << " and " << kAll[j];
  const auto differ = [&](char a, char b) {
    return (shapes[kAll.find(a)] ^ shapes[kAll.find(b)]).count();
  };
  for (const auto& [a, b] : std::vector<std::pair<char, char>>{
           {'O', '0'}, {'O', 'Q'}, {'0', 'Q'}, {'I', '1'}, {'S', '5'}, {'B', '8'}, {'Z', '2'}})
    EXPECT_GE(differ(a, b), 2 * least) << a << " and " << b;
}

TEST(GlyphOutlines, ReadTheRightWayRoundFromTheFront) {
  // Seen from the front, x runs to the right: L and F have their stems on the left, J
  // its stem on the right, 7 its foot on the left and P its bowl on the right.
  const auto leftShare = [](char c, float y0, float y1) {
    const Coverage bits = Rasterise(GlyphOutlines(c));
    double left = 0, all = 0;
    for (int j = int(y0 * 100); j < int(y1 * 100); ++j)
      for (int i = 0; i < kGrid; ++i)
        if (bits[size_t(j * kGrid + i)]) {
          all += 1;
          if (i < kGrid / 2) left += 1;
        }
    return all > 0 ? left / all : 0.5;
  };
  EXPECT_GT(leftShare('L', 0.3f, 1.2f), 0.8);
  EXPECT_GT(leftShare('F', 0.2f, 0.5f), 0.8);
  EXPECT_LT(leftShare('J', 0.4f, 1.f), 0.2);
  EXPECT_GT(leftShare('7', 0.f, 0.3f), 0.6);
  EXPECT_GT(leftShare('P', 0.f, 0.4f), 0.8);
  EXPECT_LT(leftShare('P', 0.6f, 0.9f), 0.5);
}

}  // namespace
}  // namespace Brisvane
