/*
 * Prepares what the loading screen needs in one pass: services and screens are made only when no
 * instance exists yet, then the services are linked to play, and a camera and the loading manager
 * are added.
 */
#include "game/scenes/loading_scene.h"

#include "engine/camera.h"
#include "engine/game_object.h"
#include "game/scenes/ad_play_link.h"
#include "game/services/services_factory.h"
#include "game/services/services_manager.h"
#include "game/views/loading_manager.h"
#include "game/views/view_factory.h"
#include "game/views/view_manager.h"

namespace Brisvane {

engine::SceneBuild LoadingScene::Build(engine::Scene& /*scene*/) {
  ServicesManager* services = ServicesManager::Instance();
  if (services == nullptr) services = CreateServicesObject();
  if (ViewManager::Instance() == nullptr) CreateViewManagerObject();
  LinkAdManagerToPlay(*services);
  engine::GameObject* cameraObject = engine::CreateGameObject("Main Camera");
  auto& camera = cameraObject->AddComponent<engine::Camera>();
  camera.backgroundColor = engine::Color(0.17f, 0.12f, 0.32f, 1.f);
  engine::CreateGameObject("LoadingManager")->AddComponent<LoadingManager>();
  // Nothing is yielded on the way; this statement alone makes the function a coroutine.
  co_return;
}

}  // namespace Brisvane
