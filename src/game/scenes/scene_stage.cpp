#include "game/scenes/scene_stage.h"

#include <utility>

#include "engine/camera.h"
#include "engine/game_object.h"
#include "engine/portable_math.h"
#include "engine/render/light.h"
#include "engine/render/mesh_filter.h"
#include "engine/render/mesh_renderer.h"
#include "engine/transform.h"
#include "game/scenes/game_materials.h"
#include "game/scenes/game_meshes.h"

namespace Brisvane {

SceneStage BuildSceneStage(const StageCamera& camera, const StageLight& light,
                           GameMaterials& materials) {
  SceneStage stage;
  stage.cameraObject = engine::CreateGameObject("Main Camera");
  stage.cameraObject->transform().SetPosition(camera.position);
  stage.cameraObject->transform().LookAt(camera.lookAt);
  stage.camera = &stage.cameraObject->AddComponent<engine::Camera>();
  stage.camera->fieldOfView = camera.fieldOfView;
  stage.camera->nearClip = 0.3f;
  stage.camera->farClip = 1000.f;
  stage.camera->backgroundColor = camera.backgroundColor;
  // The stages are laid out for a portrait screen: a window wider than a tablet's 3:4
  // shows them in a 3:4 view in the middle, with the sky on both sides.
  stage.camera->maxAspect = 3.f / 4.f;

  // The sky: a quad that fills the camera's view far away, a little larger than the view
  // and wide enough for any window from tall portrait to wide landscape.
  engine::GameObject* background =
      engine::CreateGameObject("Background", &stage.cameraObject->transform());
  const float height = 2.f * camera.backgroundDistance *
                       engine::Tan(glm::radians(camera.fieldOfView * 0.5f)) * 1.02f;
  background->transform().SetLocalPosition({0.f, 0.f, camera.backgroundDistance});
  background->transform().SetLocalScale({height * 2.5f, height, 1.f});
  background->AddComponent<engine::MeshFilter>(GameMeshes::Get(GameMeshes::kBackground));
  stage.sky =
      &background->AddComponent<engine::MeshRenderer>(materials.Get(GameMaterials::kBackground));
  stage.sky->castShadows = false;
  stage.sky->receiveShadows = false;

  stage.lightObject = engine::CreateGameObject("Directional Light");
  stage.lightObject->transform().SetRotation(
      engine::QuatLookRotation(glm::normalize(light.direction)));
  auto& sun = stage.lightObject->AddComponent<engine::Light>();
  sun.color = light.color;
  sun.intensity = light.intensity;
  sun.ambient = light.ambient;
  sun.castShadows = light.castShadows;
  return stage;
}

engine::MeshRenderer& AddModel(engine::GameObject& go, std::shared_ptr<engine::Mesh> mesh,
                               std::shared_ptr<engine::Material> material) {
  go.AddComponent<engine::MeshFilter>(std::move(mesh));
  return go.AddComponent<engine::MeshRenderer>(std::move(material));
}

}  // namespace Brisvane
