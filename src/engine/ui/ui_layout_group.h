#pragma once
// Lines up the active direct children (with a UIRect) of a container, top to bottom or
// left to right, with padding and spacing, in order of the hierarchy: shop rows,
// leaderboard rows, reward days. It writes each child's anchors (the container's
// top-left corner) and anchored position, and, with controlChildWidth / Height, the
// child's size across the line. With fitContent the container's own size along the
// line grows to its content (for a scrolled list). It lays out every frame in its
// Update; Apply() does it at once.
#include "engine/component.h"
#include "engine/math.h"

namespace engine {

class UILayoutGroup : public Component {
 public:
  enum class Direction { Vertical, Horizontal };

  Direction direction = Direction::Vertical;
  float spacing = 0.f;
  float paddingLeft = 0.f, paddingRight = 0.f, paddingTop = 0.f, paddingBottom = 0.f;
  bool controlChildSize = false;  // stretch each child across the line
  bool fitContent = false;

  void Apply();
  void Update() override { Apply(); }
};

}  // namespace engine
