// UI layout: anchors, pivot, stretching, nesting with scale and rotation; canvas scaling.
#include "engine/ui/ui_rect.h"

#include <gtest/gtest.h>

#include <string>

#include "ui_test_scene.h"

namespace {

using engine::Rect;
using engine::Vec2;

void ExpectNear(Vec2 a, Vec2 b, const std::string& what = "") {
  EXPECT_NEAR(a.x, b.x, 1e-3f) << what;
  EXPECT_NEAR(a.y, b.y, 1e-3f) << what;
}

struct LayoutCase {
  std::string name;
  Vec2 anchorMin, anchorMax, pivot, position, sizeDelta;
  Rect expected;  // in a 1080 x 1920 parent at the origin
};

void PrintTo(const LayoutCase& c, std::ostream* os) { *os << c.name; }

class Layout : public ::testing::TestWithParam<LayoutCase> {};

TEST_P(Layout, PlacesTheRectangleInItsParent) {
  engine::Engine e;
  const auto& c = GetParam();
  auto& r = engine::CreateGameObject("r")->AddComponent<engine::UIRect>();
  r.anchorMin = c.anchorMin;
  r.anchorMax = c.anchorMax;
  r.pivot = c.pivot;
  r.anchoredPosition = c.position;
  r.sizeDelta = c.sizeDelta;
  const Rect got = r.ComputeRect(Rect(0, 0, 1080, 1920));
  ExpectNear(got.min, c.expected.min, "min");
  ExpectNear(got.size, c.expected.size, "size");
}

INSTANTIATE_TEST_SUITE_P(
    Anchors, Layout,
    ::testing::Values(LayoutCase{"CentredFixed", Vec2(0.5f), Vec2(0.5f), Vec2(0.5f), Vec2(0),
                                 Vec2(100, 50), Rect(490, 935, 100, 50)},
                      // A top-left badge: positive y is up, so -20 moves it down from the top edge.
                      LayoutCase{"TopLeftPivotTopLeft", Vec2(0, 1), Vec2(0, 1), Vec2(0, 1),
                                 Vec2(10, -20), Vec2(200, 100), Rect(10, 1800, 200, 100)},
                      LayoutCase{"StretchWithMargins", Vec2(0), Vec2(1), Vec2(0.5f), Vec2(0),
                                 Vec2(-40, -40), Rect(20, 20, 1040, 1880)},
                      // A top bar slid up out of view by +150, as a closed screen leaves it.
                      LayoutCase{"TopBarHiddenAbove", Vec2(0, 1), Vec2(1, 1), Vec2(0.5f, 1),
                                 Vec2(0, 150), Vec2(0, 150), Rect(0, 1920, 1080, 150)},
                      LayoutCase{"RightColumnStretchedVertically", Vec2(1, 0), Vec2(1, 1),
                                 Vec2(1, 0.5f), Vec2(-10, 0), Vec2(300, -200),
                                 Rect(770, 100, 300, 1720)}),
    [](const auto& testCase) { return testCase.param.name; });

class UIRectScene : public ui_test::UIScene {};

TEST_F(UIRectScene, NestedElementsFollowTheirParentsScaleAndRotation) {
  auto& panel = Rect("panel", Vec2(540, 960), Vec2(400, 200));
  auto& child = Rect("child", Vec2(0), Vec2(0), &panel.gameObject());
  child.SetStretch();
  child.sizeDelta = Vec2(-100, -100);  // 300 x 100 inside the panel
  auto corners = child.CanvasCorners();
  ExpectNear(corners[0], Vec2(390, 910), "bottom-left");
  ExpectNear(corners[2], Vec2(690, 1010), "top-right");

  panel.transform().SetLocalScale(engine::Vec3(0.5f, 2.f, 1.f));
  corners = child.CanvasCorners();
  ExpectNear(corners[0], Vec2(465, 860), "scaled about the panel's pivot");
  ExpectNear(corners[2], Vec2(615, 1060));

  panel.transform().SetLocalScale(engine::Vec3(1.f));
  panel.transform().SetLocalEulerAngles(engine::Vec3(0, 0, 90));
  corners = child.CanvasCorners();
  // A quarter turn counter-clockwise: the child's bottom-left (-150, -50) goes to (50, -150).
  ExpectNear(corners[0], Vec2(590, 810), "turned");
  EXPECT_TRUE(child.ContainsCanvasPoint(Vec2(540, 1100)));
  EXPECT_FALSE(child.ContainsCanvasPoint(Vec2(690, 960)));

  // A flattened panel (scale 0, a closed shop) contains nothing.
  panel.transform().SetLocalScale(engine::Vec3(0.f));
  EXPECT_FALSE(child.ContainsCanvasPoint(Vec2(540, 960)));
}

TEST_F(UIRectScene, ObjectsWithoutARectPassTheirParentsRectangleThrough) {
  auto& panel = Rect("panel", Vec2(200, 300), Vec2(100, 100));
  auto* holder = engine::CreateGameObject("holder", &panel.transform());
  holder->transform().SetLocalPosition(engine::Vec3(999, 999, 0));  // not used by the UI
  auto& inner = Rect("inner", Vec2(0), Vec2(0), holder);
  inner.SetStretch();
  EXPECT_EQ(inner.parentRect(), &panel);
  const auto corners = inner.CanvasCorners();
  ExpectNear(corners[0], Vec2(150, 250));
  ExpectNear(corners[2], Vec2(250, 350));
}

struct ScaleCase {
  int width, height;
  engine::UICanvas::MatchMode mode;
  float match;
  float factor;
  Vec2 size;
};

TEST(UICanvasTest, ScalesTheReferenceResolutionToTheWindow) {
  using Match = engine::UICanvas::MatchMode;
  const ScaleCase cases[] = {
      {540, 960, Match::MatchWidthOrHeight, 0.f, 0.5f, Vec2(1080, 1920)},
      {1080, 1920, Match::MatchWidthOrHeight, 1.f, 1.f, Vec2(1080, 1920)},
      {1080, 1080, Match::MatchWidthOrHeight, 0.f, 1.f, Vec2(1080, 1080)},
      {1080, 1080, Match::MatchWidthOrHeight, 1.f, 0.5625f, Vec2(1920, 1920)},
      // Half way in log scale: the geometric mean of the two factors.
      {1080, 1080, Match::MatchWidthOrHeight, 0.5f, 0.75f, Vec2(1440, 1440)},
      {1080, 1080, Match::Expand, 0.f, 0.5625f, Vec2(1920, 1920)},
      {1080, 1080, Match::Shrink, 0.f, 1.f, Vec2(1080, 1080)},
  };
  engine::Engine e;
  auto& canvas = engine::CreateGameObject("c")->AddComponent<engine::UICanvas>();
  for (const auto& c : cases) {
    engine::Screen::SetSize(c.width, c.height);
    canvas.matchMode = c.mode;
    canvas.matchWidthOrHeight = c.match;
    const std::string what = std::to_string(c.width) + "x" + std::to_string(c.height) + " match " +
                             std::to_string(c.match);
    EXPECT_NEAR(canvas.ScaleFactor(), c.factor, 1e-5f) << what;
    ExpectNear(canvas.size(), c.size, what);
  }
}

TEST_F(UIRectScene, CanvasPointsMapToScreenPixelsWithTheOriginTopLeft) {
  ExpectNear(canvas->CanvasToScreen(Vec2(0, 1920)), Vec2(0, 0));
  ExpectNear(canvas->CanvasToScreen(Vec2(1080, 0)), Vec2(540, 960));
  ExpectNear(canvas->ScreenToCanvas(Vec2(135, 240)), Vec2(270, 1440));

  // A badge pinned to the top-right corner stays there at another window size.
  auto& badge = Rect("badge", Vec2(0), Vec2(100, 100));
  badge.SetAnchors(Vec2(1, 1));
  badge.pivot = Vec2(1, 1);
  for (auto [w, h] : {std::pair{540, 960}, std::pair{1200, 1600}}) {
    engine::Screen::SetSize(w, h);
    const Vec2 topRight = canvas->CanvasToScreen(badge.CanvasCorners()[2]);
    ExpectNear(topRight, Vec2(float(w), 0), "top-right corner on screen");
  }
}

struct FitCase {
  const char* name;
  int width, height;
  engine::ScreenInsets safe, covered;
  float factor;
  Rect layout;  // the layout area in canvas units
};

// The fit that keeps the whole reference layout inside the window, less its insets: the
// smaller of the two factors, on the area left by the safe area and the covered bands
// (both measured from the edges, so the larger of the two counts on each side).
TEST(UICanvasTest, ExpandFitsTheReferenceInsideTheSafeAreaClearOfCoveredBands) {
  const FitCase cases[] = {
      {"9:16 phone", 540, 960, {}, {}, 0.5f, Rect(0, 0, 1080, 1920)},
      {"tall phone: width fits, taller canvas", 1080, 2340, {}, {}, 1.f, Rect(0, 0, 1080, 2340)},
      {"notched phone", 1080, 2340, {0, 132, 0, 102}, {}, 1.f, Rect(0, 102, 1080, 2106)},
      {"tablet: height fits, wider canvas",
       1536,
       2048,
       {},
       {},
       2048.f / 1920.f,
       Rect(0, 0, 1440, 1920)},
      {"low window: height fits",
       900,
       700,
       {},
       {},
       700.f / 1920.f,
       Rect(0, 0, 900.f * 1920.f / 700.f, 1920)},
      {"banner over the home bar",
       1080,
       2340,
       {0, 132, 0, 102},
       {0, 0, 0, 250},
       1.f,
       Rect(0, 250, 1080, 1958)},
      {"banner lower than the home bar",
       1080,
       2340,
       {0, 132, 0, 102},
       {0, 0, 0, 50},
       1.f,
       Rect(0, 102, 1080, 2106)},
      {"a banner on a 9:16 phone leaves less height",
       1080,
       1920,
       {},
       {0, 0, 0, 192},
       0.9f,
       Rect(0, 192.f / 0.9f, 1200, 1920)},
      {"side insets",
       2340,
       1080,
       {132, 0, 132, 0},
       {},
       0.5625f,
       Rect(132.f / 0.5625f, 0, 2076.f / 0.5625f, 1920)},
      {"insets larger than the window leave a pixel",
       100,
       100,
       {80, 0, 80, 0},
       {},
       1.f / 1080.f,
       Rect(49.5f * 1080.f, 0, 1080, 108000)},
  };
  engine::Engine e;
  auto& canvas = engine::CreateGameObject("c")->AddComponent<engine::UICanvas>();
  canvas.matchMode = engine::UICanvas::MatchMode::Expand;
  for (const auto& c : cases) {
    engine::Screen::SetSize(c.width, c.height);
    engine::Screen::SetSafeArea(c.safe);
    engine::Screen::SetCovered(c.covered);
    EXPECT_NEAR(canvas.ScaleFactor(), c.factor, 1e-5f) << c.name;
    ExpectNear(canvas.rect().min, c.layout.min, std::string(c.name) + " layout min");
    ExpectNear(canvas.rect().size, c.layout.size, std::string(c.name) + " layout size");
    ExpectNear(canvas.size(), Vec2(float(c.width), float(c.height)) / canvas.ScaleFactor(),
               std::string(c.name) + ": the canvas still covers the window");
  }
}

TEST_F(UIRectScene, ElementsKeepToTheSafeAreaAndBackdropsReachTheEdges) {
  engine::Screen::SetSize(1080, 2340);
  engine::Screen::SetSafeArea({0, 132, 0, 102});
  engine::Screen::SetCovered({0, 0, 0, 250});  // a banner over the home bar
  auto& corner = Rect("corner", Vec2(0), Vec2(100, 100));
  corner.SetAnchors(Vec2(1, 1));
  corner.pivot = Vec2(1, 1);
  auto& low = Rect("low", Vec2(0), Vec2(100, 100));
  low.SetAnchors(Vec2(0.5f, 0.f));
  low.pivot = Vec2(0.5f, 0.f);
  auto& shade = Rect("shade", Vec2(0), Vec2(0));
  shade.SetStretch();
  shade.extendToScreenEdges = true;
  auto& inner = Rect("inner", Vec2(0), Vec2(0), &shade.gameObject());
  inner.SetStretch();

  // Screen pixels, origin top left.
  ExpectNear(canvas->CanvasToScreen(corner.CanvasCorners()[2]), Vec2(1080, 132), "under the notch");
  ExpectNear(canvas->CanvasToScreen(low.CanvasCorners()[0]), Vec2(490, 2340 - 250),
             "above the banner");
  ExpectNear(canvas->CanvasToScreen(shade.CanvasCorners()[1]), Vec2(0, 0), "backdrop top left");
  ExpectNear(canvas->CanvasToScreen(shade.CanvasCorners()[3]), Vec2(1080, 2340),
             "backdrop bottom right");
  ExpectNear(canvas->CanvasToScreen(inner.CanvasCorners()[3]), Vec2(1080, 2340),
             "a backdrop's child fills the backdrop");
  EXPECT_EQ(shade.rect(), engine::Rect(Vec2(0), canvas->size()));

  // The draw list places them the same way: a picture at the backdrop's bottom-left
  // corner sits at the window's.
  std::vector<engine::UIDrawItem> items;
  Image("pic", Vec2(0), Vec2(10, 10), &shade.gameObject());
  canvas->CollectDrawList(items);
  ASSERT_EQ(items.size(), 1u);
  ExpectNear(Vec2(items[0].placement.toCanvas * glm::vec3(0.f, 0.f, 1.f)), Vec2(0), "drawn");

  // The banner's own canvas ignores the band it covers.
  canvas->keepClearOfCovered = false;
  ExpectNear(canvas->CanvasToScreen(low.CanvasCorners()[0]), Vec2(490, 2340 - 102),
             "above the home bar only");
}

}  // namespace
