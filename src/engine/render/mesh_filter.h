#pragma once
// Holds the mesh that a MeshRenderer on the same object draws. Clones share the mesh.
#include <memory>

#include "engine/component.h"
#include "engine/render/mesh.h"

namespace engine {

class MeshFilter : public Component {
 public:
  MeshFilter() = default;
  explicit MeshFilter(std::shared_ptr<Mesh> m) : mesh(std::move(m)) {}

  std::shared_ptr<Mesh> mesh;
};

}  // namespace engine
