// Lists of rows: children lined up under each other with padding and spacing.
#include "engine/ui/ui_layout_group.h"

#include <gtest/gtest.h>

#include "ui_test_scene.h"

namespace {

using engine::Vec2;

// Lays out child rectangles in a container and compares their corners in canvas units with
// positions worked out by hand. The first test calls Apply after changing settings, while the
// second leaves the work to Engine::Frame. Corner 1 is the top-left, 2 the top-right and 3 the
// bottom-right, with y pointing up, so rows further down have smaller y values.
class UILayoutGroupTest : public ui_test::UIScene {};

void ExpectNear(Vec2 a, Vec2 b, const char* what) {
  EXPECT_NEAR(a.x, b.x, 1e-3f) << what;
  EXPECT_NEAR(a.y, b.y, 1e-3f) << what;
}

TEST_F(UILayoutGroupTest, RowsGoDownFromTheTopSkippingInactiveOnes) {
  // The container hangs from its top edge: x 240..840, y 460..1460 in canvas units.
  auto& content = Rect("content", Vec2(540, 1460), Vec2(600, 1000));
  // With the pivot on the top edge, a later change of height moves the bottom and leaves the rows
  // where they are.
  content.pivot = Vec2(0.5f, 1.f);
  auto& layout = content.gameObject().AddComponent<engine::UILayoutGroup>();
  layout.paddingTop = 10;
  layout.paddingLeft = 20;
  layout.spacing = 5;
  auto& a = Rect("a", Vec2(0), Vec2(100, 50), &content.gameObject());
  // Far taller than the others, so b would land 500 units too low if inactive children took up
  // space.
  auto& hidden = Rect("hidden", Vec2(0), Vec2(100, 500), &content.gameObject());
  auto& b = Rect("b", Vec2(0), Vec2(200, 80), &content.gameObject());
  b.pivot = Vec2(0.25f, 0.75f);  // any pivot: the corner still lands on the cursor
  auto& c = Rect("c", Vec2(0), Vec2(100, 100), &content.gameObject());
  c.transform().SetLocalScale(engine::Vec3(0.5f));
  hidden.gameObject().SetActive(false);
  layout.Apply();

  // Left edge 240 + 20 and top edge 1460 - 10.
  ExpectNear(a.CanvasCorners()[1], Vec2(260, 1450), "a's top-left");
  ExpectNear(b.CanvasCorners()[1], Vec2(260, 1450 - 50 - 5), "b under a");
  ExpectNear(c.CanvasCorners()[1], Vec2(260, 1450 - 50 - 5 - 80 - 5), "c under b");
  // The scale counts: c is drawn 50 by 50, which puts its right edge at 260 + 50.
  ExpectNear(c.CanvasCorners()[3], Vec2(310, 1310 - 50), "c at half size");

  // Stretched rows and a container that fits them.
  layout.controlChildSize = true;
  layout.paddingRight = 40;
  layout.paddingBottom = 15;
  layout.fitContent = true;
  layout.Apply();
  ExpectNear(b.CanvasCorners()[1], Vec2(260, 1450 - 55), "b still under a");
  // The right edge is 840 - 40 = 800.
  ExpectNear(b.CanvasCorners()[2], Vec2(800, 1450 - 55), "b spans to the right padding");
  // Padding, the three visible rows and the two gaps between them add up to 215; c counts with its
  // scaled height of 50.
  EXPECT_NEAR(content.size().y, 10 + 50 + 5 + 80 + 5 + 50 + 15, 1e-3f);
}

TEST_F(UILayoutGroupTest, HorizontalRowsRunLeftToRightEveryFrame) {
  auto& bar = Rect("bar", Vec2(540, 960), Vec2(1000, 200));
  auto& layout = bar.gameObject().AddComponent<engine::UILayoutGroup>();
  layout.direction = engine::UILayoutGroup::Direction::Horizontal;
  layout.spacing = 10;
  auto& a = Rect("a", Vec2(0), Vec2(100, 100), &bar.gameObject());
  auto& b = Rect("b", Vec2(0), Vec2(150, 100), &bar.gameObject());
  // Apply is not called here, so the frame itself has to place the children.
  engine.Frame(ui_test::kDt);
  engine.Frame(ui_test::kDt);
  ExpectNear(a.CanvasCorners()[1], Vec2(40, 1060), "a at the top-left");
  // The bar starts at 540 - 500 = 40, and b follows a's width and one gap: 40 + 100 + 10.
  ExpectNear(b.CanvasCorners()[1], Vec2(150, 1060), "b right of a");
}

}  // namespace
