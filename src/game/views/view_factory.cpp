#include "game/views/view_factory.h"

#include "engine/game_object.h"
#include "engine/ui/ui_canvas.h"
#include "game/views/view_manager.h"
#include "game/views/view_templates.h"

namespace Brisvane {

ViewManager* CreateViewManagerObject() {
  engine::GameObject* object = engine::CreateGameObject("ViewManager");
  // Held inactive while it is put together, so that the manager wakes with its templates
  // and its screen root in place.
  object->SetActive(false);
  engine::CreateGameObject("ScreenRoot", &object->transform());

  auto& manager = object->AddComponent<ViewManager>();
  for (const ViewTemplateEntry& entry : ViewTemplateTable()) {
    engine::GameObject* root = engine::CreateTemplate(entry.templateName);
    auto& canvas = root->AddComponent<engine::UICanvas>();
    canvas.sortOrder = 10;
    // The whole 1080 x 1920 layout fits inside the window's safe area, clear of a banner,
    // whatever its shape; anchors spread it out on taller or wider screens.
    canvas.matchMode = engine::UICanvas::MatchMode::Expand;
    BaseViewController& view = entry.build(*root);
    view.viewType = entry.viewType;
    manager.viewControllerPrefabs[static_cast<std::size_t>(entry.viewType)] = &view;
  }

  object->SetActive(true);
  if (!object->IsAlive()) return ViewManager::Instance();
  return &manager;
}

}  // namespace Brisvane
