#pragma once
// The stage every 3D scene stands on: the main camera, the sky quad that fills its view
// far behind everything, and the directional light. Each scene passes its own placement
// and colours; the helper only builds them the same way.
#include <memory>

#include "engine/math.h"

namespace engine {
class Camera;
class GameObject;
class Material;
class Mesh;
class MeshRenderer;
}  // namespace engine

namespace Brisvane {

class GameMaterials;

struct StageCamera {
  engine::Vec3 position;
  engine::Vec3 lookAt;
  float fieldOfView = 60.f;
  engine::Color backgroundColor;
  // How far the sky quad stands in front of the camera.
  float backgroundDistance = 900.f;
};

struct StageLight {
  // The way the light shines, in world space (normalised here).
  engine::Vec3 direction;
  engine::Color color;
  float intensity = 1.f;
  engine::Color ambient;
  bool castShadows = false;
};

// The daylight of the platform scenes (home and play): sunlight from behind the camera's
// shoulder, so the faces toward the player are lit, and shadows on the platform.
inline constexpr StageLight kPlatformDaylight{engine::Vec3(0.35f, -0.8f, 0.5f),
                                              engine::Color(1.f, 0.98f, 0.94f, 1.f), 1.05f,
                                              engine::Color(0.48f, 0.48f, 0.55f, 1.f), true};

// The sky of the platform scenes.
inline constexpr engine::Color kPlatformSky{0.62f, 0.84f, 1.f, 1.f};

struct SceneStage {
  engine::GameObject* cameraObject = nullptr;
  engine::Camera* camera = nullptr;
  engine::MeshRenderer* sky = nullptr;
  engine::GameObject* lightObject = nullptr;
};

// Creates "Main Camera" (with its child "Background", the sky in the background
// material) and "Directional Light" in the active scene.
SceneStage BuildSceneStage(const StageCamera& camera, const StageLight& light,
                           GameMaterials& materials);

// Gives `go` the mesh and a renderer drawing it in `material`; returns the renderer.
engine::MeshRenderer& AddModel(engine::GameObject& go, std::shared_ptr<engine::Mesh> mesh,
                               std::shared_ptr<engine::Material> material);

}  // namespace Brisvane
