/*
 * Sin and Cos reduce the angle to a quadrant and a small remainder, evaluate a polynomial on the
 * remainder and let the quadrant pick which polynomial and which sign. Tan divides the two. Atan
 * halves its angle twice before summing a series, and Atan2, Asin and Acos lead back to it. The
 * order of the arithmetic is part of the result: regrouping a sum can change the last bit.
 */
#include "engine/portable_math.h"

#include <cmath>
#include <limits>

namespace engine {

namespace {

constexpr double kPi = 3.14159265358979311600e+00;
constexpr double kHalfPi = 1.57079632679489655800e+00;
constexpr double kTwoOverPi = 6.36619772367581382433e-01;
// pi/2 in three parts of 33 bits each: k * part is exact for |k| < 2^20, so the
// reduction below loses nothing for any angle the game turns by.
constexpr double kHalfPi1 = 1.57079632673412561417e+00;
constexpr double kHalfPi2 = 6.07710050630396597660e-11;
constexpr double kHalfPi3 = 2.02226624871116645580e-21;

// Minimax polynomials of sin and cos on [-pi/4, pi/4].
double SinKernel(double x) {
  constexpr double s1 = -1.66666666666666324348e-01, s2 = 8.33333333332248946124e-03,
                   s3 = -1.98412698298579493134e-04, s4 = 2.75573137070700676789e-06,
                   s5 = -2.50507602534068634195e-08, s6 = 1.58969099521155010221e-10;
  const double z = x * x;
  const double r = s2 + z * (s3 + z * (s4 + z * (s5 + z * s6)));
  return x + x * z * (s1 + z * r);
}

double CosKernel(double x) {
  constexpr double c1 = 4.16666666666666019037e-02, c2 = -1.38888888888741095749e-03,
                   c3 = 2.48015872894767294178e-05, c4 = -2.75573143513906633035e-07,
                   c5 = 2.08757232129817482790e-09, c6 = -1.13596475577881948265e-11;
  const double z = x * x;
  const double r = z * (c1 + z * (c2 + z * (c3 + z * (c4 + z * (c5 + z * c6)))));
  const double hz = 0.5 * z;
  const double w = 1.0 - hz;
  // w has lost the low bits of hz to rounding; (1 - w) - hz recovers exactly that error and adds
  // it back with the small terms.
  return w + (((1.0 - w) - hz) + z * r);
}

// x = k * pi/2 + r with |r| <= pi/4 (about); returns r and sets the quadrant k mod 4.
double Reduce(double x, int& quadrant) {
  // For x = 2, x * 2/pi is 1.27, so k = 1 and r = 0.4292; Sin then returns CosKernel(0.4292) =
  // 0.909.
  const double k = std::nearbyint(x * kTwoOverPi);
  const double r = ((x - k * kHalfPi1) - k * kHalfPi2) - k * kHalfPi3;
  const double m = std::fmod(k, 4.0);  // exact
  // fmod keeps the sign of k, so k = -1 gives -1 and must become quadrant 3.
  quadrant = int(m < 0.0 ? m + 4.0 : m);
  return r;
}

}  // namespace

double Sin(double x) {
  if (!std::isfinite(x)) return std::numeric_limits<double>::quiet_NaN();
  // Here x^3/6 is too small to change x. Returning x itself also keeps the sign of -0, which the
  // reduction would lose.
  if (std::fabs(x) < 0x1p-27) return x;
  int q = 0;
  const double r = Reduce(x, q);
  switch (q) {
    case 0:
      return SinKernel(r);
    case 1:
      return CosKernel(r);
    case 2:
      return -SinKernel(r);
    default:
      return -CosKernel(r);
  }
}

double Cos(double x) {
  if (!std::isfinite(x)) return std::numeric_limits<double>::quiet_NaN();
  if (std::fabs(x) < 0x1p-27) return 1.0;
  int q = 0;
  const double r = Reduce(x, q);
  switch (q) {
    case 0:
      return CosKernel(r);
    case 1:
      return -SinKernel(r);
    case 2:
      return -CosKernel(r);
    default:
      return SinKernel(r);
  }
}

double Tan(double x) { return Sin(x) / Cos(x); }

double Atan(double x) {
  if (std::isnan(x)) return x;
  if (std::isinf(x)) return x > 0.0 ? kHalfPi : -kHalfPi;
  const bool negative = x < 0.0;
  double t = std::fabs(x);
  const bool inverted = t > 1.0;
  // For positive t, atan t = pi/2 - atan(1/t); the result is turned back below.
  if (inverted) t = 1.0 / t;
  // Halve the angle twice (atan t = 2 atan(t / (1 + sqrt(1 + t^2)))): |t| <= tan(pi/16),
  // where the series below is good to 1e-20.
  t = t / (1.0 + std::sqrt(1.0 + t * t));
  t = t / (1.0 + std::sqrt(1.0 + t * t));
  const double z = t * t;
  double sum = 0.0;
  // Horner's scheme from the highest term down builds -1/3 + z/5 - z^2/7 and so on, up to n = 25.
  for (int n = 25; n >= 3; n -= 2) sum = (n % 4 == 1 ? 1.0 : -1.0) / double(n) + z * sum;
  // The factor 4 undoes the two halvings.
  double a = 4.0 * (t + t * z * sum);
  if (inverted) a = kHalfPi - a;
  return negative ? -a : a;
}

double Atan2(double y, double x) {
  if (std::isnan(x) || std::isnan(y)) return std::numeric_limits<double>::quiet_NaN();
  if (y == 0.0) {
    // signbit also sees a negative zero, which x < 0 would miss.
    if (std::signbit(x)) return std::signbit(y) ? -kPi : kPi;
    return y;  // +-0
  }
  if (x == 0.0) return y > 0.0 ? kHalfPi : -kHalfPi;
  if (std::isinf(x)) {
    // With both infinite, y / x would be NaN, so the diagonal angles are given directly.
    const double base =
        std::isinf(y) ? (x > 0.0 ? kPi / 4.0 : 3.0 * kPi / 4.0) : (x > 0.0 ? 0.0 : kPi);
    return y > 0.0 ? base : -base;
  }
  if (std::isinf(y)) return y > 0.0 ? kHalfPi : -kHalfPi;
  const double a = Atan(y / x);
  if (x > 0.0) return a;
  // Atan covers only the right half plane. For y = 1, x = -1 it gives -pi/4, and adding pi makes
  // 3pi/4.
  return y > 0.0 ? a + kPi : a - kPi;
}

double Asin(double x) {
  // The negated test also catches NaN, for which each comparison is false.
  if (!(std::fabs(x) <= 1.0)) return std::numeric_limits<double>::quiet_NaN();
  // The product form keeps digits near |x| = 1 that 1 - x * x would round away.
  return Atan2(x, std::sqrt((1.0 - x) * (1.0 + x)));
}

double Acos(double x) {
  if (!(std::fabs(x) <= 1.0)) return std::numeric_limits<double>::quiet_NaN();
  return Atan2(std::sqrt((1.0 - x) * (1.0 + x)), x);
}

Quat AngleAxis(float radians, const Vec3& axis) {
  const float half = radians * 0.5f;
  // The axis is not normalized here, so its length carries over into the quaternion.
  return Quat(Cos(half), axis * Sin(half));
}

Mat4 PerspectiveLH(float fovyRadians, float aspect, float nearClip, float farClip) {
  const float tanHalf = Tan(fovyRadians / 2.f);
  Mat4 m(0.f);
  m[0][0] = 1.f / (aspect * tanHalf);
  m[1][1] = 1.f / tanHalf;
  // With clips 1 and 3 this is 2 and m[3][2] is -3: depth 1 maps to (2 - 3) / 1 = -1 and depth 3
  // to (6 - 3) / 3 = 1. The clips must differ, as their difference is the divisor.
  m[2][2] = (farClip + nearClip) / (farClip - nearClip);
  m[2][3] = 1.f;
  m[3][2] = -(2.f * farClip * nearClip) / (farClip - nearClip);
  return m;
}

}  // namespace engine
