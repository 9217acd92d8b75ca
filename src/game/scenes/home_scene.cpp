#include "game/scenes/home_scene.h"

#include <cmath>
#include <memory>
#include <string>
#include <utility>

#include "engine/camera.h"
#include "engine/game_object.h"
#include "engine/math.h"
#include "engine/portable_math.h"
#include "engine/render/light.h"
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
#include "game/services/services_factory.h"
#include "game/services/services_manager.h"
#include "game/views/view_factory.h"
#include "game/views/view_manager.h"

namespace Brisvane {

namespace {

using engine::Color;
using engine::GameObject;
using engine::Vec3;

// Behind and above the letter, looking down the platform; the letter sits in the middle
// of the portrait view, between the title and the play button.
constexpr Vec3 kCameraPosition{0.f, 6.f, -10.f};
constexpr Vec3 kCameraLookAt{0.f, 0.2f, 2.5f};
constexpr float kCameraFieldOfView = 60.f;
constexpr float kBackgroundDistance = 900.f;
constexpr float kLetterScale = 1.6f;

engine::MeshRenderer& AddModel(GameObject& go, std::shared_ptr<engine::Mesh> mesh,
                               std::shared_ptr<engine::Material> material) {
  go.AddComponent<engine::MeshFilter>(std::move(mesh));
  return go.AddComponent<engine::MeshRenderer>(std::move(material));
}

}  // namespace

engine::SceneBuild HomeScene::Build(engine::Scene& /*scene*/) {
  // Services made now wake later in this frame: link the new object's ad manager.
  ServicesManager* services = ServicesManager::Instance();
  if (services == nullptr) services = CreateServicesObject();
  if (ViewManager::Instance() == nullptr) CreateViewManagerObject();
  LinkAdManagerToPlay(*services);
  GameMaterials materials;

  GameObject* cameraObject = engine::CreateGameObject("Main Camera");
  cameraObject->transform().SetPosition(kCameraPosition);
  cameraObject->transform().LookAt(kCameraLookAt);
  auto& camera = cameraObject->AddComponent<engine::Camera>();
  camera.fieldOfView = kCameraFieldOfView;
  camera.nearClip = 0.3f;
  camera.farClip = 1000.f;
  camera.backgroundColor = Color(0.62f, 0.84f, 1.f, 1.f);
  GameObject* background = engine::CreateGameObject("Background", &cameraObject->transform());
  const float height =
      2.f * kBackgroundDistance * engine::Tan(glm::radians(kCameraFieldOfView * 0.5f)) * 1.02f;
  background->transform().SetLocalPosition({0.f, 0.f, kBackgroundDistance});
  background->transform().SetLocalScale({height * 2.5f, height, 1.f});
  auto& sky = AddModel(*background, GameMeshes::Get(GameMeshes::kBackground),
                       materials.Get(GameMaterials::kBackground));
  sky.castShadows = false;
  sky.receiveShadows = false;

  GameObject* lightObject = engine::CreateGameObject("Directional Light");
  lightObject->transform().SetRotation(
      engine::QuatLookRotation(glm::normalize(Vec3(0.35f, -0.8f, 0.5f))));
  auto& light = lightObject->AddComponent<engine::Light>();
  light.color = Color(1.f, 0.98f, 0.94f, 1.f);
  light.intensity = 1.05f;
  light.ambient = Color(0.48f, 0.48f, 0.55f, 1.f);
  light.castShadows = true;

  const PlatformType look = PlatformType::GREEN_PLATFORM;
  AddModel(*engine::CreateGameObject("Platform"), GameMeshes::Get(GameMeshes::PlatformName(look)),
           materials.Get(GameMaterials::PlatformName(look)));
  GameObject* tile = engine::CreateGameObject("Tile");
  AddModel(*tile, GameMeshes::Get(GameMeshes::kTile), materials.Get(GameMaterials::kTile));

  GameObject* bulletObject = engine::CreateTemplate("Bullet");
  auto& bulletRenderer = AddModel(*bulletObject, GameMeshes::Get(GameMeshes::kBullet),
                                  materials.Get(GameMaterials::kBullet));
  bulletRenderer.castShadows = false;
  auto& bullet = bulletObject->AddComponent<BulletController>();
  bullet.meshRenderer = &bulletRenderer;

  GameObject* letter = engine::CreateGameObject("DisplayLetter");
  letter->transform().SetLocalScale(Vec3(kLetterScale));
  auto& manager = engine::CreateGameObject(HomeManager::kSceneName + std::string("Manager"))
                      ->AddComponent<HomeManager>();
  manager.meshFilter = &letter->AddComponent<engine::MeshFilter>();
  manager.meshRenderer = &letter->AddComponent<engine::MeshRenderer>();
  manager.bulletControllerPrefab = &bullet;
  co_return;
}

}  // namespace Brisvane
