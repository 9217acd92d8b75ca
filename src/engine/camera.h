#pragma once
// A perspective camera. The main camera is the one touch rays and drawing use.
//
// It draws into its pixel rectangle: the whole window, or, on a window wider than
// maxAspect (width / height), a rectangle of that aspect and the window's height in the
// middle (a pillarbox). Its aspect, rays and screen points follow that rectangle; the
// renderer fills the sides with the sky.
//
// What the queries need (the pixel rectangle, the view and projection, the camera's axes)
// is made once and kept while the camera's pose, its lens fields and the screen size stay
// as they were; each query checks them and makes it again after any change.
#include <cstdint>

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

 private:
  // What the kept view was made from: the pose's count, the lens fields' bits and the
  // screen size.
  struct ViewKey {
    std::uint32_t poseVersion = 0;
    std::uint32_t fieldOfView = 0, nearClip = 0, farClip = 0, maxAspect = 0;
    int screenWidth = 0, screenHeight = 0;
    bool operator==(const ViewKey&) const = default;
  };
  struct View {
    ViewKey key;
    Rect pixelRect;
    float aspect = 1.f;
    float halfHeight = 0.f;  // tan of half the vertical field of view
    Vec3 position{0.f}, forward{0.f}, right{0.f}, up{0.f};
    Mat4 view{1.f}, projection{1.f}, viewProjection{1.f};
  };
  // A copy (a cloned camera, on another transform) starts without a kept view.
  struct KeptView {
    KeptView() = default;
    KeptView(const KeptView&) {}
    KeptView& operator=(const KeptView&) { return *this; }
    bool valid = false;
    View view;
  };

  ViewKey CurrentKey() const;
  // The kept view, made again first when anything it was made from changed.
  const View& CurrentView() const;
  Rect ComputePixelRect() const;

  mutable KeptView kept_;
};

}  // namespace engine
