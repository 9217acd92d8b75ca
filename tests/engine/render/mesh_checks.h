#pragma once
// Checks of mesh geometry shared by the render tests: closed surfaces, outward faces.
#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <string>
#include <tuple>

#include "engine/render/mesh.h"

namespace mesh_checks {

// Vertices at the same place count as one (builders split vertices for hard edges).
inline std::tuple<long, long, long> Key(const engine::Vec3& p) {
  return {std::lround(p.x * 1e4), std::lround(p.y * 1e4), std::lround(p.z * 1e4)};
}

// Every edge is used by exactly two triangles, once in each direction: the surface is
// closed and its triangles wind consistently.
inline ::testing::AssertionResult IsClosed(const engine::Mesh& m) {
  using K = std::tuple<long, long, long>;
  std::map<std::pair<K, K>, int> directed;
  const auto& idx = m.indices();
  const auto& pos = m.positions();
  for (size_t t = 0; t + 2 < idx.size(); t += 3)
    for (int e = 0; e < 3; ++e) {
      const K a = Key(pos[idx[t + size_t(e)]]), b = Key(pos[idx[t + size_t((e + 1) % 3)]]);
      if (a == b) continue;  // a pole's degenerate edge
      ++directed[{a, b}];
    }
  for (const auto& [edge, count] : directed) {
    const auto back = directed.find({edge.second, edge.first});
    if (count != 1 || back == directed.end() || back->second != 1)
      return ::testing::AssertionFailure()
             << "edge used " << count << " times forward and "
             << (back == directed.end() ? 0 : back->second) << " times backward";
  }
  return ::testing::AssertionSuccess();
}

// Volume by the divergence theorem: positive when the triangles face outward.
inline double SignedVolume(const engine::Mesh& m) {
  double v = 0;
  const auto& idx = m.indices();
  const auto& pos = m.positions();
  for (size_t t = 0; t + 2 < idx.size(); t += 3) {
    const glm::dvec3 a(pos[idx[t]]), b(pos[idx[t + 1]]), c(pos[idx[t + 2]]);
    v += glm::dot(a, glm::cross(b, c)) / 6.0;
  }
  return v;
}

// Each triangle's winding agrees with the normals stored at its corners.
inline ::testing::AssertionResult NormalsMatchWinding(const engine::Mesh& m) {
  const auto& idx = m.indices();
  const auto& pos = m.positions();
  const auto& nrm = m.normals();
  for (size_t t = 0; t + 2 < idx.size(); t += 3) {
    const engine::Vec3 g = glm::cross(pos[idx[t + 1]] - pos[idx[t]], pos[idx[t + 2]] - pos[idx[t]]);
    if (glm::length(g) < 1e-9f) continue;
    for (int k = 0; k < 3; ++k) {
      const engine::Vec3 n = nrm[idx[t + size_t(k)]];
      if (std::abs(glm::length(n) - 1.f) > 1e-3f)
        return ::testing::AssertionFailure() << "normal not unit length at triangle " << t / 3;
      if (glm::dot(glm::normalize(g), n) <= 0.f)
        return ::testing::AssertionFailure()
               << "triangle " << t / 3 << " winds against its normals";
    }
  }
  return ::testing::AssertionSuccess();
}

}  // namespace mesh_checks
