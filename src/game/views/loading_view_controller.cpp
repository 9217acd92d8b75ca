/*
 * Shows loading progress as a bar fill and a percentage text, both written from one amount, and
 * reads the progress back from the bar image itself.
 */
#include "game/views/loading_view_controller.h"

#include <cmath>

#include "engine/game_object.h"
#include "engine/ui/ui_image.h"
#include "engine/ui/ui_text.h"
#include "game/views/view_helpers.h"

namespace Brisvane {

namespace {

// Rounded to two decimal places, halves to the even neighbour.
double RoundTwoPlaces(double value) { return std::nearbyint(value * 100.0) / 100.0; }

void Fill(const engine::Ref<engine::UIImage>& image, float amount) {
  if (engine::UIImage* i = image.Get()) i->SetFillAmount(amount);
}

}  // namespace

void LoadingViewController::OnShow() { Fill(loadingSliderImage, 0.f); }

void LoadingViewController::OnClose() {
  Fill(loadingSliderImage, 0.f);
  gameObject().SetActive(false);
}

void LoadingViewController::SetLoadingAmount(float amount) {
  Fill(loadingSliderImage, amount);
  // Summed float steps can give 95.99998 instead of 96. Times 100 that is 9599.998, which rounds
  // to 9600 and prints as "96%".
  const float percent = amount * 100.f;
  SetText(loadingPercentText, ShortestNumber(RoundTwoPlaces(double(percent))) + "%");
}

float LoadingViewController::LoadingAmount() const {
  const engine::UIImage* image = loadingSliderImage.Get();
  return image ? image->fillAmount() : 0.f;
}

}  // namespace Brisvane
