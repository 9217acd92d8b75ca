// Filled images: the visible shape for each fill method and origin; kept proportions.
#include "engine/ui/ui_image.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/engine.h"
#include "engine/game_object.h"

namespace {

using engine::UIImage;
using engine::Vec2;

// Checks the outline of a partly filled image inside the unit square, with y pointing up. Area
// measures the outline, which must equal the fill amount because the full square has area 1, and
// InFan tells whether a sample point is covered. One parameterised test applies both to every fill
// method, since the area alone would not notice a fill from the wrong side. Separate tests cover
// clamping and the fitting of a sprite into its box.
double Area(const std::vector<Vec2>& poly) {
  double a = 0;
  for (size_t i = 0; i < poly.size(); ++i) {
    // The last point pairs with the first to close the outline. An empty outline never gets here,
    // so there is no division by zero and the area is 0.
    const Vec2 p = poly[i], q = poly[(i + 1) % poly.size()];
    a += double(p.x) * q.y - double(q.x) * p.y;
  }
  return a / 2;
}

// Inside a fan drawn from the first point (convex or star-shaped around it).
bool InFan(const std::vector<Vec2>& poly, Vec2 p) {
  // Written as i + 1 < size, because size - 1 would wrap around for an empty list.
  for (size_t i = 1; i + 1 < poly.size(); ++i) {
    const Vec2 a = poly[0], b = poly[i], c = poly[i + 1];
    const auto cross = [](Vec2 o, Vec2 u, Vec2 v) {
      return (u.x - o.x) * (v.y - o.y) - (u.y - o.y) * (v.x - o.x);
    };
    const float d1 = cross(a, b, p), d2 = cross(b, c, p), d3 = cross(c, a, p);
    // All three signs agree when the point is inside, whichever way the triangle winds. A zero
    // means the point is on an edge, which counts as inside.
    if ((d1 >= 0 && d2 >= 0 && d3 >= 0) || (d1 <= 0 && d2 <= 0 && d3 <= 0)) return true;
  }
  return false;
}

struct FillCase {
  std::string name;
  UIImage::FillMethod method;
  int origin;
  bool clockwise;
  float amount;
  Vec2 inside, outside;
};

// GoogleTest finds this by argument lookup and prints the case's name in failure messages instead
// of its raw bytes.
void PrintTo(const FillCase& c, std::ostream* os) { *os << c.name; }

class Fill : public ::testing::TestWithParam<FillCase> {};

TEST_P(Fill, ShowsTheFilledShareOnTheRightSide) {
  engine::Engine e;
  auto& img = engine::CreateGameObject("bar")->AddComponent<UIImage>();
  const auto& c = GetParam();
  img.type = UIImage::Type::Filled;
  img.fillMethod = c.method;
  img.fillOrigin = c.origin;
  img.fillClockwise = c.clockwise;
  img.SetFillAmount(c.amount);
  const auto shape = img.FilledShape();
  // The outline may run either way round, and the sign of the area follows its direction.
  EXPECT_NEAR(std::abs(Area(shape)), c.amount, 1e-5);
  EXPECT_TRUE(InFan(shape, c.inside));
  EXPECT_FALSE(InFan(shape, c.outside));
}

using M = UIImage::FillMethod;
INSTANTIATE_TEST_SUITE_P(
    Methods, Fill,
    ::testing::Values(
        FillCase{"FromLeft", M::Horizontal, 0, true, 0.3f, {0.2f, 0.5f}, {0.4f, 0.5f}},
        FillCase{"FromRight", M::Horizontal, 1, true, 0.3f, {0.8f, 0.5f}, {0.6f, 0.5f}},
        FillCase{"FromBottom", M::Vertical, 0, true, 0.6f, {0.5f, 0.5f}, {0.5f, 0.7f}},
        FillCase{"FromTop", M::Vertical, 1, true, 0.25f, {0.5f, 0.9f}, {0.5f, 0.7f}},
        // A radial fill sweeps by angle, so only amounts in eighths (to the
        // square's corners) cover exactly that share of the area.
        // Clockwise from the bottom, a quarter covers the bottom-left.
        FillCase{"RadialQuarter", M::Radial360, 0, true, 0.25f, {0.2f, 0.2f}, {0.8f, 0.2f}},
        FillCase{"RadialQuarterCounterClockwise",
                 M::Radial360,
                 0,
                 false,
                 0.25f,
                 {0.8f, 0.2f},
                 {0.2f, 0.2f}},
        FillCase{
            "RadialFromTopFiveEighths", M::Radial360, 2, true, 0.625f, {0.9f, 0.5f}, {0.2f, 0.6f}},
        FillCase{
            "RadialSevenEighths", M::Radial360, 1, true, 0.875f, {0.2f, 0.8f}, {0.99f, 0.52f}}),
    [](const auto& testCase) { return testCase.param.name; });

TEST(UIImageTest, FillAmountIsClampedAndEmptyShowsNothing) {
  engine::Engine e;
  auto& img = engine::CreateGameObject("bar")->AddComponent<UIImage>();
  img.type = UIImage::Type::Filled;
  img.SetFillAmount(2.f);
  EXPECT_EQ(img.fillAmount(), 1.f);
  EXPECT_NEAR(Area(img.FilledShape()), 1.0, 1e-6);
  img.SetFillAmount(-1.f);
  EXPECT_TRUE(img.FilledShape().empty());
  // NaN fails every comparison, so an ordinary clamp would let it through; it has to end up as 0.
  img.SetFillAmount(std::nanf(""));
  EXPECT_EQ(img.fillAmount(), 0.f);
}

TEST(UIImageTest, PreserveAspectFitsTheSpriteInTheMiddle) {
  engine::Engine e;
  auto& img = engine::CreateGameObject("icon")->AddComponent<UIImage>();
  const engine::Rect box(-100, -50, 200, 100);
  EXPECT_EQ(img.DrawRect(box), box);
  img.preserveAspect = true;
  img.spriteSize = Vec2(64, 64);
  EXPECT_EQ(img.DrawRect(box), engine::Rect(-50, -50, 100, 100));
  img.spriteSize = Vec2(400, 100);
  // The sprite is four times as wide as high, so the width of 200 is the limit: height 50, centred
  // from -25 to 25. The square sprite is limited by the height instead.
  EXPECT_EQ(img.DrawRect(box), engine::Rect(-100, -25, 200, 50));
}

}  // namespace
