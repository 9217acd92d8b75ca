/*
 * Turns a character into a solid mesh by one of two routes. GlyphMesh first extrudes the baked
 * outlines of the upper-cased character; when there are none, or the extrusion has no triangles,
 * it picks a 5 x 7 bitmap and BuildGlyph covers the filled cells with boxes merged into one mesh.
 * Both routes use the same depth and the same naming, so the fallback can stand in for a rounded
 * glyph. Nothing is cached here, so each successful call builds its mesh anew.
 */
#include "game/scenes/glyph_meshes.h"

#include <array>
#include <cctype>
#include <string>
#include <string_view>
#include <vector>

#include "engine/render/mesh.h"
#include "engine/render/mesh_builder.h"
#include "game/scenes/baked_glyph_outlines.h"

namespace Brisvane {

namespace {

// A blocky 5 x 7 font, the fallback for a character without rounded outlines: each glyph
// is seven rows of five cells, top row first, '#' filled.
constexpr int kColumns = 5;
// Each bitmap must list exactly this many strings of kColumns characters. A missing row would
// still compile, as an empty view, and BuildGlyph would then index past its end.
constexpr int kRows = 7;
using Bitmap = std::array<std::string_view, kRows>;

// The grid divides this size into cells of 1 / 5 = 0.2 by 1.2 / 7 = about 0.171, so a cell is a
// little wider than tall.
constexpr float kWidth = 1.f;
constexpr float kHeight = 1.2f;
constexpr float kDepth = 0.4f;

// clang-format off
constexpr std::array<Bitmap, 26> kLetters = {{
    {".###.", "#...#", "#...#", "#####", "#...#", "#...#", "#...#"},  // A
    {"####.", "#...#", "#...#", "####.", "#...#", "#...#", "####."},  // B
    {".###.", "#...#", "#....", "#....", "#....", "#...#", ".###."},  // C
    {"####.", "#...#", "#...#", "#...#", "#...#", "#...#", "####."},  // D
    {"#####", "#....", "#....", "####.", "#....", "#....", "#####"},  // E
    {"#####", "#....", "#....", "####.", "#....", "#....", "#...."},  // F
    {".###.", "#...#", "#....", "#.###", "#...#", "#...#", ".####"},  // G
    {"#...#", "#...#", "#...#", "#####", "#...#", "#...#", "#...#"},  // H
    {".###.", "..#..", "..#..", "..#..", "..#..", "..#..", ".###."},  // I
    {"..###", "...#.", "...#.", "...#.", "...#.", "#..#.", ".##.."},  // J
    {"#...#", "#..#.", "#.#..", "##...", "#.#..", "#..#.", "#...#"},  // K
    {"#....", "#....", "#....", "#....", "#....", "#....", "#####"},  // L
    {"#...#", "##.##", "#.#.#", "#.#.#", "#...#", "#...#", "#...#"},  // M
    {"#...#", "#...#", "##..#", "#.#.#", "#..##", "#...#", "#...#"},  // N
    {".###.", "#...#", "#...#", "#...#", "#...#", "#...#", ".###."},  // O
    {"####.", "#...#", "#...#", "####.", "#....", "#....", "#...."},  // P
    {".###.", "#...#", "#...#", "#...#", "#.#.#", "#..#.", ".##.#"},  // Q
    {"####.", "#...#", "#...#", "####.", "#.#..", "#..#.", "#...#"},  // R
    {".####", "#....", "#....", ".###.", "....#", "....#", "####."},  // S
    {"#####", "..#..", "..#..", "..#..", "..#..", "..#..", "..#.."},  // T
    {"#...#", "#...#", "#...#", "#...#", "#...#", "#...#", ".###."},  // U
    {"#...#", "#...#", "#...#", "#...#", "#...#", ".#.#.", "..#.."},  // V
    {"#...#", "#...#", "#...#", "#.#.#", "#.#.#", "#.#.#", ".#.#."},  // W
    {"#...#", "#...#", ".#.#.", "..#..", ".#.#.", "#...#", "#...#"},  // X
    {"#...#", "#...#", ".#.#.", "..#..", "..#..", "..#..", "..#.."},  // Y
    {"#####", "....#", "...#.", "..#..", ".#...", "#....", "#####"},  // Z
}};

// Looked up by c - '0', as kLetters is by c - 'A', so the order of the entries is what ties a
// shape to its character.
constexpr std::array<Bitmap, 10> kDigits = {{
    {".###.", "#...#", "#...#", "#...#", "#...#", "#...#", ".###."},  // 0
    {"..#..", ".##..", "..#..", "..#..", "..#..", "..#..", ".###."},  // 1
    {".###.", "#...#", "....#", "...#.", "..#..", ".#...", "#####"},  // 2
    {"####.", "....#", "....#", ".###.", "....#", "....#", "####."},  // 3
    {"...#.", "..##.", ".#.#.", "#..#.", "#####", "...#.", "...#."},  // 4
    {"#####", "#....", "####.", "....#", "....#", "#...#", ".###."},  // 5
    {"..##.", ".#...", "#....", "####.", "#...#", "#...#", ".###."},  // 6
    {"#####", "....#", "...#.", "..#..", ".#...", ".#...", ".#..."},  // 7
    {".###.", "#...#", "#...#", ".###.", "#...#", "#...#", ".###."},  // 8
    {".###.", "#...#", "#...#", ".####", "....#", "...#.", ".##.."},  // 9
}};
// clang-format on

// The filled cells as few boxes as a greedy cover gives: each box grows right along its
// row, then down while the rows below are filled across its whole width. Fewer boxes mean
// fewer hidden faces and seams.
std::shared_ptr<engine::Mesh> BuildGlyph(const Bitmap& bitmap, const std::string& name) {
  const float cellW = kWidth / kColumns;
  const float cellH = kHeight / kRows;
  std::array<std::array<bool, kColumns>, kRows> used{};
  // A cell that a box already covers counts as empty, so boxes never overlap.
  const auto filled = [&](int row, int col) {
    return bitmap[size_t(row)][size_t(col)] == '#' && !used[size_t(row)][size_t(col)];
  };

  std::vector<engine::MeshPart> parts;
  // For L the first box starts at row 0, column 0 and becomes 1 wide and 7 high; the next starts
  // at row 6, column 1 and becomes 4 wide and 1 high, so two boxes cover all 11 cells.
  for (int row = 0; row < kRows; ++row) {
    for (int col = 0; col < kColumns; ++col) {
      if (!filled(row, col)) continue;
      int width = 1;
      while (col + width < kColumns && filled(row, col + width)) ++width;
      int height = 1;
      // A row is taken whole or not at all: one empty or covered cell ends the growth. The top bar
      // of T stays one row high, since row 1 has only its middle cell.
      for (bool grow = true; grow && row + height < kRows;) {
        for (int c = col; c < col + width; ++c) grow = grow && filled(row + height, c);
        if (grow) ++height;
      }
      for (int r = row; r < row + height; ++r)
        for (int c = col; c < col + width; ++c) used[size_t(r)][size_t(c)] = true;

      const float w = static_cast<float>(width), h = static_cast<float>(height);
      const float x = static_cast<float>(col), y = static_cast<float>(row);
      const engine::Vec3 size(w * cellW, h * cellH, kDepth);
      // Columns count from the left edge at x = -0.5 and rows downward from y = 1.2, hence the
      // subtraction. The foot of L gets x = -0.5 + 3 * 0.2 = 0.1 and y = 1.2 - 6.5 * 0.171 = about
      // 0.086.
      const engine::Vec3 centre(-kWidth * 0.5f + (x + w * 0.5f) * cellW,
                                kHeight - (y + h * 0.5f) * cellH, 0.f);
      parts.push_back({engine::MeshBuilder::Box(size), glm::translate(engine::Mat4(1.f), centre),
                       std::nullopt});
    }
  }
  auto mesh = engine::MeshBuilder::Merge(parts);
  mesh->SetName(name);
  return mesh;
}

}  // namespace

std::shared_ptr<engine::Mesh> GlyphMesh(char character) {
  // The cast to unsigned char matters: toupper is undefined for a negative value other than EOF,
  // which a plain char can hold.
  const char c = static_cast<char>(std::toupper(static_cast<unsigned char>(character)));
  if (const auto outlines = BakedGlyphOutlines(c); !outlines.empty()) {
    auto mesh = engine::MeshBuilder::Extrude(outlines, kDepth);
    // An extrusion without triangles would be an invisible glyph, so it falls through to the
    // bitmap.
    if (mesh->triangleCount() > 0) {
      mesh->SetName(std::string("Glyph_") + c);
      return mesh;
    }
  }
  if (c >= 'A' && c <= 'Z') return BuildGlyph(kLetters[size_t(c - 'A')], std::string("Glyph_") + c);
  if (c >= '0' && c <= '9') return BuildGlyph(kDigits[size_t(c - '0')], std::string("Glyph_") + c);
  return nullptr;
}

}  // namespace Brisvane
