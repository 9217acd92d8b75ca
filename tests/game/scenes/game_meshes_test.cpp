/*
 * Checks the meshes the game looks up by name: that they exist, have usable bounds and normals,
 * and fit the sizes and positions scenes rely on. RequiredNames lists what must be there, and the
 * first two tests compare it with GameMeshes. The later ones measure single pieces, match cannon
 * bases with their turrets and muzzles, and compare glyph outlines.
 */
#include "game/scenes/game_meshes.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <set>
#include <string>
#include <vector>

#include "engine/render/mesh.h"
#include "game/data/enums.h"
#include "game/scenes/glyph_meshes.h"

namespace Brisvane {
namespace {

// Every name the game builds its pieces from.
std::vector<std::string> RequiredNames() {
  // Written out apart from GameMeshes::Names, so a mesh dropped there is noticed. Names may hold
  // more than this list, but not less.
  std::vector<std::string> names = {"Coin",        "Bomb",       "Boss_Cube",  "Tank_Hull",
                                    "Tank_Turret", "Snake_Head", "Snake_Body", "Bullet",
                                    "CanonBullet", "Tile",       "FinishLine", "Background"};
  for (char c = 'A'; c <= 'Z'; ++c) names.push_back(std::string("Letter_") + c);
  for (int d = 0; d <= 9; ++d) names.push_back("Digit_" + std::to_string(d));
  for (const char* b : {"LETTER_DAMAGE_BOOSTER", "BULLET_DISTANCE_BOOSTER", "BULLET_SPEED_BOOSTER",
                        "BULLET_AMOUNT_BOOSTER"})
    names.push_back(std::string("Booster_") + b);
  for (int n = 0; n <= 9; ++n) {
    names.push_back("Canon_" + std::to_string(n) + "_Base");
    names.push_back("Canon_" + std::to_string(n) + "_Turret");
  }
  for (std::size_t i = 0; i < EnumCount<PlatformType>(); ++i)
    names.push_back("Platform_" + ToString(static_cast<PlatformType>(i)));
  return names;
}

TEST(GameMeshes, EveryNamedMeshExistsWithItsNameAndNonEmptyBounds) {
  for (const std::string& name : RequiredNames()) {
    const auto mesh = GameMeshes::Get(name);
    ASSERT_NE(mesh, nullptr) << name;
    EXPECT_EQ(mesh->name(), name);
    EXPECT_GT(mesh->triangleCount(), 0u) << name;
    EXPECT_EQ(mesh->normals().size(), mesh->vertexCount()) << name;
    const engine::Vec3 size = mesh->bounds().size;
    // Flat pieces (the finish line, the background quad) are thin along one axis only.
    const int flatAxes = int(size.x < 1e-3f) + int(size.y < 1e-3f) + int(size.z < 1e-3f);
    EXPECT_LE(flatAxes, 1) << name;
    // Needed besides the flatness test, because NaN compares false with everything and would pass
    // there as a thick axis.
    for (int axis = 0; axis < 3; ++axis) EXPECT_TRUE(std::isfinite(size[axis])) << name;
  }
}

TEST(GameMeshes, NamesListsEveryMeshOnceAndResolvesThem) {
  const auto& names = GameMeshes::Names();
  // A set drops repeats, so equal sizes mean that no name is listed twice.
  const std::set<std::string> unique(names.begin(), names.end());
  EXPECT_EQ(unique.size(), names.size());
  for (const std::string& name : RequiredNames()) EXPECT_TRUE(unique.contains(name)) << name;
  for (const std::string& name : names) EXPECT_TRUE(GameMeshes::Has(name)) << name;
  EXPECT_EQ(GameMeshes::Get("Letter_AA"), nullptr);
  EXPECT_EQ(GameMeshes::Get(""), nullptr);
  // One shared mesh per name.
  EXPECT_EQ(GameMeshes::Get("Coin"), GameMeshes::Get("Coin"));
}

// The range a piece's bounds must fall in, limits included. The sizes are ranges so that a model
// can be reshaped a little without a change here.
struct Expected {
  const char* name;
  engine::Vec3 minSize, maxSize;
  float bottom;     // lowest y, or NAN when the piece turns about its centre
  bool centredOnX;  // symmetric across the platform's width
};

TEST(GameMeshes, PiecesHaveTheSizesTheSceneAssumes) {
  // Marks a piece whose lowest point isn't checked. It has to be tested with isnan, since NaN
  // doesn't equal even itself.
  const float any = NAN;
  const std::vector<Expected> table = {
      {"Letter_W", {0.95f, 1.15f, 0.38f}, {1.05f, 1.25f, 0.42f}, 0.f, true},
      {"Digit_8", {0.95f, 1.15f, 0.38f}, {1.05f, 1.25f, 0.42f}, 0.f, true},
      {"Coin", {0.95f, 0.95f, 0.1f}, {1.1f, 1.1f, 0.3f}, any, true},
      {"Bomb", {0.75f, 0.9f, 0.75f}, {0.9f, 1.3f, 0.9f}, 0.f, false},
      {"Boss_Cube", {2.99f, 2.99f, 2.99f}, {3.01f, 3.01f, 3.2f}, any, true},
      {"Tank_Hull", {2.5f, 1.f, 3.f}, {3.5f, 1.6f, 4.f}, 0.f, true},
      {"Tank_Turret", {1.f, 0.4f, 2.f}, {2.f, 1.f, 3.5f}, 0.f, true},
      {"Snake_Head", {1.3f, 1.2f, 1.5f}, {1.7f, 1.7f, 2.1f}, 0.f, true},
      {"Snake_Body", {1.2f, 1.2f, 1.2f}, {1.6f, 1.6f, 1.6f}, 0.f, true},
      {"Bullet", {0.2f, 0.2f, 0.5f}, {0.3f, 0.3f, 0.7f}, any, true},
      {"CanonBullet", {0.3f, 0.3f, 0.6f}, {0.45f, 0.45f, 1.f}, any, true},
      {"Tile", {1.7f, 0.1f, 1.7f}, {1.9f, 0.2f, 1.9f}, any, true},
      {"FinishLine", {12.f, 0.01f, 0.4f}, {13.5f, 1.6f, 1.1f}, any, true},
      {"Platform_GREEN_PLATFORM", {12.f, 0.5f, 90.f}, {14.f, 2.2f, 94.f}, any, true},
  };
  for (const Expected& e : table) {
    const auto mesh = GameMeshes::Get(e.name);
    ASSERT_NE(mesh, nullptr) << e.name;
    const engine::Bounds b = mesh->bounds();
    for (int axis = 0; axis < 3; ++axis) {
      EXPECT_GE(b.size[axis], e.minSize[axis]) << e.name << " axis " << axis;
      EXPECT_LE(b.size[axis], e.maxSize[axis]) << e.name << " axis " << axis;
    }
    if (!std::isnan(e.bottom)) {
      EXPECT_NEAR(b.min().y, e.bottom, 1e-4f) << e.name;
    }
    if (e.centredOnX) {
      EXPECT_NEAR(b.center.x, 0.f, 0.02f) << e.name;
    }
  }
  // The board pieces stand on the tile tops at y = 0; the platform lies just below.
  EXPECT_NEAR(GameMeshes::Get("Tile")->bounds().max().y, 0.f, 0.02f);
  EXPECT_LT(GameMeshes::Get("Platform_BLUE_PLATFORM")->bounds().max().y, 0.9f);
  const engine::Bounds platform = GameMeshes::Get("Platform_RED_PLATFORM")->bounds();
  // The size in the table would also fit a platform placed elsewhere along z. These two lines pin
  // its place: it starts at or before 0 and reaches at least 80.
  EXPECT_LE(platform.min().z, 0.f);
  EXPECT_GE(platform.max().z, 80.f);
}

TEST(GameMeshes, TheTenCannonsDifferAndFitOnATile) {
  // Vertex counts of base and turret stand in for the shape. A new cannon must differ from each
  // other one in at least one of the two counts, even if its points lie elsewhere.
  std::set<std::pair<std::size_t, std::size_t>> shapes;
  for (std::size_t i = 0; i < EnumCount<CanonType>(); ++i) {
    const auto type = static_cast<CanonType>(i);
    const auto base = GameMeshes::Get(GameMeshes::CanonBaseName(type));
    const auto turret = GameMeshes::Get(GameMeshes::CanonTurretName(type));
    ASSERT_TRUE(base && turret) << i;
    shapes.insert({base->vertexCount(), turret->vertexCount()});
    const engine::Bounds b = base->bounds();
    EXPECT_NEAR(b.min().y, 0.f, 1e-4f) << i;
    // Uses the larger of width and depth. The limit of 1.45 leaves room on a tile, which is at
    // least 1.7 wide by the table above.
    EXPECT_LE(std::max(b.size.x, b.size.z), 1.45f) << i << ": wider than a tile allows";
    const GameMeshes::CanonLayout layout = GameMeshes::CanonLayoutOf(type);
    // The turret sits on the base, and the muzzle lies at the front of the barrels.
    EXPECT_GT(layout.turretPivot.y, 0.25f) << i;
    // The pivot may be at most 0.01 above the top of the base, or the turret would float.
    EXPECT_LE(layout.turretPivot.y, b.max().y + 0.01f) << i;
    const engine::Bounds t = turret->bounds();
    // The muzzle is compared with the turret's own bounds without adding the pivot, so it is
    // measured in the turret's space. With barrels ending at z = 1.0 it may lie between 0.98 and
    // 1.2, and the next lines keep it within the turret's height.
    EXPECT_GE(layout.muzzle.z, t.max().z - 0.02f) << i;
    EXPECT_LE(layout.muzzle.z, t.max().z + 0.2f) << i;
    EXPECT_GT(layout.muzzle.y, t.min().y) << i;
    EXPECT_LT(layout.muzzle.y, t.max().y) << i;
  }
  EXPECT_EQ(shapes.size(), EnumCount<CanonType>()) << "two cannon models share a shape";
}

TEST(GlyphMeshes, LettersAndDigitsAreDistinctSolidsOthersAreNone) {
  // Each glyph becomes a set of points, and the outer set merges equal ones, so two characters
  // with the same front lower the final count.
  std::set<std::set<std::pair<long, long>>> outlines;
  const std::string characters = "ABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789";
  for (char c : characters) {
    const auto mesh = GlyphMesh(c);
    ASSERT_NE(mesh, nullptr) << c;
    // A glyph's footprint seen from the camera: the x-y centres of its front faces.
    std::set<std::pair<long, long>> key;
    const auto& pos = mesh->positions();
    const auto& nrm = mesh->normals();
    // Only vertices whose normal points towards negative z count as the front. Positions are
    // rounded to hundredths, so 0.301 and 0.299 both become 30 and tiny differences can't make two
    // equal outlines look distinct.
    for (std::size_t v = 0; v < pos.size(); ++v)
      if (nrm[v].z < -0.9f)
        key.insert({std::lround(pos[v].x * 100.f), std::lround(pos[v].y * 100.f)});
    outlines.insert(key);
  }
  // Fails if any two characters look alike from the front, for instance the letter O and the digit
  // 0.
  EXPECT_EQ(outlines.size(), characters.size());
  // A lower-case letter is accepted and gives a mesh with as many vertices as its capital.
  EXPECT_NE(GlyphMesh('q'), nullptr);
  EXPECT_EQ(GlyphMesh('q')->vertexCount(), GlyphMesh('Q')->vertexCount());
  // Printed as a number on failure, because a space or a zero character wouldn't be readable.
  for (char c : {' ', '+', '#', '\0'}) EXPECT_EQ(GlyphMesh(c), nullptr) << int(c);
}

}  // namespace
}  // namespace Brisvane
