#pragma once
// The result of a level in large type ("LEVEL COMPLETE", "LEVEL FAILED") over the
// platform, between the last moment of play and the end screen: it grows in with an
// overshoot, holds and fades out. Its canvas sorts below the screens, so the end screen
// covers it as it slides in.
#include <string>

#include "engine/component.h"
#include "engine/math.h"
#include "engine/object.h"
#include "engine/routine.h"

namespace engine {
class UIGroup;
class UIRect;
class UIText;
}  // namespace engine

namespace Brisvane {

class ResultBanner : public engine::Component {
 public:
  static constexpr const char* kCompleteText = "LEVEL COMPLETE";
  static constexpr const char* kFailedText = "LEVEL FAILED";

  // --- Set by the scene builder ---
  engine::Ref<engine::UIRect> bannerTrans;   // inactive until shown; grows and shrinks
  engine::Ref<engine::UIGroup> bannerGroup;  // fades it
  engine::Ref<engine::UIText> resultText;

  // Shows `text` in `color` from the start of the animation.
  void Show(const std::string& text, engine::Color color);
  bool IsShowing() const { return showing_; }
  // The text shown last.
  const std::string& Text() const;

 private:
  engine::Routine CRShow();
  void Hide();

  bool showing_ = false;
};

}  // namespace Brisvane
