// Draw-call batching: a full wave draws in a few instanced calls, keys group across the
// scene, transparent draws keep back-to-front order and queues keep their order.
#include "platform/desktop/gl/draw_batcher.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <numeric>
#include <set>

namespace {

using platform::DrawBatcher;
using platform::DrawKey;

DrawKey Lit(std::uint32_t mesh, std::uint32_t texture = 0) { return DrawKey{1, mesh, texture, 0}; }

// Every added item appears in the order exactly once.
void ExpectPermutation(const DrawBatcher& b) {
  std::vector<std::uint32_t> order = b.order();
  std::sort(order.begin(), order.end());
  std::vector<std::uint32_t> all(b.itemCount());
  std::iota(all.begin(), all.end(), 0u);
  EXPECT_EQ(order, all);
  std::uint32_t covered = 0;
  for (const auto& batch : b.batches()) {
    EXPECT_EQ(batch.first, covered);
    covered += batch.count;
  }
  EXPECT_EQ(covered, b.itemCount());
}

// A busy wave as the scene builds it: the platform, five tiles, four letters of two
// kinds, three cannons (base and turret), twenty numbered targets with two digits each,
// a boss, coins and 400 bullets in flight, added in creation order (mixed).
TEST(DrawBatcher, AFullWaveDrawsInOneCallPerDistinctMesh) {
  DrawBatcher b;
  enum : std::uint32_t {
    kPlatform = 1,
    kTile,
    kLetterA,
    kLetterB,
    kCanonBase,
    kCanonTurret,
    kTarget,
    kDigit0,
    kDigit9 = kDigit0 + 9,
    kBoss,
    kCoin,
    kBullet
  };
  b.Add(Lit(kPlatform), 2000, 40.f);
  for (int i = 0; i < 5; ++i) b.Add(Lit(kTile), 2000, 5.f);
  for (int i = 0; i < 4; ++i) b.Add(Lit(i % 2 ? kLetterA : kLetterB), 2000, 6.f);
  for (int i = 0; i < 3; ++i) {
    b.Add(Lit(kCanonBase), 2000, 6.f);
    b.Add(Lit(kCanonTurret), 2000, 6.f);
  }
  for (int i = 0; i < 400; ++i) {
    b.Add(Lit(kBullet), 2000, float(i % 80));
    if (i % 20 == 0) {
      b.Add(Lit(kTarget), 2000, 60.f);
      b.Add(Lit(kDigit0 + std::uint32_t(i % 10)), 2000, 60.f);
      b.Add(Lit(kDigit0 + std::uint32_t((i / 20) % 10)), 2000, 60.f);
    }
    if (i % 50 == 0) b.Add(Lit(kCoin), 2000, 50.f);
  }
  b.Add(Lit(kBoss), 2000, 70.f);
  b.Build();

  std::set<std::uint32_t> meshes;
  for (const auto& batch : b.batches()) meshes.insert(batch.key.mesh);
  EXPECT_EQ(b.batches().size(), meshes.size()) << "one call per distinct mesh";
  EXPECT_LE(b.batches().size(), 20u);  // 9 piece meshes + the ten digits at most
  const auto bullets = std::find_if(b.batches().begin(), b.batches().end(),
                                    [](const auto& x) { return x.key.mesh == kBullet; });
  ASSERT_NE(bullets, b.batches().end());
  EXPECT_EQ(bullets->count, 400u);
  ExpectPermutation(b);
}

TEST(DrawBatcher, DifferentProgramsTexturesOrStatesSplitBatches) {
  DrawBatcher b;
  b.Add(DrawKey{1, 5, 0, 0}, 2000, 1.f);
  b.Add(DrawKey{1, 5, 7, 0}, 2000, 1.f);  // textured
  b.Add(DrawKey{2, 5, 0, 0}, 2000, 1.f);  // outline program
  b.Add(DrawKey{1, 5, 0, 0}, 2000, 1.f);
  b.Build();
  ASSERT_EQ(b.batches().size(), 3u);
  EXPECT_EQ(b.batches()[0].key, (DrawKey{1, 5, 0, 0}));
  EXPECT_EQ(b.batches()[0].count, 2u);
  ExpectPermutation(b);
}

TEST(DrawBatcher, TransparentDrawsGoFarToNearAndOnlyNeighboursShare) {
  DrawBatcher b;
  const auto nearA = b.Add(Lit(1), 3000, 2.f);
  const auto farA = b.Add(Lit(1), 3000, 30.f);
  const auto midB = b.Add(Lit(2), 3000, 10.f);
  const auto farA2 = b.Add(Lit(1), 3000, 25.f);
  const auto opaque = b.Add(Lit(1), 2000, 1.f);
  b.Build();
  // Opaque first, then far A, far A (shared), B, near A (a new call: B lies between).
  EXPECT_EQ(b.order(), (std::vector<std::uint32_t>{opaque, farA, farA2, midB, nearA}));
  ASSERT_EQ(b.batches().size(), 4u);
  EXPECT_FALSE(b.batches()[0].transparent);
  EXPECT_TRUE(b.batches()[1].transparent);
  EXPECT_EQ(b.batches()[1].count, 2u);
  EXPECT_EQ(b.batches()[3].count, 1u);
  // The opaque draw with the same key as the transparent ones is its own call.
  EXPECT_EQ(b.batches()[0].count, 1u);
}

TEST(DrawBatcher, LowerQueuesDrawFirstWhateverTheirKeys) {
  DrawBatcher b;
  const auto late = b.Add(Lit(1), 2450, 0.f);
  const auto early = b.Add(Lit(9), 1000, 0.f);
  const auto overlay = b.Add(Lit(1), 4000, 0.f);
  const auto blended = b.Add(Lit(1), 3000, 0.f);
  b.Build();
  EXPECT_EQ(b.order(), (std::vector<std::uint32_t>{early, late, blended, overlay}));
}

TEST(DrawBatcher, ClearStartsAFreshFrame) {
  DrawBatcher b;
  b.Add(Lit(1), 2000, 0.f);
  b.Build();
  b.Clear();
  b.Build();
  EXPECT_TRUE(b.batches().empty());
  EXPECT_TRUE(b.order().empty());
  EXPECT_EQ(b.Add(Lit(2), 2000, 0.f), 0u);
}

}  // namespace
