#pragma once
// A UI picture: a sprite (texture asset name; empty draws a plain colour) tinted by
// color. Filled images show fillAmount (0..1) of themselves: horizontally from the left
// (origin 0) or right (1), vertically from the bottom (0) or top (1), or as a radial
// sweep from the bottom (0), right (1), top (2) or left (3), clockwise unless
// fillClockwise is false. With preserveAspect the picture keeps its sprite's
// proportions (spriteSize, set when the sprite is known) inside the rectangle.
#include <string>
#include <vector>

#include "engine/math.h"
#include "engine/ui/rect.h"
#include "engine/ui/ui_graphic.h"

namespace engine {

class UIImage : public UIGraphic {
 public:
  enum class Type { Simple, Filled };
  enum class FillMethod { Horizontal, Vertical, Radial360 };

  std::string sprite;
  Vec2 spriteSize{0.f};  // pixels of the sprite; 0 when unknown
  Type type = Type::Simple;
  FillMethod fillMethod = FillMethod::Horizontal;
  int fillOrigin = 0;
  bool fillClockwise = true;
  bool preserveAspect = false;

  float fillAmount() const { return fillAmount_; }
  void SetFillAmount(float amount);  // clamped to [0, 1]; NaN reads as 0

  // Where the picture goes inside the element's own rectangle (`local`, from the
  // placement): all of it, or the centred part with the sprite's proportions.
  Rect DrawRect(const Rect& local) const;
  // The visible part as a polygon in fractions of DrawRect (0,0 bottom-left, 1,1
  // top-right), to draw as a fan from its first point; texture coordinates are the same
  // fractions. Empty when nothing shows.
  std::vector<Vec2> FilledShape() const;

 private:
  float fillAmount_ = 1.f;
};

}  // namespace engine
