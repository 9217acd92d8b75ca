#pragma once
// Vector, quaternion and colour types of the engine, on GLM.
#define GLM_FORCE_XYZW_ONLY
#define GLM_ENABLE_EXPERIMENTAL
#include <glm/glm.hpp>
#include <glm/gtc/constants.hpp>
#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/quaternion.hpp>
#include <glm/gtx/quaternion.hpp>

#include <cstdint>

namespace engine {

using Vec2 = glm::vec2;
using Vec3 = glm::vec3;
using Vec4 = glm::vec4;
using Quat = glm::quat;
using Mat4 = glm::mat4;

namespace vec3 {
inline constexpr Vec3 Zero() { return {0.f, 0.f, 0.f}; }
inline constexpr Vec3 One() { return {1.f, 1.f, 1.f}; }
inline constexpr Vec3 Forward() { return {0.f, 0.f, 1.f}; }  // +z: from the board down the platform
inline constexpr Vec3 Back() { return {0.f, 0.f, -1.f}; }
inline constexpr Vec3 Up() { return {0.f, 1.f, 0.f}; }
inline constexpr Vec3 Down() { return {0.f, -1.f, 0.f}; }
inline constexpr Vec3 Right() { return {1.f, 0.f, 0.f}; }
inline constexpr Vec3 Left() { return {-1.f, 0.f, 0.f}; }
}  // namespace vec3

inline Quat QuatIdentity() { return Quat(1.f, 0.f, 0.f, 0.f); }
// Rotation from Euler angles in degrees, applied z, then x, then y (yaw last).
Quat QuatFromEuler(const Vec3& degrees);
// Euler angles in degrees (each in [0, 360)) of a rotation, inverse of QuatFromEuler.
Vec3 EulerFromQuat(const Quat& q);
// Rotation that looks along forward with the given up (forward need not be unit length).
Quat QuatLookRotation(const Vec3& forward, const Vec3& up = vec3::Up());
// Spherical interpolation, t clamped to [0, 1].
Quat QuatSlerp(const Quat& a, const Quat& b, float t);
Vec3 Vec3Slerp(const Vec3& a, const Vec3& b, float t);
Vec3 Vec3Lerp(const Vec3& a, const Vec3& b, float t);  // t clamped to [0, 1]
Vec3 MoveTowards(const Vec3& current, const Vec3& target, float maxDelta);
float Distance(const Vec3& a, const Vec3& b);

struct Color {
  float r = 1.f, g = 1.f, b = 1.f, a = 1.f;
  constexpr Color() = default;
  constexpr Color(float r_, float g_, float b_, float a_ = 1.f) : r(r_), g(g_), b(b_), a(a_) {}
  friend constexpr bool operator==(const Color&, const Color&) = default;
  static constexpr Color White() { return {1, 1, 1, 1}; }
  static constexpr Color Black() { return {0, 0, 0, 1}; }
  static constexpr Color Clear() { return {0, 0, 0, 0}; }
};
Color ColorLerp(const Color& a, const Color& b, float t);

using LayerMask = std::uint32_t;
inline constexpr LayerMask LayerBit(int layer) { return LayerMask(1u) << layer; }
inline constexpr LayerMask kAllLayers = ~LayerMask(0);

}  // namespace engine

namespace engine {
struct Ray {
  Vec3 origin{0.f};
  Vec3 direction{0.f, 0.f, 1.f};  // unit length
  Vec3 GetPoint(float distance) const { return origin + direction * distance; }
};
}  // namespace engine
