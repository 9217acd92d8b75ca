#include "game/scenes/game_meshes.h"

#include <array>
#include <cmath>
#include <functional>
#include <map>
#include <mutex>
#include <optional>
#include <utility>

#include "engine/render/mesh.h"
#include "engine/render/mesh_builder.h"
#include "game/scenes/glyph_meshes.h"

namespace Brisvane {

namespace {

using engine::Mat4;
using engine::MeshBuilder;
using engine::MeshPart;
using engine::Vec2;
using engine::Vec3;
using MeshPtr = std::shared_ptr<engine::Mesh>;

Mat4 At(const Vec3& p) { return glm::translate(Mat4(1.f), p); }
Mat4 AtScaled(const Vec3& p, const Vec3& s) { return glm::scale(At(p), s); }
Mat4 Turned(const Mat4& m, float degrees, const Vec3& axis) {
  return glm::rotate(m, glm::radians(degrees), axis);
}
// The builders' cylinders, cones and rings stand along y; these lay them along z or x.
Mat4 AlongZ(const Vec3& p) { return Turned(At(p), 90.f, {1.f, 0.f, 0.f}); }
Mat4 AlongX(const Vec3& p) { return Turned(At(p), -90.f, {0.f, 0.f, 1.f}); }

constexpr engine::Color Grey(float v) { return {v, v, v, 1.f}; }

// Parts of one merged mesh. Tints multiply into the material colour, so a white part shows
// the material as it is and a darker tint shades it; models with a palette of their own
// (bomb, cannon bullet, finish line) carry full colours on a white material.
class Parts {
 public:
  void Add(MeshPtr mesh, const Mat4& transform, std::optional<engine::Color> tint = std::nullopt) {
    parts_.push_back({std::move(mesh), transform, tint});
  }
  // A barrel from `start` along the turret's +z (turned by yawDegrees about y).
  void Barrel(const Vec3& start, float radius, float length, engine::Color tint,
              float yawDegrees = 0.f) {
    Mat4 m = Turned(At(start), yawDegrees, {0.f, 1.f, 0.f});
    m = Turned(glm::translate(m, Vec3(0.f, 0.f, length * 0.5f)), 90.f, {1.f, 0.f, 0.f});
    Add(MeshBuilder::Cylinder(radius, length, 16), m, tint);
  }
  MeshPtr Build() const { return MeshBuilder::Merge(parts_); }

