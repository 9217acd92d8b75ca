#pragma once
// Triangle mesh data: positions, normals, uvs, optional vertex colours and triangle
// indices, with local bounds and a version that changes on every edit so a renderer
// knows when to upload it again. Meshes are shared between renderers through
// std::shared_ptr<Mesh>.
//
// Winding: a triangle (a, b, c) faces the side that cross(b - a, c - a) points to, and
// every builder points that to the outside. In the engine's left-handed world (x right,
// y up, z forward) such a front face reads clockwise on screen, so the renderer takes
// clockwise triangles as front faces.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/math.h"
#include "engine/render/bounds.h"

namespace engine {

class Mesh {
 public:
  Mesh() = default;
  explicit Mesh(std::string name) : name_(std::move(name)) {}

  const std::string& name() const { return name_; }
  void SetName(std::string name) { name_ = std::move(name); }

  const std::vector<Vec3>& positions() const { return positions_; }
  const std::vector<Vec3>& normals() const { return normals_; }
  const std::vector<Vec2>& uvs() const { return uvs_; }
  const std::vector<Color>& colors() const { return colors_; }  // empty or one per vertex
  const std::vector<std::uint32_t>& indices() const { return indices_; }
  size_t vertexCount() const { return positions_.size(); }
  size_t triangleCount() const { return indices_.size() / 3; }
  bool hasColors() const { return !colors_.empty(); }

  // Replace the data; the version goes up. Normals, uvs and colours must be empty or
  // one per position (missing normals and uvs are filled with zeros); indices must come
  // in threes and stay below the vertex count. On bad input nothing changes and false is
  // returned.
  bool SetData(std::vector<Vec3> positions, std::vector<Vec3> normals, std::vector<Vec2> uvs,
               std::vector<std::uint32_t> indices, std::vector<Color> colors = {});
  bool SetColors(std::vector<Color> colors);
  // Sets every vertex colour to c.
  void SetUniformColor(const Color& c);
  void Clear();

  // Smooth normals from the triangles (area weighted), for meshes built without them.
  void RecalculateNormals();
  // Local bounds from the positions (a zero box at the origin for an empty mesh).
  void RecalculateBounds();
  const Bounds& bounds() const { return bounds_; }

  // Goes up with every change of the data.
  std::uint64_t version() const { return version_; }

 private:
  std::string name_;
  std::vector<Vec3> positions_;
  std::vector<Vec3> normals_;
  std::vector<Vec2> uvs_;
  std::vector<Color> colors_;
  std::vector<std::uint32_t> indices_;
  Bounds bounds_;
  std::uint64_t version_ = 0;
};

}  // namespace engine
