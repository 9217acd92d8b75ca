/*
 * Keeps vertex and index buffers for meshes, built on first request and refilled when a mesh's
 * version changes. Get finds the entry by the mesh's address, checks that it still belongs to the
 * same mesh and calls Upload if it is out of date. Entries hold only weak references, so the cache
 * does not keep meshes alive, and Sweep later frees what dead ones left behind. All of it, the
 * destructor included, needs a current GL context.
 */
#include "platform/desktop/gl/gpu_mesh_cache.h"

#include <cstddef>
#include <vector>

#include "platform/desktop/gl/color_math.h"
#include "platform/desktop/gl/outline_normals.h"
#include "platform/desktop/gl/shader_library.h"

namespace platform {

namespace {

// One interleaved vertex as the GPU reads it. The attribute pointers in Upload take their offsets
// from this struct, so a changed field needs a matching change there.
struct MeshVertex {
  float position[3];
  float normal[3];
  float uv[2];
  std::uint32_t color;
  float outline[3];
};

bool SameOwner(const std::weak_ptr<const engine::Mesh>& w,
               const std::shared_ptr<const engine::Mesh>& s) {
  // Compares ownership rather than addresses, which also works after the weakly held mesh has
  // died, when lock() would only give null.
  return !w.owner_before(s) && !s.owner_before(w);
}

}  // namespace

GpuMeshCache::~GpuMeshCache() {
  for (auto& [mesh, gpu] : meshes_) Free(gpu);
}

void GpuMeshCache::Free(GpuMesh& gpu) {
  if (gpu.vao) glDeleteVertexArrays(1, &gpu.vao);
  if (gpu.vbo) glDeleteBuffers(1, &gpu.vbo);
  if (gpu.ibo) glDeleteBuffers(1, &gpu.ibo);
  // Zeroed names let Upload create fresh objects and make a repeated Free harmless.
  gpu.vao = gpu.vbo = gpu.ibo = 0;
}

GpuMesh* GpuMeshCache::Get(const std::shared_ptr<const engine::Mesh>& mesh) {
  // A mesh without positions or indices gets no entry; an entry it already had stays untouched.
  if (!mesh || mesh->indices().empty() || mesh->positions().empty()) return nullptr;
  auto [it, added] = meshes_.try_emplace(mesh.get());
  GpuMesh& gpu = it->second;
  if (!added && !SameOwner(gpu.owner, mesh)) {
    // A new mesh at the address of one that is gone.
    Free(gpu);
    // Resets the stored version and index count along with the handles, so nothing of the old mesh
    // carries over.
    gpu = GpuMesh{};
    added = true;
  }
  if (added) {
    gpu.id = nextId_++;
    gpu.owner = mesh;
    gpu.version = mesh->version() + 1;  // forces the first upload
  }
  // An unchanged mesh costs only the lookup and this comparison.
  if (gpu.version != mesh->version()) Upload(*mesh, gpu);
  return gpu.indexCount > 0 ? &gpu : nullptr;
}

void GpuMeshCache::Upload(const engine::Mesh& mesh, GpuMesh& gpu) {
  ++uploads_;
  const auto& p = mesh.positions();
  const auto& n = mesh.normals();
  const auto& uv = mesh.uvs();
  const auto& c = mesh.colors();
  const std::vector<engine::Vec3> outline = OutlineNormals::Compute(p, n);
  std::vector<MeshVertex> vertices(p.size());
  for (size_t i = 0; i < p.size(); ++i) {
    MeshVertex& v = vertices[i];
    // Missing attributes get defaults vertex by vertex: with 4 positions and 2 normals, vertices 2
    // and 3 point straight up. Missing uvs become zero and missing colours opaque white.
    const engine::Vec3 normal = i < n.size() ? n[i] : engine::Vec3(0.f, 1.f, 0.f);
    const engine::Vec2 t = i < uv.size() ? uv[i] : engine::Vec2(0.f);
    v = MeshVertex{{p[i].x, p[i].y, p[i].z},
                   {normal.x, normal.y, normal.z},
                   {t.x, t.y},
                   i < c.size() ? ColorMath::PackRgba8(c[i]) : 0xFFFFFFFFu,
                   {outline[i].x, outline[i].y, outline[i].z}};
  }
  // A later upload keeps the same GL names and only replaces the buffer contents.
  if (!gpu.vao) {
    glGenVertexArrays(1, &gpu.vao);
    glGenBuffers(1, &gpu.vbo);
    glGenBuffers(1, &gpu.ibo);
  }
  glBindVertexArray(gpu.vao);
  glBindBuffer(GL_ARRAY_BUFFER, gpu.vbo);
  glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(vertices.size() * sizeof(MeshVertex)), vertices.data(),
               GL_STATIC_DRAW);
  // The vertex array records this binding, so it must be made while gpu.vao is bound; draws then
  // find the indices through the vertex array alone.
  glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, gpu.ibo);
  glBufferData(GL_ELEMENT_ARRAY_BUFFER, GLsizeiptr(mesh.indices().size() * sizeof(std::uint32_t)),
               mesh.indices().data(), GL_STATIC_DRAW);
  const auto stride = GLsizei(sizeof(MeshVertex));
  auto at = [](size_t offset) { return reinterpret_cast<const void*>(offset); };
  glEnableVertexAttribArray(attrib::kPosition);
  glVertexAttribPointer(attrib::kPosition, 3, GL_FLOAT, GL_FALSE, stride,
                        at(offsetof(MeshVertex, position)));
  glEnableVertexAttribArray(attrib::kNormal);
  glVertexAttribPointer(attrib::kNormal, 3, GL_FLOAT, GL_FALSE, stride,
                        at(offsetof(MeshVertex, normal)));
  glEnableVertexAttribArray(attrib::kUv);
  glVertexAttribPointer(attrib::kUv, 2, GL_FLOAT, GL_FALSE, stride, at(offsetof(MeshVertex, uv)));
  glEnableVertexAttribArray(attrib::kColor);
  // The four colour bytes are normalised, so 255 reaches the shader as 1.0.
  glVertexAttribPointer(attrib::kColor, 4, GL_UNSIGNED_BYTE, GL_TRUE, stride,
                        at(offsetof(MeshVertex, color)));
  glEnableVertexAttribArray(attrib::kOutlineNormal);
  glVertexAttribPointer(attrib::kOutlineNormal, 3, GL_FLOAT, GL_FALSE, stride,
                        at(offsetof(MeshVertex, outline)));
  // Instance attributes (model matrix, colour, parameters) are pointed at the frame's
  // instance buffer by each draw.
  for (GLuint a = attrib::kModel; a <= attrib::kInstanceParams; ++a) {
    // A divisor of 1 advances these attributes once per instance instead of once per vertex.
    glEnableVertexAttribArray(a);
    glVertexAttribDivisor(a, 1);
  }
  // Unbinding keeps a later index buffer binding from being recorded in this mesh's vertex array.
  glBindVertexArray(0);
  gpu.indexCount = GLsizei(mesh.indices().size());
  // Storing the version last marks the entry as current, so the next Get skips the upload.
  gpu.version = mesh.version();
}

void GpuMeshCache::Sweep() {
  for (auto it = meshes_.begin(); it != meshes_.end();) {
    if (it->second.owner.expired()) {
      Free(it->second);
      // erase returns the next entry, so the loop advances by itself only when nothing was
      // removed.
      it = meshes_.erase(it);
    } else {
      ++it;
    }
  }
}

}  // namespace platform
