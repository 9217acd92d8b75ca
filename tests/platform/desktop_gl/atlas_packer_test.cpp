// The shelf packer: boxes stay inside the atlas with their spacing, never overlap, and a
// full atlas or an impossible size says so.
#include "platform/desktop/gl/atlas_packer.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

using platform::AtlasPacker;

bool Overlap(const AtlasPacker::Box& a, const AtlasPacker::Box& b, int spacing) {
  return a.x < b.x + b.width + spacing && b.x < a.x + a.width + spacing &&
         a.y < b.y + b.height + spacing && b.y < a.y + a.height + spacing;
}

TEST(AtlasPacker, PacksMixedSizesWithoutOverlapInsideTheEdges) {
  AtlasPacker packer(256, 256, 2);
  std::vector<AtlasPacker::Box> boxes;
  // Glyph-like sizes, tall and short mixed as text asks for them.
  for (int i = 0; i < 200; ++i) {
    const auto box = packer.Insert(8 + (i * 7) % 23, 12 + (i * 5) % 19);
    if (!box) break;
    boxes.push_back(*box);
  }
  ASSERT_GT(boxes.size(), 60u);
  for (size_t i = 0; i < boxes.size(); ++i) {
    const auto& a = boxes[i];
    EXPECT_GE(a.x, 2);
    EXPECT_GE(a.y, 2);
    EXPECT_LE(a.x + a.width + 2, 256);
    EXPECT_LE(a.y + a.height + 2, 256);
    for (size_t j = 0; j < i; ++j) EXPECT_FALSE(Overlap(a, boxes[j], 2)) << i << " and " << j;
  }
}

TEST(AtlasPacker, ReportsAFullAtlasAndImpossibleSizes) {
  AtlasPacker packer(70, 64, 1);
  EXPECT_FALSE(packer.Insert(0, 10));
  EXPECT_FALSE(packer.Insert(10, -1));
  EXPECT_FALSE(packer.Insert(69, 10)) << "wider than the atlas with its spacing";
  int placed = 0;
  while (packer.Insert(20, 20)) ++placed;
  EXPECT_EQ(placed, 9);  // three rows of three 20 x 20 boxes with 1 px gaps
  EXPECT_FALSE(packer.Insert(20, 20));
  // A small box still fits in the room left at the end of a shelf.
  EXPECT_TRUE(packer.Insert(4, 4));
  EXPECT_FALSE(packer.Insert(4, 4 + 20));
  packer.Reset();
  EXPECT_TRUE(packer.Insert(20, 20));
}

TEST(AtlasPacker, ShortBoxesReuseTheTallShelvesBeforeOpeningNewOnes) {
  AtlasPacker packer(100, 100, 0);
  const auto tall = packer.Insert(10, 30);
  const auto shortBox = packer.Insert(10, 10);
  ASSERT_TRUE(tall && shortBox);
  EXPECT_EQ(shortBox->y, tall->y);
  EXPECT_EQ(shortBox->x, tall->x + tall->width);
  EXPECT_FLOAT_EQ(packer.Fill(), 0.3f);
}

}  // namespace
