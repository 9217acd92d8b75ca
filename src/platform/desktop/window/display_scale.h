#pragma once
// Maps window coordinates to drawable pixels. On a high-density display the window is
// measured in points while the GL drawable (and the engine's Screen) is in pixels; every
// pointer position the host feeds goes through here so that touch rays and UI hit tests
// line up with what is drawn.
#include "engine/math.h"

namespace platform {

class DisplayScale {
 public:
  DisplayScale() = default;
  // Sizes of 0 or less count as 1, so a minimised window never divides by zero.
  DisplayScale(int windowWidth, int windowHeight, int drawableWidth, int drawableHeight);

  // A point in window coordinates (origin top left) to drawable pixels.
  engine::Vec2 WindowToPixels(engine::Vec2 window) const;
  // A touch position as fractions of the window (0..1, origin top left) to pixels.
  engine::Vec2 TouchToPixels(engine::Vec2 fraction) const;

  int drawableWidth() const { return drawableWidth_; }
  int drawableHeight() const { return drawableHeight_; }
  engine::Vec2 scale() const { return scale_; }

 private:
  int drawableWidth_ = 1;
  int drawableHeight_ = 1;
  engine::Vec2 scale_{1.f};
};

}  // namespace platform
