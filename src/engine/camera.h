#pragma once
// A perspective camera. The main camera is the one touch rays and drawing use.
//
// It draws into its pixel rectangle: the whole window, or, on a window wider than
// maxAspect (width / height), a rectangle of that aspect and the window's height in the
// middle (a pillarbox). Its aspect, rays and screen points follow that rectangle; the
// renderer fills the sides with the sky.
#include "engine/component.h"
#include "engine/math.h"
#include "engine/ui/rect.h"

namespace engine {

class Camera : public Component {
 public:
  float fieldOfView = 60.f;  // vertical, degrees
  float nearClip = 0.3f;
  float farClip = 1000.f;
  bool isMain = true;
  Color backgroundColor = Color(0.2f, 0.2f, 0.25f, 1.f);
  float maxAspect = 0.f;  // widest view, width / height; 0: any

  // The active main camera created last, or null.
  static Camera* Main();

  // Where the camera draws, in screen pixels: min is the top-left corner (origin top
  // left, y down), size at least one pixel each way.
  Rect PixelRect() const;
  float Aspect() const;  // width / height of the pixel rectangle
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
