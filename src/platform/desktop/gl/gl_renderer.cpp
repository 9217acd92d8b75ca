/*
 * Runs a frame from start to finish: the scene is drawn into an offscreen target, label and canvas
 * geometry is rebuilt on the CPU, uploaded once and drawn on top, and the target then waits to be
 * shown or read back. Init must succeed before Draw has an effect, since it creates the caches and
 * the renderers that share them. Statistics are reset at the start of a frame and filled in along
 * the way.
 */
#include "platform/desktop/gl/gl_renderer.h"

#include <algorithm>
#include <chrono>

#include "engine/camera.h"
#include "engine/game_object.h"
#include "engine/render/render_registry.h"
#include "engine/render/text_label.h"
#include "platform/desktop/gl/gl_api.h"
#include "platform/log.h"

namespace platform {

GlRenderer::~GlRenderer() {
  // GL objects go before the fonts they were made from.
  ui_.reset();
  uiRenderer_.reset();
  // The scene renderer was handed the mesh and texture caches in Init, so it goes before them.
  scene_.reset();
  textures_.reset();
  meshes_.reset();
}

std::string GlRenderer::Init(const IAssetStore* assets) {
  std::string error;
  // Returning here leaves scene_ null, which turns every later Draw into a no-op.
  if (!shaders_.Build(&error)) return "the GL driver cannot build the game's shaders: " + error;
  // Fonts load before the texture cache, which is built from them. A missing font does not fail
  // Init, as the returned problems are not treated as errors.
  fonts_.Load(FontSet::SearchFolders(assets ? assets->Root() : std::string()));
  meshes_ = std::make_unique<GpuMeshCache>();
  textures_ = std::make_unique<TextureCache>(assets, fonts_);
  scene_ = std::make_unique<SceneRenderer>(shaders_, *meshes_, *textures_);
  uiRenderer_ = std::make_unique<UiRenderer>(shaders_);
  ui_ = std::make_unique<UiMeshBuilder>(*textures_);
  return {};
}

std::string GlRenderer::Describe() const {
  auto text = [](GLenum name) {
    const auto* s = reinterpret_cast<const char*>(glGetString(name));
    return std::string(s ? s : "?");
  };
  return GlRendererName() + ", OpenGL " + text(GL_VERSION) + ", " +
         std::to_string(target_.samples()) + "x multisampling";
}

void GlRenderer::Draw(int width, int height) {
  if (!scene_) return;
  const auto started = std::chrono::steady_clock::now();
  stats_ = FrameStats{};
  // The upload counter covers one frame, as it is copied into stats_ near the end of Draw.
  meshes_->ResetCounters();
  if (!target_.Ensure(width, height, kSamples)) {
    if (frames_ == 0) LogError("the frame buffer could not be made; nothing is drawn");
    return;
  }
  target_.Bind();
  const engine::Camera* camera = engine::Camera::Main();
  if (camera)
    scene_->Draw(*camera, target_.width(), target_.height(), stats_);
  else
    scene_->DrawEmpty(engine::Color(0.35f, 0.55f, 0.9f, 1.f));

  ui_->Clear();
  if (camera) {
    // Labels are depth tested but write no depth: drawn far to near, a nearer label lies
    // over one behind it instead of under it.
    const engine::Vec3 eye = camera->transform().position();
    // Depth is measured along the view direction rather than as straight distance, so labels on a
    // plane parallel to the screen count as equally deep.
    const engine::Vec3 forward = camera->transform().forward();
    labelOrder_.clear();
    for (const engine::TextLabel* label : engine::RenderRegistry::TextLabels())
      labelOrder_.push_back(
          {glm::dot(label->transform().position() - eye, forward), labelOrder_.size(), label});
    // Equal depths keep the registry's order; std::sort needs no scratch memory.
    std::sort(labelOrder_.begin(), labelOrder_.end(), [](const LabelAt& a, const LabelAt& b) {
      // Depths 5, 9, 5 in registry order 0, 1, 2 are drawn as 1, 0, 2.
      return a.depth != b.depth ? a.depth > b.depth : a.order < b.order;
    });
    for (const auto& entry : labelOrder_)
      ui_->AddLabel(*entry.label, scene_->cameraRight(), scene_->cameraUp());
  }
  ui_->AddCanvases();
  // Building text can bake new glyphs, so the atlases are uploaded after all labels and canvases
  // have been added and before the first of them is drawn.
  textures_->UploadAtlases();
  uiRenderer_->Upload(*ui_);
  // Labels over pieces belong to the scene's view; screen canvases cover the window.
  if (camera) stats_.drawCalls += uiRenderer_->DrawWorld(*ui_, scene_->viewProjection());
  // The viewport is set to the full target again, so the canvases do not depend on what the scene
  // pass left behind.
  glViewport(0, 0, target_.width(), target_.height());
  stats_.drawCalls += uiRenderer_->DrawScreen(*ui_, target_.width(), target_.height());
  // UI vertices are not shared between triangles: 12 vertices count as 4 triangles.
  stats_.triangles += static_cast<long long>(ui_->vertices().size() / 3);
  stats_.meshUploads = meshes_->uploads();

  target_.MarkDrawn();
  // This is the CPU time spent issuing the frame; the GPU may still be working on it.
  stats_.drawSeconds =
      std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
  // Buffers of meshes that no longer exist are freed every 300 completed frames, which spares the
  // other frames a walk through the cache.
  if (++frames_ % 300 == 0) meshes_->Sweep();
}

void GlRenderer::Present() {
  if (target_.hasFrame()) target_.PresentToWindow();
}

bool GlRenderer::ReadFrame(std::vector<unsigned char>& rgb, int& width, int& height) {
  // The size is filled in even when the read fails, so callers must go by the returned flag.
  width = target_.width();
  height = target_.height();
  return target_.ReadRgb(rgb);
}

}  // namespace platform
