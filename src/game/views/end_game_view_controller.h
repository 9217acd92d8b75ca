#pragma once
// The end-of-level screen, won or lost: collected coins to claim or double, next level or
// replay. The screen's look and behaviour arrive with the screens feature.
#include "game/views/base_view_controller.h"

namespace Brisvane {

class EndGameViewController : public BaseViewController {
 public:
  void OnShow() override;
  void OnClose() override;
};

}  // namespace Brisvane
