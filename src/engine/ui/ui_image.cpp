/*
 * Works out where a picture sits in its element and which part of it shows, as plain geometry
 * without drawing. DrawRect fits the sprite's proportions, and FilledShape cuts the unit square by
 * the fill settings.
 */
#include "engine/ui/ui_image.h"

#include <algorithm>
#include <cmath>

namespace engine {

void UIImage::SetFillAmount(float amount) {
  // std::clamp would hand a NaN back, since both of its comparisons fail.
  fillAmount_ = std::isnan(amount) ? 0.f : std::clamp(amount, 0.f, 1.f);
}

Rect UIImage::DrawRect(const Rect& local) const {
  if (!preserveAspect || spriteSize.x <= 0.f || spriteSize.y <= 0.f || local.size.x <= 0.f ||
      local.size.y <= 0.f)
    return local;
  const float aspect = spriteSize.x / spriteSize.y;
  Vec2 size = local.size;
  // Shrinks the side that is too long: a 200x100 sprite in a 100x100 rectangle gives 100x50,
  // centred.
  if (size.x / size.y > aspect)
    size.x = size.y * aspect;
  else
    size.y = size.x / aspect;
  return Rect(local.center() - size * 0.5f, size);
}

namespace {

// Where a ray from the centre at `degrees` (counter-clockwise from +x) leaves the unit
// square.
Vec2 OnSquare(float degrees) {
  const float a = glm::radians(degrees);
  const Vec2 d(std::cos(a), std::sin(a));
  // Stretches the ray until its larger component reaches 0.5, the square's edge; 45 degrees ends
  // exactly at (1,1).
  const float t = 0.5f / std::max(std::abs(d.x), std::abs(d.y));
  return Vec2(0.5f) + d * t;
}

}  // namespace

std::vector<Vec2> UIImage::FilledShape() const {
  const Vec2 quad[4] = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
  if (type == Type::Simple || fillAmount_ >= 1.f) return {quad[0], quad[1], quad[2], quad[3]};
  const float f = fillAmount_;
  if (f <= 0.f) return {};
  switch (fillMethod) {
    case FillMethod::Horizontal:
      if (fillOrigin == 1) return {{1 - f, 0}, {1, 0}, {1, 1}, {1 - f, 1}};
      return {{0, 0}, {f, 0}, {f, 1}, {0, 1}};
    case FillMethod::Vertical:
      if (fillOrigin == 1) return {{0, 1 - f}, {1, 1 - f}, {1, 1}, {0, 1}};
      return {{0, 0}, {1, 0}, {1, f}, {0, f}};
    case FillMethod::Radial360:
      break;
  }
  // Start direction by origin: bottom, right, top, left.
  static const float kStart[4] = {270.f, 0.f, 90.f, 180.f};
  const float start = kStart[std::clamp(fillOrigin, 0, 3)];
  const float sweep = 360.f * f * (fillClockwise ? -1.f : 1.f);
  std::vector<Vec2> shape{Vec2(0.5f), OnSquare(start)};
  // Corners passed on the way, at 45 + k·90 degrees.
  const float step = fillClockwise ? -90.f : 90.f;
  // First corner past the start in the sweep's direction. Half a clockwise fill from the bottom
  // goes from 270 to 90: corners 225 and 135 are added, 45 is not, which leaves the left half.
  float corner = fillClockwise ? std::floor((start - 45.f) / 90.f) * 90.f + 45.f
                               : std::ceil((start - 45.f) / 90.f) * 90.f + 45.f;
  if (corner == start) corner += step;
  while (fillClockwise ? corner > start + sweep : corner < start + sweep) {
    shape.push_back(OnSquare(corner));
    corner += step;
  }
  shape.push_back(OnSquare(start + sweep));
  return shape;
}

}  // namespace engine
