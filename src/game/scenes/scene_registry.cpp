/*
 * Keeps one constant table that pairs each scene name with its build function. Registration walks
 * the table to hand the pairs to the engine, and the name check walks the same table, so a name
 * passes the check exactly when registration offers it.
 */
#include "game/scenes/scene_registry.h"

#include "engine/scene_manager.h"
#include "game/scenes/character_scene.h"
#include "game/scenes/home_manager.h"
#include "game/scenes/home_scene.h"
#include "game/scenes/ingame_scene.h"
#include "game/scenes/loading_scene.h"
#include "game/views/character_manager.h"
#include "game/views/loading_manager.h"

namespace Brisvane {

namespace {

struct GameScene {
  const char* name;
  engine::SceneBuild (*build)(engine::Scene&);
};

// Every scene of the game: what is registered and what a name is checked against.
constexpr GameScene kScenes[] = {
    {HomeManager::kSceneName, HomeScene::Build},
    {IngameScene::kName, IngameScene::Build},
    {CharacterManager::kSceneName, CharacterScene::Build},
    {LoadingManager::kSceneName, LoadingScene::Build},
};

}  // namespace

void RegisterGameScenes() {
  for (const GameScene& scene : kScenes)
    engine::SceneManager::RegisterScene(scene.name, scene.build);
}

// An exact, case-sensitive comparison of the text; it works before RegisterGameScenes has run.
bool IsGameScene(const std::string& name) {
  for (const GameScene& scene : kScenes)
    if (name == scene.name) return true;
  return false;
}

const char* FirstSceneName() { return HomeManager::kSceneName; }

}  // namespace Brisvane
