#pragma once
// A perspective camera. The main camera is the one touch rays and drawing use.
#include "engine/component.h"
#include "engine/math.h"

namespace engine {

class Camera : public Component {
 public:
  float fieldOfView = 60.f;  // vertical, degrees
  float nearClip = 0.3f;
  float farClip = 1000.f;
  bool isMain = true;
  Color backgroundColor = Color(0.2f, 0.2f, 0.25f, 1.f);

  // The active main camera created last, or null.
  static Camera* Main();

  float Aspect() const;  // screen width / height
  Mat4 ViewMatrix() const;
  Mat4 ProjectionMatrix() const;
  // A ray from the camera through a screen point (pixels, origin top left).
  Ray ScreenPointToRay(Vec2 screen) const;
  // Screen pixels (origin top left) and depth along the view of a world point.
  Vec3 WorldToScreenPoint(const Vec3& world) const;

  void OnEnable() override;
  void OnDisable() override;
};

}  // namespace engine
