#pragma once
// The loading screen: a progress bar and its percentage while the next scene loads. The
// screen's look and behaviour arrive with the screens feature.
#include "game/views/base_view_controller.h"

namespace Brisvane {

class LoadingViewController : public BaseViewController {
 public:
  void OnShow() override;
  void OnClose() override;
  // Progress 0..1 from the loading scene.
  void SetLoadingAmount(float amount);
};

}  // namespace Brisvane
