#include "game/views/loading_manager.h"

#include <memory>

#include "engine/scene_manager.h"
#include "game/views/view_manager.h"
#include "platform/log.h"

namespace Brisvane {

void LoadingManager::Start() {
  if (ViewManager* views = ViewManager::Instance()) views->OnShowView(ViewType::LOADING_VIEW);
  StartCoroutine(CRLoadScene());
}

engine::Routine LoadingManager::CRLoadScene() {
  loadingAmount = 0.f;
  co_await engine::WaitForSeconds(0.01);
  while (true) {
    loadingAmount += 0.02f;
    if (ViewManager* views = ViewManager::Instance()) {
      if (LoadingViewController* loading = views->LoadingViewController())
        loading->SetLoadingAmount(loadingAmount);
    }
    if (loadingAmount >= 0.95f) break;
    co_await engine::WaitForSeconds(0.01);
  }
  // A target that names no scene would leave the player on the bar for good: say so and
  // stay, rather than loading nothing.
  if (!engine::SceneManager::HasScene(targetScene)) {
    platform::LogError("loading: no scene named \"" + targetScene + "\" to load");
    co_return;
  }
  std::shared_ptr<engine::AsyncOperation> load = engine::SceneManager::LoadSceneAsync(targetScene);
  while (load && !load->isDone()) co_await engine::NextFrame();
}

}  // namespace Brisvane
