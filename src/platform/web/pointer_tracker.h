#pragma once
// Turns the browser's mouse and touch events into the engine's one pointer: the first
// finger down (or the left mouse button) holds it until it lets go; other fingers that
// land meanwhile are followed by their identifiers and ignored, so a second finger
// neither moves nor releases a drag. Positions arrive in CSS pixels of the canvas and are
// fed in drawable pixels (times the canvas's pixel ratio). Needs no browser, so tests
// feed it events they make.
#include "engine/math.h"

namespace platform {

class PointerTracker {
 public:
  // Drawable pixels per CSS pixel, for each axis (the canvas's backing size over its
  // size on the page).
  void SetScale(engine::Vec2 pixelsPerCssPixel) { scale_ = pixelsPerCssPixel; }

  void TouchStart(long id, engine::Vec2 css);
  void TouchMove(long id, engine::Vec2 css);
  // A finger lifted, or the browser cancelled it (a system gesture took it): the pointer
  // is let go where the finger was last seen.
  void TouchEnd(long id, engine::Vec2 css);

  void MouseDown(engine::Vec2 css);
  void MouseMove(engine::Vec2 css);
  void MouseUp(engine::Vec2 css);

  // The page lost the input (hidden, blurred): a held pointer is let go at its last spot.
  void Release();

  bool held() const { return holder_ != Holder::None; }

 private:
  enum class Holder { None, Mouse, Touch };
  engine::Vec2 ToPixels(engine::Vec2 css) const { return css * scale_; }

  engine::Vec2 scale_{1.f};
  Holder holder_ = Holder::None;
  long finger_ = 0;
  engine::Vec2 last_{0.f};
};

}  // namespace platform
