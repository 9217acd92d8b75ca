#pragma once
// Draws the engine's render and UI models with OpenGL: the 3D scene (SceneRenderer),
// then world labels and world canvases, then the screen canvases (UiRenderer), into a
// multisampled frame (RenderTarget) that is presented to the window and can be read
// back for captures. Needs the window's GL context current for its whole life.
#include <memory>
#include <string>
#include <vector>

#include "platform/asset_store.h"
#include "platform/desktop/gl/font_set.h"
#include "platform/desktop/gl/gpu_mesh_cache.h"
#include "platform/desktop/gl/render_target.h"
#include "platform/desktop/gl/scene_renderer.h"
#include "platform/desktop/gl/shader_library.h"
#include "platform/desktop/gl/texture_cache.h"
#include "platform/desktop/gl/ui_mesh_builder.h"
#include "platform/desktop/gl/ui_renderer.h"

namespace platform {

class GlRenderer {
 public:
  static constexpr int kSamples = 4;

  GlRenderer() = default;
  ~GlRenderer();
  GlRenderer(const GlRenderer&) = delete;
  GlRenderer& operator=(const GlRenderer&) = delete;

  // Builds the programs and loads the fonts (registering their metrics). `assets` may be
  // null. Returns an error line when the GL driver cannot run the renderer.
  std::string Init(const IAssetStore* assets);

  // One frame at the drawable size: the engine's draw callback.
  void Draw(int width, int height);
  // Shows the last drawn frame in the window.
  void Present();
  // The last drawn frame, RGB top row first.
  bool ReadFrame(std::vector<unsigned char>& rgb, int& width, int& height);

  const FrameStats& lastStats() const { return stats_; }
  std::string Describe() const;  // driver and renderer names, for the log

 private:
  ShaderLibrary shaders_;
  FontSet fonts_;
  std::unique_ptr<GpuMeshCache> meshes_;
  std::unique_ptr<TextureCache> textures_;
  std::unique_ptr<SceneRenderer> scene_;
  std::unique_ptr<UiRenderer> uiRenderer_;
  std::unique_ptr<UiMeshBuilder> ui_;
  RenderTarget target_;
  FrameStats stats_;
  // This frame's world labels, far to near (kept between frames: no allocation once the
  // largest count has been seen).
  struct LabelAt {
    float depth;
    std::size_t order;
    const engine::TextLabel* label;
  };
  std::vector<LabelAt> labelOrder_;
  long long frames_ = 0;
};

}  // namespace platform
