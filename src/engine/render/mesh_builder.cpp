/*
 * Generates primitive shapes, extrudes 2D outlines and merges meshes. The shapes collect vertices
 * in a Builder, which turns each triangle towards a given normal, so corners may be listed in
 * either direction; Finish then moves the arrays into a new mesh. Vertices are repeated wherever a
 * normal or uv must differ at the same point. Extrude cleans its rings, sorts them into solids and
 * holes and fixes their direction before it builds caps and walls, because the wall normals depend
 * on that direction. Merge works without the Builder and corrects the winding of mirrored parts
 * itself.
 */
#include "engine/render/mesh_builder.h"

#include <algorithm>
#include <cmath>

#include "engine/render/polygon_triangulator.h"

namespace engine {

namespace {

constexpr float kPiF = glm::pi<float>();

// Collects vertices and triangles; every triangle is wound to face its intended normal.
struct Builder {
  // The three vertex arrays grow together in Vertex, which gives SetData the equal lengths it
  // demands.
  std::vector<Vec3> positions, normals;
  std::vector<Vec2> uvs;
  std::vector<std::uint32_t> indices;

  std::uint32_t Vertex(const Vec3& p, const Vec3& n, const Vec2& uv) {
    positions.push_back(p);
    normals.push_back(n);
    uvs.push_back(uv);
    return std::uint32_t(positions.size() - 1);
  }
  // The corners (0,0,0), (1,0,0), (0,1,0) have the cross product (0,0,1). With facing (0,0,-1) the
  // dot product is -1, so b and c swap. Only the sign matters, so facing need not have unit
  // length.
  void Triangle(std::uint32_t a, std::uint32_t b, std::uint32_t c, const Vec3& facing) {
    const Vec3 n = glm::cross(positions[b] - positions[a], positions[c] - positions[a]);
    if (glm::dot(n, facing) < 0.f) std::swap(b, c);
    indices.insert(indices.end(), {a, b, c});
  }
  // A quad from four corners in order around it; facing comes from its normals.
  void Quad(std::uint32_t a, std::uint32_t b, std::uint32_t c, std::uint32_t d) {
    // The four corners must run around the outline, since both triangles share the diagonal from a
    // to c. A crossed order would make them overlap.
    const Vec3 facing = normals[a] + normals[b] + normals[c] + normals[d];
    Triangle(a, b, c, facing);
    Triangle(a, c, d, facing);
  }
  std::shared_ptr<Mesh> Finish(const char* name) {
    auto mesh = std::make_shared<Mesh>(name);
    // The move empties the arrays, so a Builder serves for one mesh.
    mesh->SetData(std::move(positions), std::move(normals), std::move(uvs), std::move(indices));
    return mesh;
  }
};

Vec3 SafeNormalize(const Vec3& v, const Vec3& fallback) {
  const float len = glm::length(v);
  return len > 1e-12f ? v / len : fallback;
}

// Drops repeated points (the closing one too) and points on a straight line.
std::vector<Vec2> CleanRing(const std::vector<Vec2>& in) {
  std::vector<Vec2> ring;
  ring.reserve(in.size());
  for (const Vec2& p : in) {
    // One infinite or NaN coordinate discards the whole ring; the empty result tells Extrude to
    // skip it.
    if (!std::isfinite(p.x) || !std::isfinite(p.y)) return {};
    // The distance is measured from the last point kept, so a long run of tiny steps still leaves
    // points once they add up.
    if (ring.empty() || glm::distance(ring.back(), p) > 1e-6f) ring.push_back(p);
  }
  while (ring.size() > 1 && glm::distance(ring.front(), ring.back()) <= 1e-6f) ring.pop_back();
  bool changed = true;
  while (changed && ring.size() >= 3) {
    changed = false;
    // Removing a point gives its neighbours a new angle, so the scan starts over after each
    // removal. It ends because each repeat has one point fewer.
    for (size_t i = 0; i < ring.size(); ++i) {
      const Vec2 a = ring[(i + ring.size() - 1) % ring.size()], p = ring[i],
                 b = ring[(i + 1) % ring.size()];
      const double cross =
          double(p.x - a.x) * double(b.y - p.y) - double(p.y - a.y) * double(b.x - p.x);
      const double scale = double(glm::length(p - a)) * double(glm::length(b - p));
      // cross / scale is the sine of the turn at p, which makes the limit independent of the
      // outline's size. For (0,0), (1,0), (2,0) the cross product is 0 and the dot product 1, so
      // the middle point goes. A spike that doubles back also has cross product 0, but its
      // negative dot product keeps it.
      if (std::abs(cross) <= 1e-9 * scale && glm::dot(p - a, b - p) > 0.f) {
        ring.erase(ring.begin() + std::ptrdiff_t(i));
        changed = true;
        break;
      }
    }
  }
  // A ring that encloses practically no area has no inside to fill and is dropped as well.
  if (ring.size() < 3 || std::abs(PolygonTriangulator::SignedArea2(ring)) < 1e-12) return {};
  return ring;
}

}  // namespace

std::shared_ptr<Mesh> MeshBuilder::Box(const Vec3& size) {
  Builder b;
  const Vec3 h = size * 0.5f;
  // Each face gets four vertices of its own, 24 in all, so normals stay flat across the box edges.
  for (int axis = 0; axis < 3; ++axis) {
    // The other two axes follow in cyclic order: for axis 1 (y), u is 2 (z) and v is 0 (x).
    const int u = (axis + 1) % 3, v = (axis + 2) % 3;
    for (float s : {-1.f, 1.f}) {
      Vec3 n(0.f);
      n[axis] = s;
      std::uint32_t idx[4];
      const float corners[4][2] = {{-1, -1}, {1, -1}, {1, 1}, {-1, 1}};
      for (int k = 0; k < 4; ++k) {
        Vec3 p(0.f);
        p[axis] = s * h[axis];
        p[u] = corners[k][0] * h[u];
        p[v] = corners[k][1] * h[v];
        idx[k] = b.Vertex(p, n, Vec2((corners[k][0] + 1) * 0.5f, (corners[k][1] + 1) * 0.5f));
      }
      b.Quad(idx[0], idx[1], idx[2], idx[3]);
    }
  }
  return b.Finish("Box");
}

std::shared_ptr<Mesh> MeshBuilder::RoundedBox(const Vec3& size, float bevel) {
  const Vec3 h = glm::abs(size) * 0.5f;
  // The bevel can take at most half the shortest side: size (2, 4, 6) with bevel 5 gives r = 1.
  // The abs above keeps this upper limit from falling below 0, which std::clamp needs.
  const float r = std::clamp(bevel, 0.f, std::min({h.x, h.y, h.z}));
  if (r <= 0.f) return Box(size);
  Builder b;
  // Point on the face of `axis` for the corner of signs s: the corner pulled in by the
  // bevel along the two other axes.
  auto facePoint = [&](int axis, const Vec3& s) {
    // For a cube of side 2 with bevel 0.25 and signs (1, 1, 1), the point is first (0.75, 0.75,
    // 0.75) and then, for axis 0, (1, 0.75, 0.75).
    Vec3 p = s * (h - Vec3(r));
    p[axis] = s[axis] * h[axis];
    return p;
  };
  auto uvOf = [&](const Vec3& p, int axis) {
    const int u = (axis + 1) % 3, v = (axis + 2) % 3;
    // The uv spans the full box side, not the inset face. In the cube of side 2 with bevel 0.25,
    // the face covers 0.125 to 0.875.
    return Vec2(h[u] > 0 ? p[u] / (2 * h[u]) + 0.5f : 0.5f,
                h[v] > 0 ? p[v] / (2 * h[v]) + 0.5f : 0.5f);
  };
  const float signs[4][2] = {{-1, -1}, {1, -1}, {1, 1}, {-1, 1}};
  // Faces.
  for (int axis = 0; axis < 3; ++axis) {
    const int u = (axis + 1) % 3, v = (axis + 2) % 3;
    for (float s : {-1.f, 1.f}) {
      Vec3 n(0.f);
      n[axis] = s;
      std::uint32_t idx[4];
      for (int k = 0; k < 4; ++k) {
        Vec3 sv(0.f);
        sv[axis] = s;
        sv[u] = signs[k][0];
        sv[v] = signs[k][1];
        const Vec3 p = facePoint(axis, sv);
        idx[k] = b.Vertex(p, n, uvOf(p, axis));
      }
      b.Quad(idx[0], idx[1], idx[2], idx[3]);
    }
  }
  // Edge strips between two faces, along the third axis.
  for (int along = 0; along < 3; ++along) {
    // Each direction has four parallel edges, one for each pair of signs on the other two axes,
    // which makes 12 strips.
    const int a1 = (along + 1) % 3, a2 = (along + 2) % 3;
    for (int k = 0; k < 4; ++k) {
      Vec3 s(0.f);
      s[a1] = signs[k][0];
      s[a2] = signs[k][1];
      Vec3 n(0.f);
      n[a1] = s[a1];
      n[a2] = s[a2];
      n = glm::normalize(n);
      Vec3 sLo = s, sHi = s;
      sLo[along] = -1.f;
      sHi[along] = 1.f;
      // These points coincide with corners of the two adjoining faces, so no gap opens. They
      // become separate vertices because the strip has its own diagonal normal.
      const Vec3 p0 = facePoint(a1, sLo), p1 = facePoint(a1, sHi), p2 = facePoint(a2, sHi),
                 p3 = facePoint(a2, sLo);
      // C++ leaves open the order in which these four Vertex calls run, so vertex numbers may
      // differ between compilers while the shape stays the same.
      b.Quad(b.Vertex(p0, n, uvOf(p0, a1)), b.Vertex(p1, n, uvOf(p1, a1)),
             b.Vertex(p2, n, uvOf(p2, a2)), b.Vertex(p3, n, uvOf(p3, a2)));
    }
  }
  // Corner triangles.
  for (int c = 0; c < 8; ++c) {
    // The three low bits of c choose the signs of x, y and z: c = 5 gives (1, -1, 1).
    const Vec3 s((c & 1) ? 1.f : -1.f, (c & 2) ? 1.f : -1.f, (c & 4) ? 1.f : -1.f);
    const Vec3 n = glm::normalize(s);
    std::uint32_t idx[3];
    for (int axis = 0; axis < 3; ++axis) {
      // One point from each of the three faces that meet here closes the hole between the strips.
      const Vec3 p = facePoint(axis, s);
      idx[axis] = b.Vertex(p, n, uvOf(p, axis));
    }
    b.Triangle(idx[0], idx[1], idx[2], n);
  }
  return b.Finish("RoundedBox");
}

std::shared_ptr<Mesh> MeshBuilder::Sphere(float radius, int lon, int lat) {
  // Fewer than three slices or two stacks would enclose no volume.
  lon = std::max(3, lon);
  lat = std::max(2, lat);
  Builder b;
  for (int y = 0; y <= lat; ++y) {
    const float v = float(y) / float(lat);
    const float theta = v * kPiF;  // 0 at the top pole
    // The last column repeats the first position with u = 1. Without it, the closing slice would
    // run the texture backwards from near 1 to 0.
    for (int x = 0; x <= lon; ++x) {
      const float u = float(x) / float(lon);
      const float phi = u * 2.f * kPiF;
      const Vec3 n(std::sin(theta) * std::cos(phi), std::cos(theta),
                   std::sin(theta) * std::sin(phi));
      b.Vertex(n * radius, n, Vec2(u, 1.f - v));
    }
  }
  // A row holds lon + 1 vertices because of the repeated column, so that is the stride.
  const auto at = [&](int x, int y) { return std::uint32_t(y * (lon + 1) + x); };
  for (int y = 0; y < lat; ++y)
    for (int x = 0; x < lon; ++x) {
      const std::uint32_t a = at(x, y), c = at(x + 1, y), d = at(x + 1, y + 1), e = at(x, y + 1);
      const Vec3 facing = b.normals[a] + b.normals[c] + b.normals[d] + b.normals[e];
      // In the top row a and c both lie on the pole, and in the bottom row d and e do, so one
      // triangle of the pair would have no area. Skipping it leaves 2 * lon * (lat - 1) triangles,
      // 6 for lon 3 and lat 2.
      if (y != 0) b.Triangle(a, c, d, facing);
      if (y != lat - 1) b.Triangle(a, d, e, facing);
    }
  return b.Finish("Sphere");
}

namespace {

// A flat disc at height y facing ny (+1 or -1), as a fan around a centre vertex.
void Disc(Builder& b, float radius, float y, float ny, int segments) {
  const Vec3 n(0.f, ny, 0.f);
  const std::uint32_t centre = b.Vertex(Vec3(0.f, y, 0.f), n, Vec2(0.5f));
  std::uint32_t first = 0, prev = 0;
  for (int i = 0; i < segments; ++i) {
    const float a = 2.f * kPiF * float(i) / float(segments);
    const float c = std::cos(a), s = std::sin(a);
    const std::uint32_t v =
        b.Vertex(Vec3(c * radius, y, s * radius), n, Vec2(0.5f + 0.5f * c, 0.5f + 0.5f * s));
    // The first rim vertex has no predecessor to form a triangle with; it is kept for closing the
    // fan.
    if (i == 0)
      first = v;
    else
      b.Triangle(centre, prev, v, n);
    prev = v;
  }
  // The loop makes segments - 1 triangles and this one closes the circle. The uvs are laid flat
  // over the disc, so no repeated seam vertex is needed.
  b.Triangle(centre, prev, first, n);
}

}  // namespace

std::shared_ptr<Mesh> MeshBuilder::Cylinder(float radius, float height, int segments) {
  segments = std::max(3, segments);
  Builder b;
  const float hy = height * 0.5f;
  // Runs one step past the last segment to repeat the first pair with u = 1 at the texture seam.
  for (int i = 0; i <= segments; ++i) {
    const float u = float(i) / float(segments);
    const float a = 2.f * kPiF * u;
    const Vec3 n(std::cos(a), 0.f, std::sin(a));
    b.Vertex(Vec3(n.x * radius, -hy, n.z * radius), n, Vec2(u, 0.f));
    b.Vertex(Vec3(n.x * radius, hy, n.z * radius), n, Vec2(u, 1.f));
  }
  for (int i = 0; i < segments; ++i) {
    // Bottom vertices have even numbers and top ones odd, so the next column starts at k + 2. The
    // order k, k + 1, k + 3, k + 2 goes around the quad.
    const std::uint32_t k = std::uint32_t(2 * i);
    b.Quad(k, k + 1, k + 3, k + 2);
  }
  // The caps add rim vertices of their own because their normals point straight up or down while
  // the side's point outwards.
  Disc(b, radius, hy, 1.f, segments);
  Disc(b, radius, -hy, -1.f, segments);
  return b.Finish("Cylinder");
}

std::shared_ptr<Mesh> MeshBuilder::Cone(float radius, float height, int segments) {
  segments = std::max(3, segments);
  Builder b;
  const float hy = height * 0.5f;
  // The side normal leans up by the slope: perpendicular to the line base -> apex.
  const float slope = height != 0.f ? radius / height : 0.f;
  for (int i = 0; i < segments; ++i) {
    const float a0 = 2.f * kPiF * float(i) / float(segments);
    const float a1 = 2.f * kPiF * float(i + 1) / float(segments);
    const float am = 0.5f * (a0 + a1);
    const auto sideNormal = [&](float a) {
      // With radius 1 and height 2 the slope is 0.5; the normal (1, 0.5, 0) is perpendicular to
      // the side line (-1, 2, 0), as -1 + 1 = 0.
      return glm::normalize(Vec3(std::cos(a), slope, std::sin(a)));
    };
    const std::uint32_t p0 = b.Vertex(Vec3(std::cos(a0) * radius, -hy, std::sin(a0) * radius),
                                      sideNormal(a0), Vec2(float(i) / float(segments), 0.f));
    const std::uint32_t p1 = b.Vertex(Vec3(std::cos(a1) * radius, -hy, std::sin(a1) * radius),
                                      sideNormal(a1), Vec2(float(i + 1) / float(segments), 0.f));
    // Each segment has its own apex vertex, since no single normal fits the tip. It takes the
    // normal and the u from the middle of the segment.
    const std::uint32_t apex = b.Vertex(Vec3(0.f, hy, 0.f), sideNormal(am),
                                        Vec2((float(i) + 0.5f) / float(segments), 1.f));
    b.Triangle(p0, p1, apex, sideNormal(am));
  }
  Disc(b, radius, -hy, -1.f, segments);
  return b.Finish("Cone");
}

std::shared_ptr<Mesh> MeshBuilder::Torus(float majorRadius, float minorRadius, int majorSegments,
                                         int minorSegments) {
  majorSegments = std::max(3, majorSegments);
  minorSegments = std::max(3, minorSegments);
  Builder b;
  // Both loops run one step further than the segment count, repeating the first ring and the first
  // point of each ring for the texture seams.
  for (int i = 0; i <= majorSegments; ++i) {
    const float u = float(i) / float(majorSegments);
    const float a = 2.f * kPiF * u;
    const Vec3 dir(std::cos(a), 0.f, std::sin(a));
    for (int j = 0; j <= minorSegments; ++j) {
      const float v = float(j) / float(minorSegments);
      const float t = 2.f * kPiF * v;
      // The normal turns within the plane of dir and the y axis: at t = 0 it points away from the
      // centre, at a quarter turn straight up.
      const Vec3 n = dir * std::cos(t) + Vec3(0.f, std::sin(t), 0.f);
      b.Vertex(dir * majorRadius + n * minorRadius, n, Vec2(u, v));
    }
  }
  // One ring around the tube takes minorSegments + 1 numbers, including the repeated point.
  const auto at = [&](int i, int j) { return std::uint32_t(i * (minorSegments + 1) + j); };
  for (int i = 0; i < majorSegments; ++i)
    for (int j = 0; j < minorSegments; ++j)
      b.Quad(at(i, j), at(i + 1, j), at(i + 1, j + 1), at(i, j + 1));
  return b.Finish("Torus");
}

std::shared_ptr<Mesh> MeshBuilder::Plane(Vec2 size, int subdivisions) {
  subdivisions = std::max(1, subdivisions);
  Builder b;
  const Vec3 n(0.f, 1.f, 0.f);
  for (int z = 0; z <= subdivisions; ++z)
    for (int x = 0; x <= subdivisions; ++x) {
      const float u = float(x) / float(subdivisions), v = float(z) / float(subdivisions);
      // size.y is the extent along z, since the plane lies flat. Two subdivisions give 9 vertices
      // and 8 triangles.
      b.Vertex(Vec3((u - 0.5f) * size.x, 0.f, (v - 0.5f) * size.y), n, Vec2(u, v));
    }
  const auto at = [&](int x, int z) { return std::uint32_t(z * (subdivisions + 1) + x); };
  for (int z = 0; z < subdivisions; ++z)
    for (int x = 0; x < subdivisions; ++x)
      b.Quad(at(x, z), at(x + 1, z), at(x + 1, z + 1), at(x, z + 1));
  return b.Finish("Plane");
}

std::shared_ptr<Mesh> MeshBuilder::Quad(Vec2 size) {
  Builder b;
  // Facing -z makes the quad visible to a viewer looking along +z, with u growing to the right.
  const Vec3 n(0.f, 0.f, -1.f);
  const Vec2 h = size * 0.5f;
  b.Quad(b.Vertex(Vec3(-h.x, -h.y, 0.f), n, Vec2(0.f, 0.f)),
         b.Vertex(Vec3(h.x, -h.y, 0.f), n, Vec2(1.f, 0.f)),
         b.Vertex(Vec3(h.x, h.y, 0.f), n, Vec2(1.f, 1.f)),
         b.Vertex(Vec3(-h.x, h.y, 0.f), n, Vec2(0.f, 1.f)));
  return b.Finish("Quad");
}

std::shared_ptr<Mesh> MeshBuilder::Extrude(const std::vector<std::vector<Vec2>>& outlines,
                                           float depth, float smoothAngleDegrees) {
  std::vector<std::vector<Vec2>> rings;
  for (const auto& o : outlines) {
    auto r = CleanRing(o);
    if (!r.empty()) rings.push_back(std::move(r));
  }
  Builder b;
  // When no ring survives cleaning, the caller gets an empty mesh, not a null pointer.
  if (rings.empty()) return b.Finish("Extrusion");

  // Nesting: a ring inside an even number of others is solid, inside an odd number a
  // hole of the smallest ring around it.
  const size_t n = rings.size();
  std::vector<int> level(n, 0);
  std::vector<int> parent(n, -1);
  std::vector<double> area(n);
  for (size_t i = 0; i < n; ++i) area[i] = std::abs(PolygonTriangulator::SignedArea2(rings[i]));
  for (size_t i = 0; i < n; ++i)
    for (size_t j = 0; j < n; ++j) {
      // Only a strictly larger ring can contain another, so two equal rings never count as inside
      // each other.
      if (i == j || area[j] <= area[i]) continue;
      // Testing a single point is enough as long as rings do not cross, because then the whole
      // ring lies on the same side.
      if (!PolygonTriangulator::Contains(rings[j], rings[i][0])) continue;
      ++level[i];
      // The smallest container becomes the parent. For nested squares with sides 10, 6 and 2 the
      // levels are 0, 1 and 2, and the innermost one, solid again, has the middle one as parent.
      if (parent[i] < 0 || area[size_t(parent[i])] > area[j]) parent[i] = int(j);
    }
  // Solid rings counter-clockwise, holes clockwise: the solid is then always on the
  // left of a ring's direction, and the wall's outward normal on its right.
  for (size_t i = 0; i < n; ++i) {
    const bool ccw = PolygonTriangulator::SignedArea2(rings[i]) > 0;
    if (ccw != (level[i] % 2 == 0)) std::reverse(rings[i].begin(), rings[i].end());
  }

  // The cap uvs use one rectangle around all rings, so separate pieces share a single continuous
  // texture.
  Vec2 lo = rings[0][0], hi = rings[0][0];
  for (const auto& r : rings)
    for (const Vec2& p : r) {
      lo = glm::min(lo, p);
      hi = glm::max(hi, p);
    }
  const Vec2 span = glm::max(hi - lo, Vec2(1e-6f));
  const float zf = -0.5f * depth, zb = 0.5f * depth;

  // Caps, one polygon (solid ring with its holes) at a time.
  for (size_t i = 0; i < n; ++i) {
    // A hole is handled together with its parent; a solid inside a hole starts a polygon of its
    // own.
    if (level[i] % 2 != 0) continue;
    std::vector<std::vector<Vec2>> poly{rings[i]};
    for (size_t j = 0; j < n; ++j)
      if (parent[j] == int(i) && level[j] % 2 == 1) poly.push_back(rings[j]);
    // The triangle indices count through the points of poly ring by ring, so the caps must add
    // their vertices in that same order, offset by base. One triangulation serves both caps, as
    // Triangle turns it for each side.
    const std::vector<std::uint32_t> tris = PolygonTriangulator::Triangulate(poly);
    for (float side : {-1.f, 1.f}) {
      const Vec3 normal(0.f, 0.f, side);
      const float z = side < 0 ? zf : zb;
      const std::uint32_t base = std::uint32_t(b.positions.size());
      for (const auto& ring : poly)
        for (const Vec2& p : ring) {
          Vec2 uv = (p - lo) / span;
          if (side > 0) uv.x = 1.f - uv.x;  // the back reads mirrored from behind
          b.Vertex(Vec3(p, z), normal, uv);
        }
      for (size_t t = 0; t + 2 < tris.size(); t += 3)
        b.Triangle(base + tris[t], base + tris[t + 1], base + tris[t + 2], normal);
    }
  }

  // Side walls.
  const float cosSmooth = std::cos(glm::radians(std::clamp(smoothAngleDegrees, 0.f, 180.f)));
  for (const auto& ring : rings) {
    const size_t m = ring.size();
    std::vector<Vec3> edgeNormal(m);
    for (size_t k = 0; k < m; ++k) {
      const Vec2 d = ring[(k + 1) % m] - ring[k];
      // This is the direction turned a quarter to the right: an edge along (1, 0) gets (0, -1),
      // which points out of the bottom of a counter-clockwise ring. On a clockwise hole it points
      // into the opening.
      edgeNormal[k] = SafeNormalize(Vec3(d.y, -d.x, 0.f), Vec3(1.f, 0.f, 0.f));
    }
    // The normal of edge k at its start (corner k) and its end (corner k+1).
    auto cornerNormal = [&](size_t edge, size_t other) {
      const Vec3 a = edgeNormal[edge], c = edgeNormal[other];
      // Both edges at a smooth corner compute the same sum, so their normals match there. At a
      // square corner the dot product is 0; with a limit of 30 degrees the threshold is 0.866, so
      // each edge keeps its own normal and the corner stays sharp.
      return glm::dot(a, c) >= cosSmooth ? SafeNormalize(a + c, a) : a;
    };
    // u grows with the length walked along the ring, in outline units, and so goes beyond 1 on
    // long outlines; v runs from 0 at the front to 1 at the back.
    float u = 0.f;
    for (size_t k = 0; k < m; ++k) {
      const Vec2 p = ring[k], q = ring[(k + 1) % m];
      const float len = glm::distance(p, q);
      // Adding m before subtracting 1 keeps the unsigned index from wrapping at k = 0.
      const Vec3 n0 = cornerNormal(k, (k + m - 1) % m), n1 = cornerNormal(k, (k + 1) % m);
      const std::uint32_t a = b.Vertex(Vec3(p, zf), n0, Vec2(u, 0.f));
      const std::uint32_t c = b.Vertex(Vec3(q, zf), n1, Vec2(u + len, 0.f));
      const std::uint32_t d = b.Vertex(Vec3(q, zb), n1, Vec2(u + len, 1.f));
      const std::uint32_t e = b.Vertex(Vec3(p, zb), n0, Vec2(u, 1.f));
      // The winding follows the true edge normal, as the corner normals may lean towards the
      // neighbouring edges.
      b.Triangle(a, c, d, edgeNormal[k]);
      b.Triangle(a, d, e, edgeNormal[k]);
      u += len;
    }
  }
  return b.Finish("Extrusion");
}

std::shared_ptr<Mesh> MeshBuilder::Merge(const std::vector<MeshPart>& parts) {
  // A mesh has colours for all its vertices or for none, so one coloured or tinted part makes the
  // uncoloured ones contribute white.
  bool anyColor = false;
  for (const auto& part : parts)
    if (part.mesh && (part.mesh->hasColors() || part.color)) anyColor = true;
  std::vector<Vec3> positions, normals;
  std::vector<Vec2> uvs;
  std::vector<Color> colors;
  std::vector<std::uint32_t> indices;
  for (const auto& part : parts) {
    if (!part.mesh) continue;
    const Mesh& src = *part.mesh;
    // Taken before this part's vertices are added, it shifts the part's indices to their place in
    // the merged arrays.
    const std::uint32_t base = std::uint32_t(positions.size());
    const glm::mat3 linear(part.transform);
    // The inverse transpose keeps normals perpendicular under uneven scaling: stretching x by 2
    // turns (1, 1, 0) into (0.5, 1, 0) before normalizing, whereas the plain matrix would give (2,
    // 1, 0).
    const glm::mat3 normalMatrix = glm::transpose(glm::inverse(linear));
    // A negative determinant means the transform mirrors the part, which reverses its winding;
    // swapping the last two indices below restores it.
    const bool mirrored = glm::determinant(linear) < 0.f;
    for (size_t i = 0; i < src.vertexCount(); ++i) {
      positions.push_back(Vec3(part.transform * Vec4(src.positions()[i], 1.f)));
      // Zero normals, which SetData fills in when none were given, stay zero here and do not
      // become NaN.
      normals.push_back(SafeNormalize(normalMatrix * src.normals()[i], src.normals()[i]));
      uvs.push_back(src.uvs()[i]);
      if (anyColor) {
        Color c = src.hasColors() ? src.colors()[i] : Color::White();
        if (part.color)
          c = Color(c.r * part.color->r, c.g * part.color->g, c.b * part.color->b,
                    c.a * part.color->a);
        colors.push_back(c);
      }
    }
    const auto& idx = src.indices();
    for (size_t t = 0; t + 2 < idx.size(); t += 3) {
      indices.push_back(base + idx[t]);
      indices.push_back(base + (mirrored ? idx[t + 2] : idx[t + 1]));
      indices.push_back(base + (mirrored ? idx[t + 1] : idx[t + 2]));
    }
  }
  auto mesh = std::make_shared<Mesh>("Merged");
  mesh->SetData(std::move(positions), std::move(normals), std::move(uvs), std::move(indices),
                std::move(colors));
  return mesh;
}

}  // namespace engine
