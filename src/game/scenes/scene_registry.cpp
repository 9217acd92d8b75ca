#include "game/scenes/scene_registry.h"

#include "engine/scene_manager.h"
#include "game/scenes/ingame_scene.h"
#include "game/scenes/loading_scene.h"
#include "game/views/loading_manager.h"

namespace Brisvane {

namespace {

struct GameScene {
  const char* name;
  engine::SceneBuild (*build)(engine::Scene&);
};

// Every scene of the game: what is registered and what a name is checked against.
constexpr GameScene kScenes[] = {
    {IngameScene::kName, IngameScene::Build},
    {LoadingManager::kSceneName, LoadingScene::Build},
};

}  // namespace

void RegisterGameScenes() {
  for (const GameScene& scene : kScenes)
    engine::SceneManager::RegisterScene(scene.name, scene.build);
}

bool IsGameScene(const std::string& name) {
  for (const GameScene& scene : kScenes)
    if (name == scene.name) return true;
  return false;
}

// The play scene until the home scene exists; then the app starts at home.
const char* FirstSceneName() { return IngameScene::kName; }

}  // namespace Brisvane
