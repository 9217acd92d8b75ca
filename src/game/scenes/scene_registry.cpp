#include "game/scenes/scene_registry.h"

#include "engine/scene_manager.h"
#include "game/scenes/ingame_scene.h"

namespace Brisvane {

void RegisterGameScenes() {
  engine::SceneManager::RegisterScene(IngameScene::kName, IngameScene::Build);
}

// The play scene until the home scene exists; then the app starts at home.
const char* FirstSceneName() { return IngameScene::kName; }

}  // namespace Brisvane
