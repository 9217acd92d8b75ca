#pragma once
// Meshes on the GPU: each engine mesh is uploaded once per version into a vertex buffer,
// an index buffer and a vertex array (with the outline directions beside the normals).
// Entries of meshes that are gone are dropped by Sweep().
#include <cstdint>
#include <memory>
#include <unordered_map>

#include "engine/render/mesh.h"
#include "platform/desktop/gl/gl_api.h"

namespace platform {

struct GpuMesh {
  std::uint32_t id = 0;  // small number for draw keys
  GLuint vao = 0, vbo = 0, ibo = 0;
  GLsizei indexCount = 0;
  std::uint64_t version = 0;
  std::weak_ptr<const engine::Mesh> owner;
};

class GpuMeshCache {
 public:
  GpuMeshCache() = default;
  ~GpuMeshCache();
  GpuMeshCache(const GpuMeshCache&) = delete;
  GpuMeshCache& operator=(const GpuMeshCache&) = delete;

  // The uploaded mesh, uploading it first if new or changed; null for an empty mesh.
  GpuMesh* Get(const std::shared_ptr<const engine::Mesh>& mesh);
  // Frees entries whose mesh no longer exists.
  void Sweep();
  size_t size() const { return meshes_.size(); }
  // Uploads this frame (for the frame statistics).
  int uploads() const { return uploads_; }
  void ResetCounters() { uploads_ = 0; }

 private:
  void Upload(const engine::Mesh& mesh, GpuMesh& gpu);
  static void Free(GpuMesh& gpu);

  std::unordered_map<const engine::Mesh*, GpuMesh> meshes_;
  std::uint32_t nextId_ = 1;
  int uploads_ = 0;
};

}  // namespace platform
