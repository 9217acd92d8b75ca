/*
 * Converts pointer positions to drawable pixels with one factor per axis, fixed at construction: a
 * 540 by 960 window over a 1080 by 1920 drawable gives 2 on both.
 */
#include "platform/desktop/window/display_scale.h"

#include <algorithm>

namespace platform {

DisplayScale::DisplayScale(int windowWidth, int windowHeight, int drawableWidth, int drawableHeight)
    : drawableWidth_(std::max(1, drawableWidth)), drawableHeight_(std::max(1, drawableHeight)) {
  scale_ = engine::Vec2(float(drawableWidth_) / float(std::max(1, windowWidth)),
                        float(drawableHeight_) / float(std::max(1, windowHeight)));
}

engine::Vec2 DisplayScale::WindowToPixels(engine::Vec2 window) const { return window * scale_; }

engine::Vec2 DisplayScale::TouchToPixels(engine::Vec2 fraction) const {
  // Fractions outside the window are held at its edge, so 1.02 counts as 1.
  const engine::Vec2 f = glm::clamp(fraction, engine::Vec2(0.f), engine::Vec2(1.f));
  return f * engine::Vec2(float(drawableWidth_), float(drawableHeight_));
}

}  // namespace platform
