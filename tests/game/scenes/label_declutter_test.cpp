// Crowded labels: a label mostly under nearer shown labels fades, one clear or only
// touched stays; faded labels hide nothing behind them.
#include "game/scenes/label_declutter.h"

#include <gtest/gtest.h>

#include <array>
#include <vector>

#include "engine/camera.h"
#include "engine/game_object.h"
#include "engine/input.h"
#include "engine/render/text_label.h"
#include "support/test_world.h"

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

// More labels than the scratch table: the halves that hide a far label count wherever
// they lie in the near-to-far order, before the table's size or past it.
TEST(LabelDeclutter, TwoNearerHalvesHideItPastTheTablesSize) {
  constexpr std::size_t kRow = LabelDeclutter::kMaxLabels + 8;
  std::vector<Entry> entries;
  // A row of labels apart from each other, 60 wide every 100, nearest first.
  for (std::size_t k = 0; k < kRow; ++k) entries.push_back(Box(100.f * float(k), 0, float(k), k));
  // Far labels 100 wide, each over the right half of one and the left half of the next
  // (30 of 100 each: together past the share, alone not).
  const auto straddling = [&](std::size_t left) {
    return Box(100.f * float(left) + 30.f, 0, 1000.f + float(left), entries.size(), 100.f);
  };
  entries.push_back(straddling(LabelDeclutter::kMaxLabels - 1));  // the last in the table
  entries.push_back(straddling(LabelDeclutter::kMaxLabels + 2));  // both past it
  entries.push_back(straddling(3));
  std::vector<float> expected(entries.size(), 1.f);
  for (std::size_t k = kRow; k < entries.size(); ++k) expected[k] = kHidden;
  EXPECT_EQ(Fades(entries), expected);
}

TEST(LabelDeclutter, EntriesEndUpNearToFar) {
  std::array<Entry, 3> entries = {Box(0, 0, 30, 0), Box(0, 0, 10, 1), Box(0, 0, 20, 2)};
  LabelDeclutter::ChooseFades(entries.data(), entries.size());
  EXPECT_EQ(entries[0].index, 1u);
  EXPECT_EQ(entries[1].index, 2u);
  EXPECT_EQ(entries[2].index, 0u);
}

// The component on a camera in a running world: the label hidden behind a nearer one
// fades out over a few frames, the nearer one and a label off to the side stay; once the
// nearer one is gone the hidden one comes back.
TEST(LabelDeclutter, FadesTheLabelBehindANearerOneInTheRunningWorld) {
  test_support::TestWorld world;
  engine::Screen::SetSize(540, 960);
  engine::GameObject* eye = engine::CreateGameObject("Camera");
  eye->transform().SetPosition({0.f, 0.f, -10.f});
  eye->AddComponent<engine::Camera>();
  eye->AddComponent<LabelDeclutter>();
  const auto label = [](const char* name, engine::Vec3 at) -> engine::TextLabel& {
    engine::GameObject* go = engine::CreateGameObject(name);
    go->transform().SetPosition(at);
    auto& l = go->AddComponent<engine::TextLabel>();
    l.text = "0.15K";
    l.fontSize = 1.f;
    return l;
  };
  engine::TextLabel& nearer = label("Near", {0.f, 0.f, 10.f});
  engine::TextLabel& behind = label("Behind", {0.f, 0.1f, 14.f});
  engine::TextLabel& aside = label("Aside", {6.f, 0.f, 14.f});
  world.Run(0.5f);
  EXPECT_FLOAT_EQ(nearer.fade, 1.f);
  EXPECT_FLOAT_EQ(behind.fade, LabelDeclutter::kHiddenFade);
  EXPECT_FLOAT_EQ(aside.fade, 1.f);

  nearer.gameObject().SetActive(false);
  world.Run(0.5f);
  EXPECT_FLOAT_EQ(behind.fade, 1.f);
}

}  // namespace
}  // namespace Brisvane