 private:
  std::vector<MeshPart> parts_;
};

// ---------------------------------------------------------------- small pieces

MeshPtr BuildCoin() {
  // A gold disc facing the board, with a raised rim and a raised centre; diameter 1.
  Parts p;
  p.Add(MeshBuilder::Cylinder(0.5f, 0.1f, 32), AlongZ({0.f, 0.f, 0.f}), Grey(0.9f));
  p.Add(MeshBuilder::Torus(0.44f, 0.07f, 32, 10), AlongZ({0.f, 0.f, 0.f}));
  p.Add(MeshBuilder::Cylinder(0.22f, 0.15f, 24), AlongZ({0.f, 0.f, 0.f}));
  return p.Build();
}

MeshPtr BuildBomb() {
  // A round black bomb about 0.8 across with a metal cap, a fuse and its spark.
  Parts p;
  p.Add(MeshBuilder::Sphere(0.4f, 24, 16), At({0.f, 0.4f, 0.f}), engine::Color(0.16f, 0.16f, 0.2f));
  p.Add(MeshBuilder::Cylinder(0.13f, 0.12f, 16), At({0.f, 0.82f, 0.f}),
        engine::Color(0.5f, 0.5f, 0.56f));
  p.Add(MeshBuilder::Cylinder(0.035f, 0.22f, 8),
        Turned(At({0.04f, 0.96f, 0.f}), -20.f, {0.f, 0.f, 1.f}),
        engine::Color(0.85f, 0.72f, 0.45f));
  p.Add(MeshBuilder::Sphere(0.06f, 8, 6), At({0.08f, 1.07f, 0.f}), engine::Color(1.f, 0.78f, 0.2f));
  return p.Build();
}

MeshPtr BuildBullet() {
  // A small glowing slug, stretched along its flight.
  Parts p;
  p.Add(MeshBuilder::Sphere(0.12f, 12, 8), AtScaled({0.f, 0.f, 0.f}, {1.f, 1.f, 2.5f}));
  return p.Build();
}

MeshPtr BuildCanonBullet() {
  // A brass shell with a dark nose, flying nose first.
  Parts p;
  p.Add(MeshBuilder::Cylinder(0.17f, 0.45f, 16), AlongZ({0.f, 0.f, -0.08f}),
        engine::Color(0.86f, 0.66f, 0.26f));
  p.Add(MeshBuilder::Cone(0.17f, 0.32f, 16), AlongZ({0.f, 0.f, 0.305f}),
        engine::Color(0.3f, 0.3f, 0.36f));
  p.Add(MeshBuilder::Torus(0.17f, 0.035f, 16, 6), AlongZ({0.f, 0.f, -0.22f}),
        engine::Color(0.6f, 0.45f, 0.2f));
  return p.Build();
}

MeshPtr BuildTile() {
  // A board tile: a slab with a lighter inset plate, its top at y = 0.
  Parts p;
  p.Add(MeshBuilder::RoundedBox({1.8f, 0.12f, 1.8f}, 0.04f), At({0.f, -0.07f, 0.f}), Grey(0.82f));
  p.Add(MeshBuilder::RoundedBox({1.5f, 0.03f, 1.5f}, 0.01f), At({0.f, -0.012f, 0.f}));
  return p.Build();
}

MeshPtr BuildFinishLine() {
  // A chequered strip across the platform, two squares deep, with a post at each side.
  Parts p;
  constexpr int kColumns = 24;
  constexpr float kSquare = GameMeshes::kPlatformWidth / kColumns;
  const auto light = engine::Color(0.96f, 0.96f, 0.96f), dark = engine::Color(0.12f, 0.12f, 0.16f);
  for (int row = 0; row < 2; ++row) {
    for (int col = 0; col < kColumns; ++col) {
      const float x =
          -GameMeshes::kPlatformWidth * 0.5f + (static_cast<float>(col) + 0.5f) * kSquare;
      const float z = (static_cast<float>(row) - 0.5f) * kSquare;
      p.Add(MeshBuilder::Box({kSquare, 0.02f, kSquare}), At({x, 0.f, z}),
            (row + col) % 2 == 0 ? light : dark);
    }
  }
  for (float side : {-1.f, 1.f}) {
    const float x = side * (GameMeshes::kPlatformWidth * 0.5f + 0.3f);
    p.Add(MeshBuilder::Cylinder(0.12f, 1.2f, 12), At({x, 0.6f, 0.f}), light);
    p.Add(MeshBuilder::Sphere(0.18f, 12, 8), At({x, 1.25f, 0.f}), dark);
  }
  return p.Build();
}

MeshPtr BuildTutorialHand() {
  // A cartoon glove pointing down with its index finger, a blue cuff at the wrist; about
  // 1.9 tall from the fingertip up.
  Parts p;
  const engine::Color glove = Grey(0.98f), crease = Grey(0.86f), cuff(0.28f, 0.52f, 0.95f);
  p.Add(MeshBuilder::Sphere(0.14f, 16, 10), At({0.f, 0.14f, 0.f}), glove);
  p.Add(MeshBuilder::Cylinder(0.14f, 0.62f, 16), At({0.f, 0.45f, 0.f}), glove);
  p.Add(MeshBuilder::RoundedBox({0.78f, 0.74f, 0.4f}, 0.16f), At({0.24f, 1.08f, 0.f}), glove);
  // Three fingers curled under the palm, and the thumb across its front.
  for (int i = 0; i < 3; ++i) {
    const float x = 0.22f + 0.19f * static_cast<float>(i);
    p.Add(MeshBuilder::RoundedBox({0.18f, 0.3f, 0.34f}, 0.08f), At({x, 0.68f, 0.06f}), crease);
  }
  p.Add(MeshBuilder::Cylinder(0.11f, 0.46f, 12),
        Turned(At({-0.12f, 0.98f, -0.1f}), 50.f, {0.f, 0.f, 1.f}), crease);
  p.Add(MeshBuilder::Cylinder(0.3f, 0.26f, 20), At({0.24f, 1.56f, 0.f}), cuff);
  return p.Build();
}

MeshPtr BuildBackground() {
  // A unit quad facing the camera; the scene scales it to fill the view. Its uv.y runs
  // from the bottom (0) to the top (1), which the gradient shader blends along.
  return MeshBuilder::Quad(Vec2(1.f, 1.f));
}

// ---------------------------------------------------------------- boosters

MeshPtr BuildBooster(BoosterType type) {
  // A symbol on a round pad; the material gives the booster's colour.
  Parts p;
  p.Add(MeshBuilder::Cylinder(0.45f, 0.12f, 24), At({0.f, 0.06f, 0.f}), Grey(0.6f));
  switch (type) {
    case BoosterType::LETTER_DAMAGE_BOOSTER:
      // A cut gem: harder hits.
      p.Add(MeshBuilder::Sphere(0.32f, 4, 2), AtScaled({0.f, 0.62f, 0.f}, {1.f, 1.45f, 1.f}));
      break;
    case BoosterType::BULLET_DISTANCE_BOOSTER:
      // An arrow pointing up: farther shots.
      p.Add(MeshBuilder::Cylinder(0.08f, 0.5f, 12), At({0.f, 0.42f, 0.f}));
      p.Add(MeshBuilder::Cone(0.24f, 0.34f, 16), At({0.f, 0.84f, 0.f}));
      break;
    case BoosterType::BULLET_SPEED_BOOSTER: {
      // A lightning bolt: faster bullets.
      const std::vector<std::vector<Vec2>> bolt = {{{0.12f, 0.45f},
                                                    {-0.24f, -0.02f},
                                                    {-0.02f, -0.02f},
                                                    {-0.14f, -0.45f},
                                                    {0.24f, 0.07f},
                                                    {0.02f, 0.07f},
                                                    {0.14f, 0.45f}}};
      p.Add(MeshBuilder::Extrude(bolt, 0.16f), At({0.f, 0.6f, 0.f}));
      break;
    }
    case BoosterType::BULLET_AMOUNT_BOOSTER:
      // Three rounds side by side: more shots.
      for (float x : {-0.2f, 0.f, 0.2f}) {
        p.Add(MeshBuilder::Cylinder(0.08f, 0.42f, 12), At({x, 0.33f, 0.f}));
        p.Add(MeshBuilder::Sphere(0.08f, 12, 8), At({x, 0.54f, 0.f}));
      }
      break;
  }
  return p.Build();
}

// ---------------------------------------------------------------- cannons

struct CanonModel {
  MeshPtr base;
  MeshPtr turret;
  GameMeshes::CanonLayout layout;
};

// Ten cannon models that differ in base, housing, barrel count and proportions. Each
// fits on a tile (at most 1.4 across), bases stand on y = 0, turrets hang off their pivot
// and point their barrels along +z.
CanonModel BuildCanon(CanonType type) {
  Parts base, turret;
  const engine::Color trim = Grey(0.62f), barrel = Grey(0.42f), dark = Grey(0.3f);
  float pivot = 0.f;
  Vec3 muzzle(0.f);
  switch (type) {
    case CanonType::CANON_0:  // round plinth, dome, one short barrel
      base.Add(MeshBuilder::Cylinder(0.6f, 0.35f, 24), At({0.f, 0.175f, 0.f}));
      pivot = 0.35f;
      turret.Add(MeshBuilder::Sphere(0.38f, 20, 12), At({0.f, 0.18f, 0.f}));
      turret.Barrel({0.f, 0.24f, 0.1f}, 0.11f, 0.75f, barrel);
      muzzle = {0.f, 0.24f, 0.9f};
      break;
    case CanonType::CANON_1:  // square stepped block, boxy housing, one long barrel
      base.Add(MeshBuilder::Box({1.1f, 0.4f, 1.1f}), At({0.f, 0.2f, 0.f}));
      base.Add(MeshBuilder::Box({0.8f, 0.15f, 0.8f}), At({0.f, 0.475f, 0.f}), trim);
      pivot = 0.55f;
      turret.Add(MeshBuilder::Box({0.6f, 0.4f, 0.7f}), At({0.f, 0.2f, 0.f}));
      turret.Barrel({0.f, 0.22f, 0.3f}, 0.09f, 0.95f, barrel);
      muzzle = {0.f, 0.22f, 1.3f};
      break;
    case CanonType::CANON_2:  // hexagonal base and housing, twin barrels
      base.Add(MeshBuilder::Cylinder(0.65f, 0.45f, 6), At({0.f, 0.225f, 0.f}));
      pivot = 0.45f;
      turret.Add(MeshBuilder::Cylinder(0.4f, 0.32f, 6), At({0.f, 0.16f, 0.f}));
      for (float x : {-0.15f, 0.15f}) turret.Barrel({x, 0.18f, 0.2f}, 0.08f, 0.8f, barrel);
      muzzle = {0.f, 0.18f, 1.05f};
      break;
    case CanonType::CANON_3:  // tripod, ball housing, one fat mortar barrel with a ring
      base.Add(MeshBuilder::Cylinder(0.26f, 0.3f, 16), At({0.f, 0.55f, 0.f}), trim);
      for (int leg = 0; leg < 3; ++leg) {
        Mat4 m = Turned(At({0.f, 0.f, 0.f}), 120.f * float(leg), {0.f, 1.f, 0.f});
        // Centred so that the lowest corner of the tilted leg touches the ground.
        m = Turned(glm::translate(m, Vec3(0.f, 0.3259f, 0.36f)), 40.f, {1.f, 0.f, 0.f});
        base.Add(MeshBuilder::Box({0.12f, 0.75f, 0.12f}), m, dark);
      }
      pivot = 0.7f;
      turret.Add(MeshBuilder::Sphere(0.3f, 16, 12), At({0.f, 0.2f, 0.f}));
      turret.Barrel({0.f, 0.22f, 0.05f}, 0.16f, 0.55f, barrel);
      turret.Add(MeshBuilder::Torus(0.17f, 0.05f, 16, 6), AlongZ({0.f, 0.22f, 0.6f}), dark);
      muzzle = {0.f, 0.22f, 0.66f};
      break;
    case CanonType::CANON_4:  // wheeled cart, rounded housing, three barrels
      base.Add(MeshBuilder::Box({0.95f, 0.28f, 1.2f}), At({0.f, 0.36f, 0.f}));
      for (float x : {-0.56f, 0.56f})
        for (float z : {-0.4f, 0.4f})
          base.Add(MeshBuilder::Cylinder(0.22f, 0.12f, 16), AlongX({x, 0.22f, z}), dark);
      pivot = 0.5f;
      turret.Add(MeshBuilder::RoundedBox({0.62f, 0.36f, 0.62f}, 0.1f), At({0.f, 0.18f, 0.f}));
      for (float x : {-0.18f, 0.f, 0.18f}) turret.Barrel({x, 0.2f, 0.25f}, 0.06f, 0.8f, barrel);
      muzzle = {0.f, 0.2f, 1.1f};
      break;
    case CanonType::CANON_5:  // stacked octagons, octagonal housing, barrels one above other
      base.Add(MeshBuilder::Cylinder(0.66f, 0.25f, 8), At({0.f, 0.125f, 0.f}));
      base.Add(MeshBuilder::Cylinder(0.5f, 0.25f, 8), At({0.f, 0.375f, 0.f}), trim);
      pivot = 0.5f;
      turret.Add(MeshBuilder::Cylinder(0.38f, 0.42f, 8), At({0.f, 0.21f, 0.f}));
      for (float y : {0.11f, 0.31f}) turret.Barrel({0.f, y, 0.25f}, 0.07f, 0.85f, barrel);
      muzzle = {0.f, 0.21f, 1.15f};
      break;
    case CanonType::CANON_6:  // tracks and a deck, low dome, one very long barrel
      for (float x : {-0.48f, 0.48f})
        base.Add(MeshBuilder::RoundedBox({0.3f, 0.4f, 1.3f}, 0.12f), At({x, 0.2f, 0.f}), dark);
      base.Add(MeshBuilder::Box({0.7f, 0.25f, 1.0f}), At({0.f, 0.37f, 0.f}));
      pivot = 0.5f;
      turret.Add(MeshBuilder::Sphere(0.36f, 20, 12), AtScaled({0.f, 0.1f, 0.f}, {1.f, 0.7f, 1.f}));
      turret.Barrel({0.f, 0.16f, 0.15f}, 0.085f, 1.15f, barrel);
      turret.Add(MeshBuilder::Box({0.24f, 0.16f, 0.16f}), At({0.f, 0.16f, 1.3f}), dark);
      muzzle = {0.f, 0.16f, 1.42f};
      break;
    case CanonType::CANON_7:  // square pyramid steps, wide housing, four barrels
      base.Add(MeshBuilder::Cylinder(0.72f, 0.3f, 4),
               Turned(At({0.f, 0.15f, 0.f}), 45.f, {0, 1, 0}));
      base.Add(MeshBuilder::Cylinder(0.5f, 0.22f, 4),
               Turned(At({0.f, 0.41f, 0.f}), 45.f, {0, 1, 0}), trim);
      pivot = 0.52f;
      turret.Add(MeshBuilder::Box({0.72f, 0.34f, 0.5f}), At({0.f, 0.17f, 0.f}));
      for (float x : {-0.13f, 0.13f})
        for (float y : {0.09f, 0.25f}) turret.Barrel({x, y, 0.2f}, 0.055f, 0.75f, barrel);
      muzzle = {0.f, 0.17f, 1.0f};
      break;
    case CanonType::CANON_8:  // ringed drum, ball housing, two splayed barrels
      base.Add(MeshBuilder::Torus(0.5f, 0.12f, 24, 8), At({0.f, 0.12f, 0.f}), dark);
      base.Add(MeshBuilder::Cylinder(0.45f, 0.4f, 24), At({0.f, 0.3f, 0.f}));
      pivot = 0.5f;
      turret.Add(MeshBuilder::Sphere(0.34f, 20, 12), At({0.f, 0.2f, 0.f}));
      for (float yaw : {-8.f, 8.f}) turret.Barrel({0.f, 0.22f, 0.15f}, 0.08f, 0.9f, barrel, yaw);
      muzzle = {0.f, 0.22f, 1.08f};
      break;
    case CanonType::CANON_9:  // crowned plinth, big housing, a long barrel between two short
      base.Add(MeshBuilder::Cylinder(0.68f, 0.35f, 32), At({0.f, 0.175f, 0.f}));
      for (int spike = 0; spike < 8; ++spike) {
        const float a = glm::radians(45.f * float(spike));
        base.Add(MeshBuilder::Cone(0.09f, 0.22f, 8),
                 At({0.58f * std::sin(a), 0.46f, 0.58f * std::cos(a)}), trim);
      }
      pivot = 0.4f;
      turret.Add(MeshBuilder::RoundedBox({0.7f, 0.45f, 0.7f}, 0.12f), At({0.f, 0.225f, 0.f}));
      turret.Barrel({0.f, 0.25f, 0.3f}, 0.1f, 1.05f, barrel);
      for (float x : {-0.26f, 0.26f}) {
        turret.Barrel({x, 0.2f, 0.3f}, 0.06f, 0.65f, barrel);
        turret.Add(MeshBuilder::Sphere(0.09f, 12, 8), At({x, 0.45f, 0.f}), trim);
      }
      muzzle = {0.f, 0.25f, 1.4f};
      break;
  }
  return {base.Build(), turret.Build(), {Vec3(0.f, pivot, 0.f), muzzle}};
}

// ---------------------------------------------------------------- bosses

MeshPtr BuildBossCube() {
  // A rounded cube of side 3 about its centre (it tumbles about its edges), with an angry
  // face on the side that looks at the board.
  Parts p;
  p.Add(MeshBuilder::RoundedBox({3.f, 3.f, 3.f}, 0.3f), At({0.f, 0.f, 0.f}), Grey(0.85f));
  const engine::Color ink = Grey(0.08f);
  for (float side : {-1.f, 1.f}) {
    p.Add(MeshBuilder::Cylinder(0.42f, 0.06f, 20), AlongZ({side * 0.65f, 0.35f, 1.5f}));
    p.Add(MeshBuilder::Cylinder(0.2f, 0.1f, 16), AlongZ({side * 0.6f, 0.3f, 1.53f}), ink);
    p.Add(MeshBuilder::Box({0.8f, 0.16f, 0.1f}),
          Turned(At({side * 0.65f, 0.95f, 1.52f}), side * -18.f, {0.f, 0.f, 1.f}), ink);
  }
  p.Add(MeshBuilder::Box({1.2f, 0.18f, 0.1f}), At({0.f, -0.6f, 1.52f}), ink);
  return p.Build();
}

MeshPtr BuildTankHull() {
  // Two tracks with road wheels and a hull between them; 3 wide, 3.6 long, 1.35 high.
  Parts p;
  const engine::Color track = Grey(0.32f), wheel = Grey(0.22f);
  for (float side : {-1.f, 1.f}) {
    p.Add(MeshBuilder::RoundedBox({0.7f, 0.9f, 3.6f}, 0.22f), At({side * 1.15f, 0.45f, 0.f}),
          track);
    for (float z : {-1.2f, -0.4f, 0.4f, 1.2f})
      p.Add(MeshBuilder::Cylinder(0.3f, 0.1f, 16), AlongX({side * 1.52f, 0.38f, z}), wheel);
  }
  p.Add(MeshBuilder::RoundedBox({1.8f, 0.8f, 3.2f}, 0.15f), At({0.f, 0.95f, 0.f}));
  p.Add(MeshBuilder::Box({1.6f, 0.12f, 0.5f}), At({0.f, 1.0f, 1.6f}), Grey(0.7f));
  return p.Build();
}

MeshPtr BuildTankTurret() {
  // A squat turret with a hatch and a long gun, hanging off its pivot on the hull.
  Parts p;
  p.Add(MeshBuilder::RoundedBox({1.5f, 0.6f, 1.6f}, 0.2f), At({0.f, 0.3f, -0.1f}), Grey(0.92f));
  p.Add(MeshBuilder::Cylinder(0.28f, 0.16f, 16), At({0.3f, 0.66f, -0.4f}), Grey(0.7f));
  p.Barrel({0.f, 0.3f, 0.6f}, 0.14f, 1.8f, Grey(0.45f));
  p.Add(MeshBuilder::Cylinder(0.2f, 0.3f, 16), AlongZ({0.f, 0.3f, 2.4f}), Grey(0.35f));
  return p.Build();
}

MeshPtr BuildSnakeHead() {
  // A long rounded head about 1.5 across, with bulging eyes that look toward the board.
  Parts p;
  p.Add(MeshBuilder::Sphere(0.75f, 24, 16), AtScaled({0.f, 0.675f, 0.f}, {1.f, 0.9f, 1.25f}));
  for (float side : {-1.f, 1.f}) {
    p.Add(MeshBuilder::Sphere(0.24f, 16, 10), At({side * 0.36f, 1.18f, 0.45f}), Grey(0.95f));
    p.Add(MeshBuilder::Sphere(0.12f, 12, 8), At({side * 0.39f, 1.24f, 0.64f}), Grey(0.06f));
  }
  p.Add(MeshBuilder::Box({0.5f, 0.06f, 0.1f}), At({0.f, 0.55f, 0.93f}), Grey(0.15f));
  return p.Build();
}

MeshPtr BuildSnakeBody() {
  // One round body piece about 1.3 across with a darker band.
  Parts p;
  p.Add(MeshBuilder::Sphere(0.65f, 20, 14), At({0.f, 0.65f, 0.f}));
  p.Add(MeshBuilder::Torus(0.56f, 0.09f, 24, 8), AlongZ({0.f, 0.65f, 0.f}), Grey(0.7f));
  return p.Build();
}

// ---------------------------------------------------------------- platforms

// How a platform is dressed: the kind of kerb along its sides and the pattern on its top.
enum class Kerb { Slab, Rounded, Posts, Battlements, Rails };
enum class Pattern { None, CentreDashes, LaneLines, Checks, Bands, Planks };
struct PlatformStyle {
  Kerb kerb;
  Pattern pattern;
  float kerbHeight;
};

PlatformStyle StyleOf(PlatformType type) {
  switch (type) {
    case PlatformType::GREEN_PLATFORM:
      return {Kerb::Rounded, Pattern::Bands, 0.5f};
    case PlatformType::BLUE_PLATFORM:
      return {Kerb::Slab, Pattern::LaneLines, 0.3f};
    case PlatformType::PINK_PLATFORM:
      return {Kerb::Posts, Pattern::Checks, 0.7f};
    case PlatformType::ORANGE_PLATFORM:
      return {Kerb::Battlements, Pattern::Bands, 0.5f};
    case PlatformType::RED_PLATFORM:
      return {Kerb::Rails, Pattern::CentreDashes, 0.6f};
    case PlatformType::YELLOW_PLATFORM:
      return {Kerb::Rounded, Pattern::Checks, 0.4f};
    case PlatformType::PURPLE_PLATFORM:
      return {Kerb::Posts, Pattern::LaneLines, 0.8f};
    case PlatformType::GRAY_PLATFORM:
      return {Kerb::Slab, Pattern::CentreDashes, 0.25f};
    case PlatformType::CYAN_PLATFORM:
      return {Kerb::Rounded, Pattern::None, 0.35f};
    case PlatformType::BROWN_PLATFORM:
      return {Kerb::Battlements, Pattern::Planks, 0.45f};
  }
  return {Kerb::Slab, Pattern::None, 0.3f};
}

MeshPtr BuildPlatform(PlatformType type) {
  // A long slab, 12 wide, its top just below y = 0, from behind the board to past the
  // release point; the material gives the colour, tints shade the kerbs and patterns.
  const PlatformStyle style = StyleOf(type);
  constexpr float kTop = -0.02f;
  constexpr float kNear = GameMeshes::kPlatformNearZ, kFar = GameMeshes::kPlatformFarZ;
  constexpr float kLength = kFar - kNear, kMidZ = (kNear + kFar) * 0.5f;
  constexpr float kHalf = GameMeshes::kPlatformWidth * 0.5f;
  const engine::Color slab = Grey(GameMeshes::kPlatformSlabShade),
                      mark = Grey(GameMeshes::kPlatformMarkShade), kerb = Grey(0.68f),
                      deep = Grey(0.55f);
  Parts p;
  p.Add(MeshBuilder::Box({GameMeshes::kPlatformWidth, 0.6f, kLength}),
        At({0.f, kTop - 0.3f, kMidZ}), slab);
  p.Add(MeshBuilder::Box({GameMeshes::kPlatformWidth + 0.8f, 0.5f, kLength}),
        At({0.f, kTop - 0.85f, kMidZ}), deep);

  const auto mark_at = [&](float x, float z, float w, float d) {
    p.Add(MeshBuilder::Box({w, 0.012f, d}), At({x, kTop + 0.006f, z}), mark);
  };
  switch (style.pattern) {
    case Pattern::None:
      break;
    case Pattern::CentreDashes:
      for (float z = kNear + 2.f; z < kFar; z += 4.f) mark_at(0.f, z, 0.2f, 2.f);
      break;
    case Pattern::LaneLines:
      for (float x : {-3.f, 3.f}) mark_at(x, kMidZ, 0.12f, kLength);
      break;
    case Pattern::Checks:
      for (float z = kNear; z + 2.f <= kFar; z += 2.f)
        for (float x = -kHalf; x + 2.f <= kHalf; x += 2.f)
          if ((int(std::lround((z - kNear) / 2.f)) + int(std::lround((x + kHalf) / 2.f))) % 2 == 0)
            mark_at(x + 1.f, z + 1.f, 2.f, 2.f);
      break;
    case Pattern::Bands:
      for (float z = kNear; z + 4.f <= kFar; z += 8.f)
        mark_at(0.f, z + 2.f, GameMeshes::kPlatformWidth, 4.f);
      break;
    case Pattern::Planks:
      for (float z = kNear; z + 1.f <= kFar; z += 2.f)
        mark_at(0.f, z + 0.5f, GameMeshes::kPlatformWidth, 0.9f);
      break;
  }

  const float h = style.kerbHeight;
  for (float side : {-1.f, 1.f}) {
    const float x = side * (kHalf + 0.2f);
    switch (style.kerb) {
      case Kerb::Slab:
        p.Add(MeshBuilder::Box({0.4f, h, kLength}), At({x, kTop + h * 0.5f, kMidZ}), kerb);
        break;
      case Kerb::Rounded:
        p.Add(MeshBuilder::RoundedBox({0.5f, h, kLength}, 0.2f), At({x, kTop + h * 0.5f, kMidZ}),
              kerb);
        break;
      case Kerb::Posts:
        p.Add(MeshBuilder::Box({0.3f, 0.2f, kLength}), At({x, kTop + 0.1f, kMidZ}), kerb);
        for (float z = kNear + 1.f; z < kFar; z += 3.f) {
          p.Add(MeshBuilder::Cylinder(0.14f, h, 12), At({x, kTop + h * 0.5f, z}), mark);
          p.Add(MeshBuilder::Sphere(0.18f, 12, 8), At({x, kTop + h, z}), kerb);
        }
        break;
      case Kerb::Battlements:
        p.Add(MeshBuilder::Box({0.4f, h * 0.6f, kLength}), At({x, kTop + h * 0.3f, kMidZ}), kerb);
        for (float z = kNear + 0.75f; z < kFar; z += 2.f)
          p.Add(MeshBuilder::Box({0.4f, h * 0.4f, 1.f}), At({x, kTop + h * 0.8f, z}), kerb);
        break;
      case Kerb::Rails:
        for (float y : {h * 0.45f, h})
          p.Add(MeshBuilder::Cylinder(0.07f, kLength, 8), AlongZ({x, kTop + y, kMidZ}), mark);
        for (float z = kNear + 1.f; z < kFar; z += 4.f)
          p.Add(MeshBuilder::Box({0.12f, h, 0.12f}), At({x, kTop + h * 0.5f, z}), kerb);
        break;
    }
  }
  return p.Build();
}

// ---------------------------------------------------------------- the library

// Names and how to build each mesh; a mesh is built the first time it is asked for, so
// looking a name up (the content check) builds nothing and a run builds only what it
// shows.
struct Library {
  struct Entry {
    std::function<MeshPtr()> build;
    std::once_flag once;
    MeshPtr mesh;
  };
  std::map<std::string, Entry, std::less<>> entries;
  std::vector<std::string> names;

