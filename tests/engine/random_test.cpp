// The random source: bounds of both draw rules and reproducibility by seed.
#include <gtest/gtest.h>

#include "engine/engine.h"
#include "engine/random.h"

// Draws through the static Random::Range after creating an Engine with a fixed seed. Integer
// ranges leave out their upper end, so Range(1, 3) gives 1 or 2, while floats may reach both ends.
// A new Engine with the same seed restarts the same sequence.
TEST(RandomTest, IntegersExcludeMaxFloatsIncludeBothEnds) {
  engine::Engine e(7);
  bool sawMin = false;
  for (int i = 0; i < 2000; ++i) {
    const int v = engine::Random::Range(1, 3);
    ASSERT_TRUE(v == 1 || v == 2);
    sawMin |= v == 1;
    const float f = engine::Random::Range(0.5f, 0.75f);
    ASSERT_GE(f, 0.5f);
    ASSERT_LE(f, 0.75f);
  }
  EXPECT_TRUE(sawMin);
  EXPECT_EQ(engine::Random::Range(4, 4), 4);
  // A reversed integer range yields its first argument.
  EXPECT_EQ(engine::Random::Range(5, 2), 5);
  EXPECT_EQ(engine::Random::Range(2.f, 2.f), 2.f);
}

TEST(RandomTest, SameSeedSameSequence) {
  std::vector<int> a, b;
  {
    engine::Engine e(42);
    for (int i = 0; i < 10; ++i) a.push_back(engine::Random::Range(0, 1000));
  }
  {
    engine::Engine e(42);
    for (int i = 0; i < 10; ++i) b.push_back(engine::Random::Range(0, 1000));
  }
  EXPECT_EQ(a, b);
}
