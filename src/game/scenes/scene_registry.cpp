#include "game/scenes/scene_registry.h"

#include "engine/scene_manager.h"
#include "game/scenes/ingame_scene.h"
#include "game/scenes/loading_scene.h"
#include "game/views/loading_manager.h"

namespace Brisvane {

void RegisterGameScenes() {
  engine::SceneManager::RegisterScene(IngameScene::kName, IngameScene::Build);
  engine::SceneManager::RegisterScene(LoadingManager::kSceneName, LoadingScene::Build);
}

// The play scene until the home scene exists; then the app starts at home.
const char* FirstSceneName() { return IngameScene::kName; }

}  // namespace Brisvane
