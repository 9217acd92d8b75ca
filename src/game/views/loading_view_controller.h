#pragma once
// The loading screen: a progress bar and its percentage while the next scene loads. So
// far the screen keeps the progress it shows; its look arrives with the screens feature.
#include "game/views/base_view_controller.h"

namespace Brisvane {

class LoadingViewController : public BaseViewController {
 public:
  // The bar starts empty.
  void OnShow() override;
  // Empties the bar and deactivates the screen.
  void OnClose() override;
  // Progress 0..1 from the loading scene.
  void SetLoadingAmount(float amount);

  // The progress shown now.
  float LoadingAmount() const { return loadingAmount_; }

 private:
  float loadingAmount_ = 0.f;
};

}  // namespace Brisvane
