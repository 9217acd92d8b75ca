#include "game/scenes/character_scene.h"
#include "game/scenes/ad_play_link.h"

#include <memory>
#include <string>

#include "engine/game_object.h"
#include "engine/math.h"
#include "engine/render/material.h"
#include "engine/render/mesh_filter.h"
#include "engine/render/mesh_renderer.h"
#include "engine/transform.h"
#include "game/scenes/character_look.h"
#include "game/scenes/game_materials.h"
#include "game/scenes/game_meshes.h"
#include "game/scenes/scene_stage.h"
#include "game/services/character_container.h"
#include "game/services/services_factory.h"
#include "game/services/services_manager.h"
#include "game/views/character_infor_controller.h"
#include "game/views/character_manager.h"
#include "game/views/view_factory.h"
#include "game/views/view_manager.h"

namespace Brisvane {

namespace {

using EColor = engine::Color;
using engine::GameObject;
using engine::Vec3;

// On the +x side looking toward -x: +z runs to the right of the screen.
constexpr Vec3 kCameraPosition{16.f, 3.5f, 0.f};
constexpr Vec3 kCameraLookAt{0.f, 1.6f, 0.f};
constexpr float kCameraFieldOfView = 50.f;
// Neighbours close enough to peek in at the screen's edges.
constexpr float kCharacterSpace = 4.5f;

}  // namespace

engine::SceneBuild CharacterScene::Build(engine::Scene& /*scene*/) {
  // Services made now wake later in this frame: use the new object's own container.
  ServicesManager* services = ServicesManager::Instance();
  if (services == nullptr) services = CreateServicesObject();
  if (ViewManager::Instance() == nullptr) CreateViewManagerObject();
  LinkAdManagerToPlay(*services);
  GameMaterials materials;

  // Light from the upper left, toward the figures; no shadows on the dark backdrop.
  constexpr StageLight kLight{Vec3(-0.6f, -0.7f, 0.3f), EColor(1.f, 0.98f, 0.94f, 1.f), 1.1f,
                              EColor(0.5f, 0.5f, 0.58f, 1.f), false};
  BuildSceneStage(
      {kCameraPosition, kCameraLookAt, kCameraFieldOfView, EColor(0.17f, 0.12f, 0.32f, 1.f)},
      kLight, materials);

  auto& manager = engine::CreateGameObject("CharacterManager")->AddComponent<CharacterManager>();
  manager.characterSpace = kCharacterSpace;
  const CharacterContainer* container = services ? services->CharacterContainer() : nullptr;
  if (container == nullptr) co_return;
  const auto& characters = container->CharacterInfos();
  for (std::size_t i = 0; i < characters.size(); ++i) {
    const CharacterContainer::CharacterInfo& info = characters[i];
    GameObject* figure = engine::CreateTemplate("Character_" + info.characterName);
    auto& character = figure->AddComponent<CharacterInforController>();
    character.characterName = info.characterName;
    character.characterPrice = info.characterPrice;
    character.letterType = info.letterType;
    character.lockedColor = ToEngineColor(info.lockedColor);
    // The glyph faces -z; turned toward the camera on the +x side.
    GameObject* model = engine::CreateGameObject("Model", &figure->transform());
    model->transform().SetLocalRotation(engine::QuatFromEuler(Vec3(0.f, -90.f, 0.f)));
    auto material = std::make_shared<engine::Material>(GameMaterials::kToonShader,
                                                       "Character_" + info.characterName);
    material->SetFloat(GameMaterials::kRimStrength, 0.35f);
    material->SetFloat(GameMaterials::kOutlineWidth, 0.f);
    material->SetColor(ToEngineColor(info.originalColor));
    character.meshFilter = &model->AddComponent<engine::MeshFilter>(CharacterMesh(info));
    character.meshRenderer = &model->AddComponent<engine::MeshRenderer>(material);
    manager.characterPrefabs.emplace_back(&character);
  }
  co_return;
}

}  // namespace Brisvane
