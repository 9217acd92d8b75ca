// The portable trigonometry: as accurate as the C library's (a few units in the last
// place), right at the special values, and the same rotations as glm's.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "engine/math.h"
#include "engine/portable_math.h"

namespace engine {
namespace {

// How many units in the last place `got` is from `want`.
double UlpsApart(double got, double want) {
  // The unit is the gap from want to the next double upwards: 2^-52 at 1.0, so a result of 1 +
  // 2^-51 counts as 2 apart. At zero the gap is the smallest denormal, so there almost nothing but
  // zero itself passes.
  const double ulp = std::fabs(std::nextafter(want, INFINITY) - want);
  return std::fabs(got - want) / std::fmax(ulp, std::numeric_limits<double>::denorm_min());
}

TEST(PortableMathTest, EachFunctionIsWithinAFewUlpsOfTheCLibrary) {
  struct Case {
    const char* name;
    double (*ours)(double);
    double (*reference)(double);
    double from, to;
  };
  // Captureless lambdas convert to the plain function pointers of Case, and they also pick the
  // double overload of each std function. The fixed negative x of atan2 covers results beyond a
  // quarter turn.
  const Case cases[] = {
      {"sin", [](double x) { return Sin(x); }, [](double x) { return std::sin(x); }, -400.0, 400.0},
      {"cos", [](double x) { return Cos(x); }, [](double x) { return std::cos(x); }, -400.0, 400.0},
      {"tan", [](double x) { return Tan(x); }, [](double x) { return std::tan(x); }, -1.5, 1.5},
      {"atan", [](double x) { return Atan(x); }, [](double x) { return std::atan(x); }, -1e3, 1e3},
      {"asin", [](double x) { return Asin(x); }, [](double x) { return std::asin(x); }, -1.0, 1.0},
      {"acos", [](double x) { return Acos(x); }, [](double x) { return std::acos(x); }, -1.0, 1.0},
      {"atan2(y, -0.7)", [](double y) { return Atan2(y, -0.7); },
       [](double y) { return std::atan2(y, -0.7); }, -50.0, 50.0},
  };
  // An odd count puts samples on both ends and exactly on 0 in the middle, since i = 100000 gives
  // -400 + 800 / 2 = 0. The last sample is exactly c.to, so asin and acos are not pushed past 1 by
  // rounding.
  constexpr int kSteps = 200001;
  for (const Case& c : cases) {
    double worst = 0.0, worstAt = 0.0;
    for (int i = 0; i < kSteps; ++i) {
      const double x = c.from + (c.to - c.from) * double(i) / double(kSteps - 1);
      const double apart = UlpsApart(c.ours(x), c.reference(x));
      if (apart > worst) {
        worst = apart;
        worstAt = x;
      }
    }
    EXPECT_LE(worst, 8.0) << c.name << " at " << worstAt;
  }
}

TEST(PortableMathTest, SpecialValues) {
  const double inf = std::numeric_limits<double>::infinity();
  const double pi = 3.14159265358979311600;
  EXPECT_EQ(Sin(0.0), 0.0);
  // -0.0 == 0.0 is true, so the sign of a zero needs its own check.
  EXPECT_TRUE(std::signbit(Sin(-0.0)));
  EXPECT_EQ(Cos(0.0), 1.0);
  EXPECT_TRUE(std::isnan(Sin(inf)));
  EXPECT_TRUE(std::isnan(Cos(std::nan(""))));
  EXPECT_TRUE(std::isnan(Asin(1.5)));
  EXPECT_TRUE(std::isnan(Acos(-1.0000001)));
  // Exact comparison works because the literal is the double nearest to pi and halving a double
  // loses nothing.
  EXPECT_EQ(Asin(1.0), pi / 2.0);
  EXPECT_EQ(Acos(-1.0), pi);
  EXPECT_EQ(Atan(inf), pi / 2.0);
  // atan2's quadrants and signed zeros, as the C library has them.
  const double values[] = {0.0, -0.0, 1.0, -1.0, 3.5, -2.25, inf, -inf};
  // All 64 pairs are tried, including both arguments zero or both infinite.
  for (const double y : values) {
    for (const double x : values) {
      const double want = std::atan2(y, x);
      const double got = Atan2(y, x);
      EXPECT_LE(UlpsApart(got, want), 2.0) << "atan2(" << y << ", " << x << ")";
      // The distance between 0.0 and -0.0 is 0 ulps, so the check above cannot tell atan2(-0.0, 1)
      // from atan2(0.0, 1).
      EXPECT_EQ(std::signbit(got), std::signbit(want)) << "atan2(" << y << ", " << x << ")";
    }
  }
}

TEST(PortableMathTest, RotationsAndProjectionMatchGlm) {
  const Vec3 axes[] = {vec3::Up(), vec3::Right(), glm::normalize(Vec3(0.3f, -1.f, 2.f))};
  for (const Vec3& axis : axes) {
    // 7.5 is exact in binary, so the loop ends on 720 itself after 193 angles. Components are
    // compared directly, so q and -q count as different although they are the same rotation.
    for (float degrees = -720.f; degrees <= 720.f; degrees += 7.5f) {
      const Quat ours = AngleAxis(glm::radians(degrees), axis);
      const Quat theirs = glm::angleAxis(glm::radians(degrees), axis);
      for (int i = 0; i < 4; ++i) ASSERT_NEAR(ours[i], theirs[i], 1e-6f) << degrees;
    }
  }
  const Quat a = glm::angleAxis(0.4f, vec3::Up());
  const Quat b = glm::angleAxis(2.9f, axes[2]);
  for (float t = 0.f; t <= 1.f; t += 0.125f) {
    const Quat ours = QuatSlerp(a, b, t);
    // Only glm's side is normalised here, which holds QuatSlerp to returning a unit quaternion by
    // itself.
    const Quat theirs = glm::normalize(glm::slerp(a, b, t));
    for (int i = 0; i < 4; ++i) EXPECT_NEAR(ours[i], theirs[i], 1e-6f) << t;
  }
  // Nearly the same rotation: the plain blend, no division by a vanishing sine.
  const Quat near = glm::angleAxis(0.4f + 1e-7f, vec3::Up());
  const Quat mid = QuatSlerp(a, near, 0.5f);
  // The two inputs differ by far less than the tolerance, so a can stand for the midpoint; a NaN
  // from 0 / 0 would fail.
  for (int i = 0; i < 4; ++i) EXPECT_NEAR(mid[i], a[i], 1e-6f);

  const Mat4 ours = PerspectiveLH(glm::radians(60.f), 9.f / 16.f, 0.3f, 1000.f);
  const Mat4 theirs = glm::perspectiveLH_NO(glm::radians(60.f), 9.f / 16.f, 0.3f, 1000.f);
  for (int c = 0; c < 4; ++c) {
    // glm indexes by column first, then row.
    for (int r = 0; r < 4; ++r) EXPECT_NEAR(ours[c][r], theirs[c][r], 1e-5f) << c << "," << r;
  }
}

}  // namespace
}  // namespace engine
