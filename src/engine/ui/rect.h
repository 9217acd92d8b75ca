#pragma once
// A rectangle in UI units: its min corner and size (y up, as everywhere in the UI).
#include "engine/math.h"

namespace engine {

struct Rect {
  Vec2 min{0.f};
  Vec2 size{0.f};

  Rect() = default;
  Rect(Vec2 min_, Vec2 size_) : min(min_), size(size_) {}
  Rect(float x, float y, float w, float h) : min(x, y), size(w, h) {}

  Vec2 max() const { return min + size; }
  Vec2 center() const { return min + size * 0.5f; }
  float width() const { return size.x; }
  float height() const { return size.y; }
  // Edges count as inside; a rectangle of negative size contains nothing.
  bool Contains(Vec2 p) const {
    return p.x >= min.x && p.y >= min.y && p.x <= min.x + size.x && p.y <= min.y + size.y;
  }
  friend bool operator==(const Rect&, const Rect&) = default;
};

}  // namespace engine
