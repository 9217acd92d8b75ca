/*
 * Builds the home scene in a single step, with no progress yields on the way. App-wide services
 * and screens are created only if an earlier scene has not already made them. The stage and models
 * follow, then a bullet template and a letter object, which are handed to the home manager. The
 * manager picks the letter's look and starts the fire once it runs.
 */
#include "game/scenes/home_scene.h"

#include <memory>
#include <string>
#include <utility>

#include "engine/game_object.h"
#include "engine/math.h"
#include "engine/render/material.h"
#include "engine/render/mesh.h"
#include "engine/render/mesh_filter.h"
#include "engine/render/mesh_renderer.h"
#include "engine/transform.h"
#include "game/pieces/bullet_controller.h"
#include "game/scenes/ad_play_link.h"
#include "game/scenes/game_materials.h"
#include "game/scenes/game_meshes.h"
#include "game/scenes/home_manager.h"
#include "game/scenes/scene_stage.h"
#include "game/services/services_factory.h"
#include "game/services/services_manager.h"
#include "game/views/view_factory.h"
#include "game/views/view_manager.h"

namespace Brisvane {

namespace {

using engine::GameObject;
using engine::Vec3;

// Behind and above the letter, looking down the platform; the letter sits in the middle
// of the portrait view, between the title and the play button.
constexpr Vec3 kCameraPosition{0.f, 6.f, -10.f};
// From the camera this point lies 5.8 units lower and 12.5 further along z, so the view tilts down
// about 25 degrees.
constexpr Vec3 kCameraLookAt{0.f, 0.2f, 2.5f};
constexpr float kCameraFieldOfView = 60.f;
constexpr float kLetterScale = 1.6f;

}  // namespace

engine::SceneBuild HomeScene::Build(engine::Scene& /*scene*/) {
  // Services made now wake later in this frame: link the new object's ad manager.
  ServicesManager* services = ServicesManager::Instance();
  if (services == nullptr) services = CreateServicesObject();
  if (ViewManager::Instance() == nullptr) CreateViewManagerObject();
  LinkAdManagerToPlay(*services);
  GameMaterials materials;

  BuildSceneStage({kCameraPosition, kCameraLookAt, kCameraFieldOfView, kPlatformSky},
                  kPlatformDaylight, materials);

  // One value names both mesh and material, which keeps the pair matching.
  const PlatformType look = PlatformType::GREEN_PLATFORM;
  AddModel(*engine::CreateGameObject("Platform"), GameMeshes::Get(GameMeshes::PlatformName(look)),
           materials.Get(GameMaterials::PlatformName(look)));
  GameObject* tile = engine::CreateGameObject("Tile");
  AddModel(*tile, GameMeshes::Get(GameMeshes::kTile), materials.Get(GameMaterials::kTile));

  GameObject* bulletObject = engine::CreateTemplate("Bullet");
  auto& bulletRenderer = AddModel(*bulletObject, GameMeshes::Get(GameMeshes::kBullet),
                                  materials.Get(GameMaterials::kBullet));
  bulletRenderer.castShadows = false;
  // No target layers are set here, unlike on the in-game scene's bullet template.
  auto& bullet = bulletObject->AddComponent<BulletController>();
  bullet.meshRenderer = &bulletRenderer;

  // Neither the letter nor the tile gets a position, so both stay at the same starting point.
  GameObject* letter = engine::CreateGameObject("DisplayLetter");
  letter->transform().SetLocalScale(Vec3(kLetterScale));
  auto& manager = engine::CreateGameObject(HomeManager::kSceneName + std::string("Manager"))
                      ->AddComponent<HomeManager>();
  // Filter and renderer start without mesh or material; the manager supplies them.
  manager.meshFilter = &letter->AddComponent<engine::MeshFilter>();
  manager.meshRenderer = &letter->AddComponent<engine::MeshRenderer>();
  manager.bulletControllerPrefab = &bullet;
  // With no co_yield in the body, this statement is what makes the function a coroutine.
  co_return;
}

}  // namespace Brisvane
