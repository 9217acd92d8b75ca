#pragma once
// Directions to push vertices out along for the inverted-hull outline. A mesh with hard
// edges (a box, the side walls of a letter) has several vertices at one corner with
// different normals; pushing each along its own normal would tear the hull open at every
// edge. Here all vertices at the same place get the same direction: the normalised sum of
// the distinct normals found there.
#include <vector>

#include "engine/math.h"

namespace platform {

class OutlineNormals {
 public:
  // One direction per position. `normals` may be shorter than `positions` (missing ones
  // count as zero); a place whose normals cancel out keeps its first normal.
  static std::vector<engine::Vec3> Compute(const std::vector<engine::Vec3>& positions,
                                           const std::vector<engine::Vec3>& normals);
};

}  // namespace platform
