#pragma once
// Drag scrolling for the board's rows: a drag that starts on the viewport moves the
// content up and down, held between its top and its last row. The UI draws no clipping,
// so a row that is not wholly inside the viewport is made transparent (its own group)
// rather than drawn over the panel's edges. Opening the board starts at its top.
#include "engine/component.h"
#include "engine/math.h"
#include "engine/object.h"

namespace engine {
class UIRect;
}  // namespace engine

namespace Brisvane {

class LeaderboardScroll : public engine::Component {
 public:
  // --- Set in the template ---
  engine::Ref<engine::UIRect> viewport;  // the visible window, on this object
  engine::Ref<engine::UIRect> content;   // anchored at the viewport's top, grows down

  // How far the content is scrolled down, in canvas units (0: the top row first).
  float Offset() const { return offset_; }
  // Scrolls to `offset`, held to what the content allows, and updates the rows' look.
  void ScrollTo(float offset);

  void OnEnable() override;
  void Update() override;

 private:
  void UpdateRowVisibility();

  float offset_ = 0.f;
  bool dragging_ = false;
  engine::Vec2 lastPoint_{0.f};
};

}  // namespace Brisvane
