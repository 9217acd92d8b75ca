// Crowded labels: a label mostly under nearer shown labels fades, one clear or only
// touched stays; faded labels hide nothing behind them.
#include "game/scenes/label_declutter.h"

#include <gtest/gtest.h>

#include <array>
#include <vector>

namespace Brisvane {
namespace {

using Entry = LabelDeclutter::Entry;

Entry Box(float x, float y, float depth, std::size_t index, float w = 60.f, float h = 16.f) {
  Entry e;
  e.min = {x, y};
  e.max = {x + w, y + h};
  e.depth = depth;
  e.index = index;
  return e;
}

// The fade chosen for each label, by its index.
std::vector<float> Fades(std::vector<Entry> entries) {
  LabelDeclutter::ChooseFades(entries.data(), entries.size());
  std::vector<float> fades(entries.size());
  for (const Entry& e : entries) fades[e.index] = e.targetFade;
  return fades;
}

constexpr float kHidden = LabelDeclutter::kHiddenFade;

TEST(LabelDeclutter, ALabelMostlyUnderANearerOneFadesAndTheNearerStays) {
  struct Case {
    const char* name;
    std::vector<Entry> entries;
    std::vector<float> fades;
  };
  const std::vector<Case> cases = {
      {"apart", {Box(0, 0, 10, 0), Box(200, 0, 20, 1)}, {1.f, 1.f}},
      {"behind, fully covered", {Box(0, 0, 20, 0), Box(0, 0, 10, 1)}, {kHidden, 1.f}},
      {"behind, a third covered", {Box(0, 0, 10, 0), Box(40, 0, 20, 1)}, {1.f, 1.f}},
      {"behind, half covered", {Box(0, 0, 10, 0), Box(0, 8, 20, 1)}, {1.f, kHidden}},
      // Two nearer labels each covering a quarter and more hide it together.
      {"two nearer halves",
       {Box(0, 0, 30, 0), Box(-30, 0, 10, 1), Box(30, 0, 12, 2)},
       {kHidden, 1.f, 1.f}},
      // The middle one is hidden, so the far one, only under the middle one, shows.
      {"behind a hidden one",
       {Box(0, 0, 10, 0), Box(0, 6, 20, 1), Box(0, 12, 30, 2)},
       {1.f, kHidden, 1.f}},
      {"an empty rectangle hides nothing and is not hidden",
       {Box(0, 0, 10, 0), Box(0, 0, 20, 1, 0.f, 0.f)},
       {1.f, 1.f}},
  };
  for (const Case& c : cases) EXPECT_EQ(Fades(c.entries), c.fades) << c.name;
}

TEST(LabelDeclutter, EntriesEndUpNearToFar) {
  std::array<Entry, 3> entries = {Box(0, 0, 30, 0), Box(0, 0, 10, 1), Box(0, 0, 20, 2)};
  LabelDeclutter::ChooseFades(entries.data(), entries.size());
  EXPECT_EQ(entries[0].index, 1u);
  EXPECT_EQ(entries[1].index, 2u);
  EXPECT_EQ(entries[2].index, 0u);
}

}  // namespace
}  // namespace Brisvane
