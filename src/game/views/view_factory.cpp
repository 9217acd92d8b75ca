#include "game/views/view_factory.h"

#include <string>

#include "engine/game_object.h"
#include "game/data/enums.h"
#include "game/views/ingame_view_layout.h"
#include "game/views/view_manager.h"

namespace Brisvane {

namespace {

// A template object holding one screen component of its type.
template <class T>
T* MakeViewTemplate(const std::string& name, ViewType viewType) {
  engine::GameObject* object = engine::CreateTemplate(name);
  T& view = object->AddComponent<T>();
  view.viewType = viewType;
  return &view;
}

}  // namespace

ViewManager* CreateViewManagerObject() {
  engine::GameObject* object = engine::CreateGameObject("ViewManager");
  // Held inactive while it is put together, so that the manager wakes with its templates
  // and its screen root in place.
  object->SetActive(false);
  engine::CreateGameObject("ScreenRoot", &object->transform());

  auto& manager = object->AddComponent<ViewManager>();
  manager.loadingViewControllerPrefab =
      MakeViewTemplate<LoadingViewController>("LoadingView", ViewType::LOADING_VIEW);
  IngameViewController* ingameView =
      MakeViewTemplate<IngameViewController>("IngameView", ViewType::INGAME_VIEW);
  BuildIngameViewLayout(ingameView->gameObject(), *ingameView);
  manager.ingameViewControllerPrefab = ingameView;
  manager.reviveViewControllerPrefab =
      MakeViewTemplate<ReviveViewController>("ReviveView", ViewType::REVIVE_VIEW);
  manager.endGameViewControllerPrefab =
      MakeViewTemplate<EndGameViewController>("EndGameView", ViewType::ENDGAME_VIEW);

  object->SetActive(true);
  if (!object->IsAlive()) return ViewManager::Instance();
  return &manager;
}

}  // namespace Brisvane
