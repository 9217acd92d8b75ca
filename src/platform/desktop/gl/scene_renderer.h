#pragma once
// The 3D part of a frame, in order:
//   1. background: the first renderer whose material has "_TopColor"/"_BottomColor" is
//      drawn as a full-screen gradient (not as its mesh); without one the camera's
//      background colour fills the screen
//   2. shadow map of the casters (castShadows) when the main light casts shadows
//   3. opaque meshes, instanced per mesh + program + texture + state
//   4. outlines of materials with "_OutlineWidth" > 0 ("_OutlineColor"): the hull pushed
//      out in screen space, drawn only outside the pieces' stencilled silhouettes
//   5. transparent meshes, back to front
//   6. particles: mesh particles join the mesh passes; billboards after them
// World labels and world-space canvases are drawn by the UI renderer right after.
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/math.h"
#include "platform/desktop/gl/draw_batcher.h"
#include "platform/desktop/gl/gl_api.h"
#include "platform/desktop/gl/gpu_mesh_cache.h"
#include "platform/desktop/gl/shader_library.h"
#include "platform/desktop/gl/texture_cache.h"

namespace engine {
class Camera;
class Material;
class MeshRenderer;
class ParticleSystem;
}  // namespace engine

namespace platform {

struct FrameStats {
  double drawSeconds = 0.0;  // CPU time of the whole draw step
  int drawCalls = 0;
  long long triangles = 0;  // drawn by those calls, every instance counted
  int meshInstances = 0;
  int particles = 0;
  int culled = 0;
  int meshUploads = 0;
};

class SceneRenderer {
 public:
  static constexpr int kShadowMapSize = 2048;
  // A software rasteriser pays for every texel: it gets a smaller map.
  static constexpr int kSoftwareShadowMapSize = 1024;

  SceneRenderer(ShaderLibrary& shaders, GpuMeshCache& meshes, TextureCache& textures);
  ~SceneRenderer();
  SceneRenderer(const SceneRenderer&) = delete;
  SceneRenderer& operator=(const SceneRenderer&) = delete;

  // Draws into the bound framebuffer (the render target of `width` x `height`): the sky
  // over all of it, the scene in the camera's pixel rectangle (a pillarbox on a wide
  // window). Leaves that rectangle as the viewport.
  void Draw(const engine::Camera& camera, int width, int height, FrameStats& stats);
  // The camera's pixel rectangle in the render target, GL's way: x, y from the bottom left.
  struct Viewport {
    int x = 0, y = 0, width = 1, height = 1;
  };
  static Viewport ViewportOf(const engine::Camera& camera, int width, int height);
  const Viewport& viewport() const { return viewport_; }
  // Clears to a colour when there is no camera.
  void DrawEmpty(const engine::Color& color);

  const engine::Mat4& viewProjection() const { return viewProj_; }
  engine::Vec3 cameraRight() const { return camRight_; }
  engine::Vec3 cameraUp() const { return camUp_; }

 private:
  struct Instance {
    float model[16];
    float color[4];
    float params[4];  // rim strength, receives shadows, unlit, unused
  };
  struct Billboard {
    float positionSize[4];
    float color[4];
    float spin[4];
  };
  struct BillboardRun {
    std::uint32_t texture = 0;
    bool additive = true;
    std::uint32_t first = 0, count = 0;
  };
  struct Look {
    std::uint32_t program = 1;
    std::uint32_t texture = 0;
    engine::Color color;
    float rim = 0.f;
    bool unlit = false;
    bool transparent = false;
    int queue = 2000;
    float outlineWidth = 0.f;
    engine::Color outlineColor;
  };

  void Gather(const engine::Camera& camera, FrameStats& stats);
  Look LookOf(const engine::Material* material);
  void AddMesh(GpuMesh& mesh, const engine::Mat4& model, const Look& look,
               const engine::Color& tint, bool castShadows, bool receiveShadows,
               const engine::Bounds& bounds);
  void AddParticles(const engine::ParticleSystem& system);
  void DrawBackground();
  void DrawShadowMap(FrameStats& stats);
  // The batches of one part (opaque or transparent); their instances start at
  // `streamBase` in the frame's instance buffer.
  void DrawBatches(const DrawBatcher& batcher, size_t streamBase, bool transparentPart,
                   FrameStats& stats);
  void DrawBillboards(FrameStats& stats);
  void PointInstances(size_t byteOffset);
  bool EnsureShadowMap();

  ShaderLibrary& shaders_;
  GpuMeshCache& meshes_;
  TextureCache& textures_;

  // Per frame, kept to reuse their storage.
  DrawBatcher lit_, outline_, casters_;
  std::vector<Instance> litInstances_, outlineInstances_, casterInstances_, stream_;
  std::vector<GpuMesh*> meshById_;
  std::vector<Billboard> billboards_;
  std::vector<BillboardRun> billboardRuns_;
  struct SystemRef {
    const engine::ParticleSystem* system;
    float depth;
  };
  std::vector<SystemRef> systems_;

  engine::Mat4 view_{1.f}, proj_{1.f}, viewProj_{1.f}, shadowMatrix_{1.f};
  engine::Vec3 camPos_{0.f}, camForward_{0.f, 0.f, 1.f}, camRight_{1.f, 0.f, 0.f},
      camUp_{0.f, 1.f, 0.f};
  engine::Vec3 toLight_{0.f, 1.f, 0.f};
  engine::Color lightColor_, ambient_;
  bool shadows_ = false;
  bool hasBackground_ = false;
  engine::Color backgroundTop_, backgroundBottom_, clearColor_;
  engine::Bounds casterBounds_;
  bool anyCaster_ = false;
  int width_ = 1, height_ = 1;
  Viewport viewport_;
  size_t casterBase_ = 0;

  GLuint instanceBuffer_ = 0, billboardBuffer_ = 0;
  GLuint emptyVao_ = 0, billboardVao_ = 0, cornerBuffer_ = 0;
  GLuint shadowFbo_ = 0, shadowTexture_ = 0;
  bool shadowReady_ = false, shadowFailed_ = false;
  int shadowSize_ = kShadowMapSize;
};

}  // namespace platform
