#include "game/views/view_manager.h"

#include "engine/game_object.h"
#include "engine/transform.h"

namespace Brisvane {

namespace {

// Clones a screen template as a child of `parent` at the parent's origin with no turn
// (the template's own scale kept), named as the template, and closes it.
template <class T>
engine::Ref<T> CloneView(const engine::Ref<T>& prefab, engine::GameObject& parent) {
  const T* source = prefab.Get();
  if (source == nullptr) return {};
  T* view = engine::Instantiate(*source, &parent.transform());
  if (view == nullptr) return {};
  engine::GameObject& object = view->gameObject();
  object.SetName(source->gameObject().name());
  object.transform().SetLocalPosition(engine::vec3::Zero());
  object.transform().SetLocalRotation(engine::QuatIdentity());
  view->OnClose();
  return view;
}

}  // namespace

void ViewManager::Awake() {
  if (ViewManager* live = instance.Get(); live != nullptr && live != this) {
    engine::DestroyImmediate(&gameObject());
    return;
  }
  instance = this;
  engine::DontDestroyOnLoad(&gameObject());

  // The screens are built only under the layout the templates expect: one child (the
  // screen root) and nothing else yet.
  if (gameObject().childCount() != 1) return;
  engine::GameObject& root = gameObject();
  loadingViewController_ = CloneView(loadingViewControllerPrefab, root);
  ingameViewController_ = CloneView(ingameViewControllerPrefab, root);
  reviveViewController_ = CloneView(reviveViewControllerPrefab, root);
  endGameViewController_ = CloneView(endGameViewControllerPrefab, root);
}

void ViewManager::OnShowView(Brisvane::ViewType viewType) {
  if (BaseViewController* current = currentViewController.Get()) current->OnClose();

  BaseViewController* next = nullptr;
  switch (viewType) {
    case ViewType::LOADING_VIEW:
      next = loadingViewController_.Get();
      break;
    case ViewType::INGAME_VIEW:
      next = ingameViewController_.Get();
      break;
    case ViewType::REVIVE_VIEW:
      next = reviveViewController_.Get();
      break;
    case ViewType::ENDGAME_VIEW:
      next = endGameViewController_.Get();
      break;
    default:
      // Types outside the range, and the screens this manager does not build yet.
      break;
  }
  if (next == nullptr) return;
  next->gameObject().SetActive(true);
  next->OnShow();
  activeViewType_ = viewType;
  currentViewController = next;
}

void ViewManager::SetupBombStats(int initialAmount, int currentAmount, int rewardAmount) {
  if (Brisvane::IngameViewController* view = ingameViewController_.Get())
    view->SetupBombStats(initialAmount, currentAmount, rewardAmount);
}

void ViewManager::UpdateBombAmount(int currentAmount, int initialAmount) {
  if (Brisvane::IngameViewController* view = ingameViewController_.Get())
    view->UpdateBombAmount(currentAmount, initialAmount);
}

void ViewManager::UpdateWaves(int currentWave, int totalWaves) {
  if (Brisvane::IngameViewController* view = ingameViewController_.Get())
    view->UpdateWaves(currentWave, totalWaves);
}

void ViewManager::UpdateDestroyedBoss(int destroyedBoss, int totalBoss) {
  if (Brisvane::IngameViewController* view = ingameViewController_.Get())
    view->UpdateDestroyedBoss(destroyedBoss, totalBoss);
}

}  // namespace Brisvane