  void Put(const std::string& name, std::function<MeshPtr()> build) {
    names.push_back(name);
    entries[name].build = std::move(build);
  }
};

// A cannon's base, turret and layout come from one build, made once per type on first use.
struct CanonModels {
  std::array<std::once_flag, EnumCount<CanonType>()> once;
  std::array<CanonModel, EnumCount<CanonType>()> models;

  const CanonModel& Of(CanonType type) {
    const auto i = static_cast<std::size_t>(type);
    std::call_once(once[i], [&] { models[i] = BuildCanon(type); });
    return models[i];
  }
};

CanonModels& Canons() {
  static CanonModels canons;
  return canons;
}

Library BuildLibrary() {
  Library lib;
  for (std::size_t i = 0; i < EnumCount<LetterType>(); ++i) {
    const auto type = static_cast<LetterType>(i);
    const char glyph = static_cast<char>('A' + i);
    lib.Put(GameMeshes::LetterName(type), [glyph] { return GlyphMesh(glyph); });
  }
  for (std::size_t i = 0; i < EnumCount<DigitType>(); ++i) {
    const auto type = static_cast<DigitType>(i);
    const char glyph = static_cast<char>('0' + i);
    lib.Put(GameMeshes::DigitName(type), [glyph] { return GlyphMesh(glyph); });
  }
  lib.Put(GameMeshes::kCoin, BuildCoin);
  lib.Put(GameMeshes::kBomb, BuildBomb);
  for (std::size_t i = 0; i < EnumCount<BoosterType>(); ++i) {
    const auto type = static_cast<BoosterType>(i);
    lib.Put(GameMeshes::BoosterName(type), [type] { return BuildBooster(type); });
  }
  for (std::size_t i = 0; i < EnumCount<CanonType>(); ++i) {
    const auto type = static_cast<CanonType>(i);
    lib.Put(GameMeshes::CanonBaseName(type), [type] { return Canons().Of(type).base; });
    lib.Put(GameMeshes::CanonTurretName(type), [type] { return Canons().Of(type).turret; });
  }
  lib.Put(GameMeshes::kBossCube, BuildBossCube);
  lib.Put(GameMeshes::kTankHull, BuildTankHull);
  lib.Put(GameMeshes::kTankTurret, BuildTankTurret);
  lib.Put(GameMeshes::kSnakeHead, BuildSnakeHead);
  lib.Put(GameMeshes::kSnakeBody, BuildSnakeBody);
  lib.Put(GameMeshes::kBullet, BuildBullet);
  lib.Put(GameMeshes::kCanonBullet, BuildCanonBullet);
  for (std::size_t i = 0; i < EnumCount<PlatformType>(); ++i) {
    const auto type = static_cast<PlatformType>(i);
    lib.Put(GameMeshes::PlatformName(type), [type] { return BuildPlatform(type); });
  }
  lib.Put(GameMeshes::kTile, BuildTile);
  lib.Put(GameMeshes::kFinishLine, BuildFinishLine);
  lib.Put(GameMeshes::kBackground, BuildBackground);
  lib.Put(GameMeshes::kTutorialHand, BuildTutorialHand);
  lib.Put(GameMeshes::kConfetti, [] { return MeshBuilder::Box({0.22f, 0.3f, 0.02f}); });
  return lib;
}

// The names are made on first use; a function-local static is initialised once even with
// threads, and each mesh is built once (std::call_once).
Library& TheLibrary() {
  static Library library = BuildLibrary();
  return library;
}

std::string CanonNumber(CanonType type) { return std::to_string(static_cast<int>(type)); }

}  // namespace

std::string GameMeshes::LetterName(LetterType letterType) {
  return "Letter_" + ToString(letterType);
}
std::string GameMeshes::DigitName(DigitType digitType) {
  return "Digit_" + std::to_string(static_cast<int>(digitType));
}
std::string GameMeshes::BoosterName(BoosterType boosterType) {
  return "Booster_" + ToString(boosterType);
}
std::string GameMeshes::CanonBaseName(CanonType canonType) {
  return "Canon_" + CanonNumber(canonType) + "_Base";
}
std::string GameMeshes::CanonTurretName(CanonType canonType) {
  return "Canon_" + CanonNumber(canonType) + "_Turret";
}
std::string GameMeshes::PlatformName(PlatformType platformType) {
  return "Platform_" + ToString(platformType);
}

std::shared_ptr<engine::Mesh> GameMeshes::Get(std::string_view name) {
  Library& lib = TheLibrary();
  const auto it = lib.entries.find(name);
  if (it == lib.entries.end()) return nullptr;
  Library::Entry& entry = it->second;
  std::call_once(entry.once, [&] {
    entry.mesh = entry.build();
    if (entry.mesh) entry.mesh->SetName(it->first);
  });
  return entry.mesh;
}

bool GameMeshes::Has(std::string_view name) {
  const Library& lib = TheLibrary();
  return lib.entries.find(name) != lib.entries.end();
}

const std::vector<std::string>& GameMeshes::Names() { return TheLibrary().names; }

GameMeshes::CanonLayout GameMeshes::CanonLayoutOf(CanonType canonType) {
  if (static_cast<std::size_t>(canonType) >= EnumCount<CanonType>()) return CanonLayout{};
  return Canons().Of(canonType).layout;
}

engine::Vec3 GameMeshes::TankTurretPivot() { return {0.f, 1.35f, 0.f}; }

}  // namespace Brisvane
