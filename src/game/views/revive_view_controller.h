#pragma once
// The revive offer shown when an enemy reached the finish line: watch a video to play on,
// or let the countdown run out. The screen's look and behaviour arrive with the screens
// feature.
#include "game/views/base_view_controller.h"

namespace Brisvane {

class ReviveViewController : public BaseViewController {
 public:
  void OnShow() override;
  void OnClose() override;
};

}  // namespace Brisvane
