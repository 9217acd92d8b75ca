#include "game/views/loading_view_controller.h"

#include "engine/game_object.h"

namespace Brisvane {

void LoadingViewController::OnShow() { loadingAmount_ = 0.f; }

void LoadingViewController::OnClose() {
  loadingAmount_ = 0.f;
  gameObject().SetActive(false);
}

void LoadingViewController::SetLoadingAmount(float amount) { loadingAmount_ = amount; }

}  // namespace Brisvane
