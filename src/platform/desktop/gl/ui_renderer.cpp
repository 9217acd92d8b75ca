/*
 * Copies the builder's vertices into one GL buffer and draws its run lists with the shared UI
 * program, one call per non-empty run. Upload must come before DrawWorld and DrawScreen, since the
 * runs are ranges within that buffer. Both draws set the depth, culling and blend state they need
 * and leave it set for whatever follows.
 */
#include "platform/desktop/gl/ui_renderer.h"

#include <cstddef>

namespace platform {

// Needs a current GL context. The vertex array records the buffer and layout, so DrawRuns binds
// nothing else for its vertices.
UiRenderer::UiRenderer(ShaderLibrary& shaders) : shaders_(shaders) {
  glGenVertexArrays(1, &vao_);
  glGenBuffers(1, &vbo_);
  glBindVertexArray(vao_);
  glBindBuffer(GL_ARRAY_BUFFER, vbo_);
  const auto stride = GLsizei(sizeof(UiVertex));
  auto at = [](size_t offset) { return reinterpret_cast<const void*>(offset); };
  glEnableVertexAttribArray(0);
  glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, stride, at(offsetof(UiVertex, x)));
  glEnableVertexAttribArray(1);
  glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, stride, at(offsetof(UiVertex, u)));
  glEnableVertexAttribArray(2);
  // GL_TRUE maps each colour byte to 0..1, so 255 arrives as 1.0.
  glVertexAttribPointer(2, 4, GL_UNSIGNED_BYTE, GL_TRUE, stride, at(offsetof(UiVertex, color)));
  glEnableVertexAttribArray(3);
  glVertexAttribPointer(3, 2, GL_FLOAT, GL_FALSE, stride, at(offsetof(UiVertex, localX)));
  glEnableVertexAttribArray(4);
  glVertexAttribPointer(4, 2, GL_FLOAT, GL_FALSE, stride, at(offsetof(UiVertex, halfWidth)));
  glEnableVertexAttribArray(5);
  // One attribute reads radius, softness, mode and param together, so these four floats must stay
  // adjacent and in this order in UiVertex.
  glVertexAttribPointer(5, 4, GL_FLOAT, GL_FALSE, stride, at(offsetof(UiVertex, radius)));
  glBindVertexArray(0);
  // glUniform1i acts on the program in use; the sampler keeps unit 0 from then on.
  shaders_.ui.Use();
  glUniform1i(shaders_.ui.Uniform("uTex"), 0);
  glUseProgram(0);
}

UiRenderer::~UiRenderer() {
  glDeleteBuffers(1, &vbo_);
  glDeleteVertexArrays(1, &vao_);
}

void UiRenderer::Upload(const UiMeshBuilder& mesh) {
  const auto& v = mesh.vertices();
  // The old buffer contents may stay, because a mesh without vertices has no run that draws.
  if (v.empty()) return;
  glBindBuffer(GL_ARRAY_BUFFER, vbo_);
  glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(v.size() * sizeof(UiVertex)), v.data(), GL_STREAM_DRAW);
}

int UiRenderer::DrawRuns(const std::vector<UiRun>& runs, const engine::Mat4& matrix) {
  if (runs.empty()) return 0;
  shaders_.ui.Use();
  glUniformMatrix4fv(shaders_.ui.Uniform("uMatrix"), 1, GL_FALSE, &matrix[0][0]);
  glBindVertexArray(vao_);
  glActiveTexture(GL_TEXTURE0);
  int calls = 0;
  for (const UiRun& run : runs) {
    if (run.count == 0) continue;
    glBindTexture(GL_TEXTURE_2D, run.texture);
    glDrawArrays(GL_TRIANGLES, GLint(run.first), GLsizei(run.count));
    ++calls;
  }
  glBindVertexArray(0);
  return calls;
}

int UiRenderer::DrawWorld(const UiMeshBuilder& mesh, const engine::Mat4& viewProjection) {
  glEnable(GL_DEPTH_TEST);
  glDepthFunc(GL_LEQUAL);
  glDepthMask(GL_FALSE);
  glDisable(GL_CULL_FACE);
  glEnable(GL_BLEND);
  // This blend expects colour already multiplied by alpha from the shader.
  glBlendFunc(GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
  return DrawRuns(mesh.worldRuns(), viewProjection);
}

int UiRenderer::DrawScreen(const UiMeshBuilder& mesh, int width, int height) {
  glDisable(GL_DEPTH_TEST);
  glDepthMask(GL_FALSE);
  glDisable(GL_CULL_FACE);
  glEnable(GL_BLEND);
  glBlendFunc(GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
  // Window pixels with the origin at the bottom left, as the canvas gives them.
  const engine::Mat4 ortho = glm::ortho(0.f, float(width), 0.f, float(height), -1.f, 1.f);
  return DrawRuns(mesh.screenRuns(), ortho);
}

}  // namespace platform
