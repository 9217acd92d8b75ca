/*
 * Holds vertex arrays that run parallel to the positions, and checks incoming arrays before
 * storing them, so a refused call leaves the mesh as it was. SetData and Clear bring the bounds up
 * to date before raising the version. RecalculateBounds alone leaves the version unchanged.
 */
#include "engine/render/mesh.h"

namespace engine {

bool Mesh::SetData(std::vector<Vec3> positions, std::vector<Vec3> normals, std::vector<Vec2> uvs,
                   std::vector<std::uint32_t> indices, std::vector<Color> colors) {
  const size_t n = positions.size();
  if ((!normals.empty() && normals.size() != n) || (!uvs.empty() && uvs.size() != n) ||
      (!colors.empty() && colors.size() != n) || indices.size() % 3 != 0)
    return false;
  // With n = 0 any index fails, so an empty mesh can have no triangles.
  for (std::uint32_t i : indices)
    if (i >= n) return false;
  // Filling the gaps lets other code index normals and uvs by vertex number without checking their
  // sizes.
  if (normals.empty()) normals.assign(n, Vec3(0.f));
  if (uvs.empty()) uvs.assign(n, Vec2(0.f));
  positions_ = std::move(positions);
  normals_ = std::move(normals);
  uvs_ = std::move(uvs);
  indices_ = std::move(indices);
  colors_ = std::move(colors);
  RecalculateBounds();
  ++version_;
  return true;
}

bool Mesh::SetColors(std::vector<Color> colors) {
  if (!colors.empty() && colors.size() != positions_.size()) return false;
  colors_ = std::move(colors);
  ++version_;
  return true;
}

void Mesh::SetUniformColor(const Color& c) {
  colors_.assign(positions_.size(), c);
  ++version_;
}

void Mesh::Clear() {
  positions_.clear();
  normals_.clear();
  uvs_.clear();
  colors_.clear();
  indices_.clear();
  bounds_ = Bounds();
  ++version_;
}

void Mesh::RecalculateNormals() {
  normals_.assign(positions_.size(), Vec3(0.f));
  for (size_t t = 0; t + 2 < indices_.size(); t += 3) {
    const std::uint32_t a = indices_[t], b = indices_[t + 1], c = indices_[t + 2];
    // The cross product's length is twice the area: larger faces weigh more.
    const Vec3 n = glm::cross(positions_[b] - positions_[a], positions_[c] - positions_[a]);
    normals_[a] += n;
    normals_[b] += n;
    normals_[c] += n;
  }
  for (auto& n : normals_) {
    // A vertex that no triangle uses, or whose face normals cancel out, has length 0 and gets the
    // up vector instead of a division by zero.
    const float len = glm::length(n);
    n = len > 1e-12f ? n / len : Vec3(0.f, 1.f, 0.f);
  }
  ++version_;
}

void Mesh::RecalculateBounds() {
  if (positions_.empty()) {
    bounds_ = Bounds();
    return;
  }
  // Starting from the first vertex, not from zero, keeps the origin out of the box unless the mesh
  // reaches it.
  Vec3 lo = positions_[0], hi = positions_[0];
  for (const auto& p : positions_) {
    lo = glm::min(lo, p);
    hi = glm::max(hi, p);
  }
  bounds_ = Bounds::FromMinMax(lo, hi);
}

}  // namespace engine
