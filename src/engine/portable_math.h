#pragma once
// Trigonometry that gives the same bits on every platform the game runs on. The C
// libraries differ in the last bit of sin, cos, atan2 and the rest (glibc on the desktop,
// musl in the WebAssembly build), and a last bit moves a piece by 1/10000 in a trace a
// few hundred frames later. These use only + - * / and sqrt, which IEEE 754 rounds the
// same everywhere (the build turns off fused multiply-add contraction), so the same
// input gives the same result on both. Accuracy: within a few units in the last place of
// a double; the float overloads round that once to float.
#include "engine/math.h"

namespace engine {

double Sin(double x);
double Cos(double x);
double Tan(double x);
double Atan(double x);
double Atan2(double y, double x);
double Asin(double x);  // NaN outside [-1, 1]
double Acos(double x);  // NaN outside [-1, 1]

inline float Sin(float x) { return float(Sin(double(x))); }
inline float Cos(float x) { return float(Cos(double(x))); }
inline float Tan(float x) { return float(Tan(double(x))); }
inline float Atan2(float y, float x) { return float(Atan2(double(y), double(x))); }
inline float Asin(float x) { return float(Asin(double(x))); }
inline float Acos(float x) { return float(Acos(double(x))); }

// The rotation by `radians` about the unit vector `axis` (glm::angleAxis, on the
// functions above).
Quat AngleAxis(float radians, const Vec3& axis);

// The left-handed perspective projection, depth to [-1, 1] (glm::perspectiveLH_NO).
Mat4 PerspectiveLH(float fovyRadians, float aspect, float nearClip, float farClip);

}  // namespace engine
