/*
 * Puts a shared material on the digit's renderer, so one colour change shows across its row.
 */
#include "game/enemies/digit_controller.h"

#include "engine/render/mesh_renderer.h"

namespace Brisvane {

void DigitController::SetMaterial(std::shared_ptr<engine::Material> material) {
  if (engine::MeshRenderer* renderer = meshRenderer.Get())
    renderer->SetSharedMaterial(std::move(material));
}

}  // namespace Brisvane
