#include "game/views/view_manager.h"

#include "engine/game_object.h"
#include "engine/transform.h"

namespace Brisvane {

namespace {

// Clones a screen template as a child of `parent` at the parent's origin with no turn
// (the template's own scale kept), named as the template, and closes it.
engine::Ref<BaseViewController> CloneView(const engine::Ref<BaseViewController>& prefab,
                                          engine::GameObject& parent) {
  const BaseViewController* source = prefab.Get();
  if (source == nullptr) return {};
  BaseViewController* view = engine::Instantiate(*source, &parent.transform());
  if (view == nullptr) return {};
  engine::GameObject& object = view->gameObject();
  object.SetName(source->gameObject().name());
  object.transform().SetLocalPosition(engine::vec3::Zero());
  object.transform().SetLocalRotation(engine::QuatIdentity());
  view->OnClose();
  return view;
}

}  // namespace

BaseViewController* ViewManager::View(Brisvane::ViewType viewType) const {
  const auto index = static_cast<std::size_t>(viewType);
  return index < kViewTypeCount ? views_[index].Get() : nullptr;
}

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
  for (std::size_t i = 0; i < kViewTypeCount; ++i)
    views_[i] = CloneView(viewControllerPrefabs[i], gameObject());
}

void ViewManager::OnShowView(Brisvane::ViewType viewType) {
  if (BaseViewController* current = currentViewController.Get()) current->OnClose();
  BaseViewController* next = View(viewType);
  if (next == nullptr) return;  // outside the range, or a screen this build has none of
  next->gameObject().SetActive(true);
  next->OnShow();
  activeViewType_ = viewType;
  currentViewController = next;
}

void ViewManager::SetupBombStats(int initialAmount, int currentAmount, int rewardAmount) {
  if (Brisvane::IngameViewController* view = IngameViewController())
    view->SetupBombStats(initialAmount, currentAmount, rewardAmount);
}

void ViewManager::UpdateBombAmount(int currentAmount, int initialAmount) {
  if (Brisvane::IngameViewController* view = IngameViewController())
    view->UpdateBombAmount(currentAmount, initialAmount);
}

void ViewManager::UpdateWaves(int currentWave, int totalWaves) {
  if (Brisvane::IngameViewController* view = IngameViewController())
    view->UpdateWaves(currentWave, totalWaves);
}

void ViewManager::UpdateDestroyedBoss(int destroyedBoss, int totalBoss) {
  if (Brisvane::IngameViewController* view = IngameViewController())
    view->UpdateDestroyedBoss(destroyedBoss, totalBoss);
}

}  // namespace Brisvane
