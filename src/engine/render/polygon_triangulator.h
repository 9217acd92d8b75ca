#pragma once
// Triangulates a polygon with holes in the x-y plane by ear clipping. Each hole is first
// joined to the outline by a bridge (a cut from the hole's rightmost vertex to a vertex
// of the outline it can see), which makes one simple ring to clip ears from.
#include <cstdint>
#include <vector>

#include "engine/math.h"

namespace engine {

class PolygonTriangulator {
 public:
  // rings[0] is the outline, the rest are holes inside it; each ring in either winding,
  // without a repeated closing point. Returns triangles as indices into the rings'
  // points taken one ring after the other, each triangle counter-clockwise in x-y
  // (positive area). An outline of fewer than three points gives no triangles.
  static std::vector<std::uint32_t> Triangulate(const std::vector<std::vector<Vec2>>& rings);

  // Twice the signed area: positive for a counter-clockwise ring.
  static double SignedArea2(const std::vector<Vec2>& ring);
  // Crossing-number test; points on the border may go either way.
  static bool Contains(const std::vector<Vec2>& ring, Vec2 p);
};

}  // namespace engine
