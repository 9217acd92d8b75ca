#pragma once
// Draws what UiMeshBuilder made: world labels and world canvases inside the 3D view
// (depth tested, not written), screen canvases on top in window pixels.
#include <vector>

#include "engine/math.h"
#include "platform/desktop/gl/gl_api.h"
#include "platform/desktop/gl/shader_library.h"
#include "platform/desktop/gl/ui_mesh_builder.h"

namespace platform {

class UiRenderer {
 public:
  explicit UiRenderer(ShaderLibrary& shaders);
  ~UiRenderer();
  UiRenderer(const UiRenderer&) = delete;
  UiRenderer& operator=(const UiRenderer&) = delete;

  // Sends the builder's vertices to the GPU; once per frame before the draws.
  void Upload(const UiMeshBuilder& mesh);
  // Returns the number of draw calls made.
  int DrawWorld(const UiMeshBuilder& mesh, const engine::Mat4& viewProjection);
  int DrawScreen(const UiMeshBuilder& mesh, int width, int height);

 private:
  int DrawRuns(const std::vector<UiRun>& runs, const engine::Mat4& matrix);

  ShaderLibrary& shaders_;
  GLuint vao_ = 0, vbo_ = 0;
};

}  // namespace platform
