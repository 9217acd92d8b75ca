#pragma once
// Draws the mesh of the MeshFilter on its object with a material. The material is
// either shared (sharedMaterial, several renderers draw with the same one) or this
// renderer's own copy, made by the first call of material(): changing that copy changes
// this renderer only. A clone of the object shares the original's current material and
// makes its own copy on its own first material() call.
//
// The renderer lists every active, enabled MeshRenderer through RenderRegistry.
#include <memory>

#include "engine/component.h"
#include "engine/render/bounds.h"
#include "engine/render/material.h"

namespace engine {

class MeshFilter;

class MeshRenderer : public Component {
 public:
  MeshRenderer() = default;
  explicit MeshRenderer(std::shared_ptr<Material> m) : material_(std::move(m)) {}
  MeshRenderer(const MeshRenderer& other);

  // The material drawn with (this renderer's own copy once material() was called).
  const std::shared_ptr<Material>& sharedMaterial() const { return material_; }
  // Draw with m, shared; an own copy made earlier is dropped.
  void SetSharedMaterial(std::shared_ptr<Material> m);
  // This renderer's own material: a copy of the shared one made on the first call (a
  // new default material when none is set).
  Material& material();
  bool hasOwnMaterial() const { return ownsMaterial_; }

  bool castShadows = true;
  bool receiveShadows = true;

  MeshFilter* meshFilter() const;
  // World-space box around the mesh: the mesh's local box through the object's
  // transform. With no mesh, an empty box at the object's position.
  Bounds bounds() const;

  void OnEnable() override;
  void OnDisable() override;

 private:
  std::shared_ptr<Material> material_;
  bool ownsMaterial_ = false;
};

}  // namespace engine
