#pragma once
// The loading screen: a progress bar and its percentage while the next scene loads.
#include "engine/object.h"
#include "game/views/base_view_controller.h"

namespace engine {
class UIImage;
class UIText;
}  // namespace engine

namespace Brisvane {

class LoadingViewController : public BaseViewController {
 public:
  // Set in the template.
  engine::Ref<engine::UIText> loadingPercentText;
  engine::Ref<engine::UIImage> loadingSliderImage;  // filled from the left

  // The bar starts empty.
  void OnShow() override;
  // Empties the bar and deactivates the screen.
  void OnClose() override;
  // Progress 0..1 from the loading scene: the bar's fill, and the percentage rounded to
  // two places in its shortest form ("2%", "96%", "33.33%").
  void SetLoadingAmount(float amount);

  // The progress shown now.
  float LoadingAmount() const;
};

}  // namespace Brisvane
