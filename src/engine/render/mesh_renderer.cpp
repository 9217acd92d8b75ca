/*
 * Keeps a renderer listed in RenderRegistry while it is enabled, copies its material the first
 * time it is asked for one to change, and derives world bounds from the mesh held by the
 * MeshFilter beside it.
 */
#include "engine/render/mesh_renderer.h"

#include "engine/game_object.h"
#include "engine/render/mesh_filter.h"
#include "engine/render/render_registry.h"

namespace engine {

// ownsMaterial_ is left out and so starts false, which makes the clone's first material() call
// copy instead of changing the shared one.
MeshRenderer::MeshRenderer(const MeshRenderer& other)
    : Component(other),
      castShadows(other.castShadows),
      receiveShadows(other.receiveShadows),
      material_(other.material_) {}

void MeshRenderer::SetSharedMaterial(std::shared_ptr<Material> m) {
  material_ = std::move(m);
  // Clearing the flag makes the next material() call copy m, so m itself stays unchanged for its
  // other users.
  ownsMaterial_ = false;
}

Material& MeshRenderer::material() {
  if (!ownsMaterial_) {
    material_ = material_ ? material_->Clone() : std::make_shared<Material>();
    ownsMaterial_ = true;
  }
  return *material_;
}

MeshFilter* MeshRenderer::meshFilter() const { return gameObject().GetComponent<MeshFilter>(); }

Bounds MeshRenderer::bounds() const {
  const MeshFilter* filter = meshFilter();
  if (!filter || !filter->mesh) return Bounds(transform().position(), Vec3(0.f));
  return filter->mesh->bounds().Transformed(transform().localToWorldMatrix());
}

void MeshRenderer::OnEnable() { RenderRegistry::Add(this); }
void MeshRenderer::OnDisable() { RenderRegistry::Remove(this); }

}  // namespace engine
