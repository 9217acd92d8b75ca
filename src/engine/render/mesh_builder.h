#pragma once
// Procedural meshes for the scene builders: primitives, extruded outlines (letters,
// digits, signs) and merged parts (coins, bombs, cannons, tanks). Every mesh comes out
// centred on the origin, with outward-facing triangles (see mesh.h) and its bounds set.
#include <memory>
#include <optional>
#include <vector>

#include "engine/math.h"
#include "engine/render/mesh.h"

namespace engine {

// One part of a merged mesh: the mesh, where it goes, and an optional tint that is
// multiplied into its vertex colours (white where it has none).
struct MeshPart {
  std::shared_ptr<const Mesh> mesh;
  Mat4 transform{1.f};
  std::optional<Color> color;
};

class MeshBuilder {
 public:
  // A box of the given size with one flat normal per face (24 vertices, 12 triangles).
  static std::shared_ptr<Mesh> Box(const Vec3& size = Vec3(1.f));
  // A box whose edges and corners are cut off by `bevel` (clamped to half the smallest
  // side): six faces, twelve slanted edge strips and eight corner triangles.
  static std::shared_ptr<Mesh> RoundedBox(const Vec3& size, float bevel);
  // A uv sphere; uv.x runs around (longitude), uv.y from the bottom pole to the top.
  static std::shared_ptr<Mesh> Sphere(float radius = 0.5f, int longitudeSegments = 24,
                                      int latitudeSegments = 16);
  // A cylinder along y from -height/2 to +height/2 with flat caps.
  static std::shared_ptr<Mesh> Cylinder(float radius = 0.5f, float height = 1.f, int segments = 24);
  // A cone along y: base disc at -height/2, apex at +height/2.
  static std::shared_ptr<Mesh> Cone(float radius = 0.5f, float height = 1.f, int segments = 24);
  // A ring around the y axis in the x-z plane.
  static std::shared_ptr<Mesh> Torus(float majorRadius = 0.5f, float minorRadius = 0.15f,
                                     int majorSegments = 32, int minorSegments = 12);
  // A flat square in the x-z plane facing +y, split into subdivisions² cells.
  static std::shared_ptr<Mesh> Plane(Vec2 size = Vec2(1.f), int subdivisions = 1);
  // A flat square in the x-y plane facing -z (towards a camera looking along +z).
  static std::shared_ptr<Mesh> Quad(Vec2 size = Vec2(1.f));

  // A solid from closed outlines in the x-y plane, `depth` thick along z (from -depth/2
  // to +depth/2). Outlines may wind either way; an outline inside another is a hole in
  // it, and one inside a hole is a new solid island. The front cap (z = -depth/2) faces
  // -z and reads the right way round from a camera looking along +z; the back cap faces
  // +z. Side walls get flat normals where the outline turns by more than
  // `smoothAngleDegrees`, smooth ones elsewhere (rounded glyphs stay round). Repeated
  // and collinear points are dropped; outlines of fewer than three distinct points or no
  // area are ignored, so bad input gives an empty or partial mesh, never a crash.
  static std::shared_ptr<Mesh> Extrude(const std::vector<std::vector<Vec2>>& outlines, float depth,
                                       float smoothAngleDegrees = 30.f);

  // One mesh from several, each moved by its transform (normals follow; a mirroring
  // transform keeps its triangles facing out). Parts without a mesh are skipped.
  static std::shared_ptr<Mesh> Merge(const std::vector<MeshPart>& parts);
};

}  // namespace engine
