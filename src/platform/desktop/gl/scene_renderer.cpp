/*
 * Draws one camera's view of the scene with OpenGL. Draw is the entry point: Gather turns the
 * registered renderers and particle systems into instance lists and draw keys, the batchers order
 * them, and one instance buffer is filled in that order. The passes then run in a fixed sequence:
 * shadow map, background, opaque meshes, outlines, transparent meshes, billboards. They share the
 * GL state, so a pass sets what an earlier one may have changed, and DrawBatches relies on its
 * caller for program and state. The picture lands in the framebuffer that was bound when Draw was
 * called.
 */
#include "platform/desktop/gl/scene_renderer.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <string>

#include "engine/camera.h"
#include "engine/input.h"
#include "engine/render/light.h"
#include "engine/render/material.h"
#include "engine/render/mesh_filter.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/particle_system.h"
#include "engine/render/render_registry.h"
#include "engine/transform.h"
#include "platform/desktop/gl/frustum.h"
#include "platform/desktop/gl/shadow_frustum.h"
#include "platform/log.h"

namespace platform {

using engine::Color;
using engine::Mat4;
using engine::Vec3;

namespace {

constexpr std::uint32_t kLitProgram = 1, kOutlineProgram = 2, kDepthProgram = 3;
constexpr std::uint32_t kStateBlend = 1;
const Color kDefaultOutline(0.1f, 0.07f, 0.18f, 1.f);

bool IsGradient(const engine::Material& m) {
  return m.shader() == "Gradient" || (m.HasProperty("_TopColor") && m.HasProperty("_BottomColor"));
}

void Copy4(float* dst, const Color& c) {
  dst[0] = c.r;
  dst[1] = c.g;
  dst[2] = c.b;
  dst[3] = c.a;
}

void SetVec3(GLint location, const Vec3& v) { glUniform3f(location, v.x, v.y, v.z); }
void SetColor3(GLint location, const Color& c) { glUniform3f(location, c.r, c.g, c.b); }

}  // namespace

// Needs a current GL context, and keeps references to its three arguments, which must outlive it.
// The shadow map is left to EnsureShadowMap, so a scene without shadows never pays for it.
SceneRenderer::SceneRenderer(ShaderLibrary& shaders, GpuMeshCache& meshes, TextureCache& textures)
    : shaders_(shaders), meshes_(meshes), textures_(textures) {
  lit_.Reserve(2048);
  outline_.Reserve(64);
  casters_.Reserve(2048);
  litInstances_.reserve(2048);
  casterInstances_.reserve(2048);
  stream_.reserve(4096);
  billboards_.reserve(4096);
  glGenBuffers(1, &instanceBuffer_);
  glGenBuffers(1, &billboardBuffer_);
  glGenVertexArrays(1, &emptyVao_);

  // Billboards: a unit quad as a strip, with per-particle attributes beside it.
  const float corners[8] = {-0.5f, -0.5f, 0.5f, -0.5f, -0.5f, 0.5f, 0.5f, 0.5f};
  glGenVertexArrays(1, &billboardVao_);
  glGenBuffers(1, &cornerBuffer_);
  glBindVertexArray(billboardVao_);
  glBindBuffer(GL_ARRAY_BUFFER, cornerBuffer_);
  glBufferData(GL_ARRAY_BUFFER, sizeof(corners), corners, GL_STATIC_DRAW);
  glEnableVertexAttribArray(0);
  glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, 0, nullptr);
  // Attributes 1 to 3 advance once per particle instead of once per corner. Their pointers are not
  // set here, because DrawBillboards moves them for each run.
  for (GLuint a = 1; a <= 3; ++a) {
    glEnableVertexAttribArray(a);
    glVertexAttribDivisor(a, 1);
  }
  glBindVertexArray(0);

  // The samplers' units are set where the programs are built (ShaderLibrary).
}

SceneRenderer::~SceneRenderer() {
  glDeleteBuffers(1, &instanceBuffer_);
  glDeleteBuffers(1, &billboardBuffer_);
  glDeleteBuffers(1, &cornerBuffer_);
  glDeleteVertexArrays(1, &emptyVao_);
  glDeleteVertexArrays(1, &billboardVao_);
  if (shadowFbo_) glDeleteFramebuffers(1, &shadowFbo_);
  if (shadowTexture_) glDeleteTextures(1, &shadowTexture_);
}

SceneRenderer::Look SceneRenderer::LookOf(const engine::Material* m) {
  Look look;
  if (!m) {
    look.rim = 0.3f;
    return look;
  }
  look.color = m->color();
  const std::string& shader = m->shader();
  look.unlit = shader == "Unlit" || shader == "Particle";
  look.rim = m->GetFloat("_RimStrength", look.unlit ? 0.f : 0.3f);
  const std::string texture = m->mainTexture();
  if (!texture.empty()) look.texture = textures_.Sprite(texture);
  look.queue = m->renderQueue();
  // A faded colour blends even in the opaque queue, so fading pieces fade.
  look.transparent = m->transparent() || look.color.a < 0.999f;
  // Raised, never lowered: an opaque-queue material that fades moves to the transparent queue,
  // while one already placed later keeps its place.
  if (look.transparent) look.queue = std::max(look.queue, int(engine::Material::kTransparentQueue));
  look.outlineWidth = m->GetFloat("_OutlineWidth", 0.f);
  look.outlineColor = m->GetColor("_OutlineColor", kDefaultOutline);
  return look;
}

// Queues one instance for the lit pass and, where they apply, for the outline and caster passes.
// Every Add to a batcher is paired with one push_back on its instance list, because Draw uses the
// batcher's order as indices into that list; a return between the two would shift all later
// instances.
void SceneRenderer::AddMesh(GpuMesh& mesh, const Mat4& model, const Look& look, const Color& tint,
                            bool castShadows, bool receiveShadows, const engine::Bounds& bounds) {
  // DrawBatches uses this table to get from a mesh id to its buffers. It grows with room to spare:
  // id 5 on an empty table gives 5 * 2 + 16 = 26 slots. The pointers must stay valid until Draw
  // ends, so the cache may not be swept in between.
  if (meshById_.size() <= mesh.id) meshById_.resize(size_t(mesh.id) * 2 + 16, nullptr);
  meshById_[mesh.id] = &mesh;

  Instance inst;
  std::memcpy(inst.model, &model[0][0], sizeof(inst.model));
  const Color c(look.color.r * tint.r, look.color.g * tint.g, look.color.b * tint.b,
                look.color.a * tint.a);
  if (c.a <= 0.f) return;
  Copy4(inst.color, c);
  inst.params[0] = look.rim;
  inst.params[1] = receiveShadows ? 1.f : 0.f;
  inst.params[2] = look.unlit ? 1.f : 0.f;
  inst.params[3] = 0.f;
  // The tint counts too, since a particle's alpha can fade an opaque look: 1 * 0.5 = 0.5 is below
  // 0.999 and blends. The queue is then forced to the matching side, so a blended mesh cannot land
  // among the opaque ones or the other way round.
  const bool blend = look.transparent || c.a < 0.999f;
  const float depth = glm::dot(bounds.center - camPos_, camForward_);
  const int queue = blend ? std::max(look.queue, DrawBatcher::kTransparentQueue)
                          : std::min(look.queue, DrawBatcher::kTransparentQueue - 1);
  lit_.Add(DrawKey{kLitProgram, mesh.id, look.texture, blend ? kStateBlend : 0u}, queue, depth);
  litInstances_.push_back(inst);

  if (look.outlineWidth > 0.f && !blend) {
    Instance o = inst;
    Copy4(o.color, look.outlineColor);
    o.params[0] = look.outlineWidth;
    outline_.Add(DrawKey{kOutlineProgram, mesh.id, 0, 0}, queue, depth);
    outlineInstances_.push_back(o);
  }
  if (castShadows && shadows_ && !blend) {
    casters_.Add(DrawKey{kDepthProgram, mesh.id, 0, 0}, 0, 0.f);
    casterInstances_.push_back(inst);
    // casterBounds_ still holds the last frame's box, because Gather resets only anyCaster_; the
    // first caster therefore replaces it and later ones widen it.
    if (anyCaster_) {
      casterBounds_.Encapsulate(bounds.min());
      casterBounds_.Encapsulate(bounds.max());
    } else {
      casterBounds_ = bounds;
      anyCaster_ = true;
    }
  }
}

// Mesh particles go through AddMesh like ordinary meshes, so they are batched and sorted with
// them; the rest become billboards grouped into runs. Mesh mode without a mesh falls through to
// billboards.
void SceneRenderer::AddParticles(const engine::ParticleSystem& system) {
  const Mat4 toWorld = system.ParticleToWorldMatrix();
  const engine::Material* material = system.material.get();
  if (system.renderMode == engine::ParticleSystem::RenderMode::Mesh && system.mesh) {
    GpuMesh* gpu = meshes_.Get(system.mesh);
    if (!gpu) return;
    const Look look = LookOf(material);
    for (const engine::Particle& p : system.particles()) {
      // Each particle is scaled and turned about its own z axis before the system's matrix
      // applies. No shadow is cast, so the bounds serve only for their centre, which gives the
      // sort depth.
      const Mat4 model = glm::scale(glm::rotate(glm::translate(toWorld, p.position),
                                                glm::radians(p.rotation), Vec3(0.f, 0.f, 1.f)),
                                    Vec3(p.size));
      const Vec3 at = Vec3(model[3]);
      AddMesh(*gpu, model, look, p.color, false, true, engine::Bounds(at, Vec3(p.size)));
    }
    return;
  }
  const Color tint = material ? material->color() : Color::White();
  const bool additive =
      material
          ? material->GetFloat("_Additive", material->shader() == "Particle" ? 1.f : 0.f) > 0.5f
          : true;
  std::uint32_t texture = 0;
  if (material && !material->mainTexture().empty())
    texture = textures_.Sprite(material->mainTexture());
  // Only a system that matches the last run may extend it, since a run is one contiguous range of
  // billboards_. Joining an earlier run would also break the far-to-near order set up by Gather.
  if (billboardRuns_.empty() || billboardRuns_.back().texture != texture ||
      billboardRuns_.back().additive != additive)
    billboardRuns_.push_back(BillboardRun{texture, additive, std::uint32_t(billboards_.size()), 0});
  // Size follows the length of the matrix's x axis: at a scale of 2, a particle of size 0.5 gets
  // size 1.
  const float scale = glm::length(Vec3(toWorld[0]));
  for (const engine::Particle& p : system.particles()) {
    const Color c(p.color.r * tint.r, p.color.g * tint.g, p.color.b * tint.b, p.color.a * tint.a);
    if (c.a <= 0.f || p.size <= 0.f) continue;
    Billboard b;
    const Vec3 at = Vec3(toWorld * engine::Vec4(p.position, 1.f));
    b.positionSize[0] = at.x;
    b.positionSize[1] = at.y;
    b.positionSize[2] = at.z;
    b.positionSize[3] = p.size * scale;
    Copy4(b.color, c);
    b.spin[0] = glm::radians(p.rotation);
    b.spin[1] = b.spin[2] = b.spin[3] = 0.f;
    billboards_.push_back(b);
    ++billboardRuns_.back().count;
  }
}

// Rebuilds the frame's state from the camera, the first light and the registered objects. It must
// run before the batchers are built and before any pass, since they read the matrices, colours and
// lists set here.
void SceneRenderer::Gather(const engine::Camera& camera, FrameStats& stats) {
  view_ = camera.ViewMatrix();
  proj_ = camera.ProjectionMatrix();
  viewProj_ = proj_ * view_;
  const engine::Transform& t = camera.transform();
  camPos_ = t.position();
  camForward_ = t.forward();
  // Labels and billboards face the camera without its roll.
  Vec3 right = t.right();
  right.y = 0.f;
  // A camera rolled onto its side has a right axis that points straight up or down. Flattening
  // leaves nothing of it to normalise, so the unflattened axis is used instead.
  camRight_ = glm::length(right) > 1e-4f ? glm::normalize(right) : t.right();
  camUp_ = glm::normalize(glm::cross(camForward_, camRight_));
  clearColor_ = camera.backgroundColor;

  const auto& lights = engine::RenderRegistry::Lights();
  if (!lights.empty()) {
    const engine::Light& light = *lights.front();
    toLight_ = -glm::normalize(light.direction());
    lightColor_ = Color(light.color.r * light.intensity, light.color.g * light.intensity,
                        light.color.b * light.intensity, 1.f);
    ambient_ = light.ambient;
    shadows_ = light.castShadows && !shadowFailed_;
  } else {
    toLight_ = glm::normalize(Vec3(-0.35f, 0.8f, -0.5f));
    lightColor_ = Color(1.f, 1.f, 1.f, 1.f);
    ambient_ = Color(0.45f, 0.45f, 0.5f, 1.f);
    shadows_ = false;
  }

  lit_.Clear();
  outline_.Clear();
  casters_.Clear();
  litInstances_.clear();
  outlineInstances_.clear();
  casterInstances_.clear();
  billboards_.clear();
  billboardRuns_.clear();
  systems_.clear();
  hasBackground_ = false;
  anyCaster_ = false;

  const Frustum frustum(viewProj_);
  for (engine::MeshRenderer* r : engine::RenderRegistry::MeshRenderers()) {
    const engine::MeshFilter* filter = r->meshFilter();
    if (!filter || !filter->mesh) continue;
    const engine::Material* material = r->sharedMaterial().get();
    // A gradient mesh is never drawn as geometry: the first one gives the background its colours
    // and later ones are ignored. The test comes before culling, so the background shows even when
    // that mesh is out of view.
    if (material && IsGradient(*material)) {
      if (!hasBackground_) {
        hasBackground_ = true;
        backgroundTop_ = material->GetColor("_TopColor");
        backgroundBottom_ = material->GetColor("_BottomColor");
      }
      continue;
    }
    const engine::Bounds bounds = r->bounds();
    if (!frustum.Intersects(bounds)) {
      ++stats.culled;
      continue;
    }
    GpuMesh* gpu = meshes_.Get(filter->mesh);
    if (!gpu) continue;
    AddMesh(*gpu, r->transform().localToWorldMatrix(), LookOf(material), Color::White(),
            r->castShadows, r->receiveShadows, bounds);
  }

  for (const engine::ParticleSystem* system : engine::RenderRegistry::ParticleSystems()) {
    if (system->particleCount() == 0) continue;
    const Vec3 at = Vec3(system->ParticleToWorldMatrix()[3]);
    systems_.push_back(SystemRef{system, glm::dot(at - camPos_, camForward_)});
  }
  // Far effects first, so blended sparks over nearer ones come out right.
  std::stable_sort(systems_.begin(), systems_.end(),
                   [](const SystemRef& a, const SystemRef& b) { return a.depth > b.depth; });
  for (const SystemRef& s : systems_) {
    AddParticles(*s.system);
    stats.particles += s.system->particleCount();
  }
  stats.meshInstances += int(litInstances_.size());
}

// Makes the map at its first use and remembers the outcome either way, so a driver that refuses it
// is asked once and warned about once.
bool SceneRenderer::EnsureShadowMap() {
  if (shadowReady_) return true;
  if (shadowFailed_) return false;
  const std::string renderer = GlRendererName();
  const bool software = renderer.find("llvmpipe") != std::string::npos ||
                        renderer.find("softpipe") != std::string::npos ||
                        renderer.find("SwiftShader") != std::string::npos;
  shadowSize_ = software ? kSoftwareShadowMapSize : kShadowMapSize;
  glGenTextures(1, &shadowTexture_);
  glBindTexture(GL_TEXTURE_2D, shadowTexture_);
  glTexImage2D(GL_TEXTURE_2D, 0, GL_DEPTH_COMPONENT24, shadowSize_, shadowSize_, 0,
               GL_DEPTH_COMPONENT, GL_UNSIGNED_INT, nullptr);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_MODE, GL_COMPARE_REF_TO_TEXTURE);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_FUNC, GL_LEQUAL);
  // Made in the middle of a frame: the frame's own framebuffer is bound again after.
  GLint frame = 0;
  glGetIntegerv(GL_FRAMEBUFFER_BINDING, &frame);
  glGenFramebuffers(1, &shadowFbo_);
  glBindFramebuffer(GL_FRAMEBUFFER, shadowFbo_);
  glFramebufferTexture2D(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_TEXTURE_2D, shadowTexture_, 0);
  glBindTexture(GL_TEXTURE_2D, 0);  // not left bound for sampling while it is drawn into
  const GLenum none = GL_NONE;
  glDrawBuffers(1, &none);
  glReadBuffer(GL_NONE);
  shadowReady_ = glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
  glBindFramebuffer(GL_FRAMEBUFFER, GLuint(frame));
  if (!shadowReady_) {
    shadowFailed_ = true;
    LogWarning("the shadow map framebuffer is not supported here; drawing without shadows");
  }
  return shadowReady_;
}

// Points the bound vertex array's instance attributes at a byte offset in the shared buffer, which
// lets a batch start anywhere without a base-instance draw call. The vertex array must be bound
// first, as it stores the pointers. The matrix is passed as four columns of 16 bytes, so column 2
// lies at offset + 32, and model has to come first in Instance.
void SceneRenderer::PointInstances(size_t offset) {
  glBindBuffer(GL_ARRAY_BUFFER, instanceBuffer_);
  const auto stride = GLsizei(sizeof(Instance));
  auto at = [&](size_t extra) { return reinterpret_cast<const void*>(offset + extra); };
  for (GLuint col = 0; col < 4; ++col)
    glVertexAttribPointer(attrib::kModel + col, 4, GL_FLOAT, GL_FALSE, stride, at(col * 16));
  glVertexAttribPointer(attrib::kInstanceColor, 4, GL_FLOAT, GL_FALSE, stride,
                        at(offsetof(Instance, color)));
  glVertexAttribPointer(attrib::kInstanceParams, 4, GL_FLOAT, GL_FALSE, stride,
                        at(offsetof(Instance, params)));
}

// Draws the opaque or the transparent batches of one batcher with whatever program the caller has
// bound; key.program only decides whether a texture is needed. streamBase is where this batcher's
// instances begin in the shared buffer: with a base of 100, a batch whose first is 20 reads from
// instance 120.
void SceneRenderer::DrawBatches(const DrawBatcher& batcher, size_t streamBase, bool transparentPart,
                                FrameStats& stats) {
  std::uint32_t boundTexture = ~0u;
  for (const DrawBatch& batch : batcher.batches()) {
    if (batch.transparent != transparentPart) continue;
    const GpuMesh* mesh = batch.key.mesh < meshById_.size() ? meshById_[batch.key.mesh] : nullptr;
    if (!mesh) continue;
    if (batch.key.program == kLitProgram) {
      const std::uint32_t texture = batch.key.texture ? batch.key.texture : textures_.White();
      if (texture != boundTexture) {
        glActiveTexture(GL_TEXTURE0);
        glBindTexture(GL_TEXTURE_2D, texture);
        boundTexture = texture;
      }
    }
    glBindVertexArray(mesh->vao);
    PointInstances((streamBase + batch.first) * sizeof(Instance));
    glDrawElementsInstanced(GL_TRIANGLES, mesh->indexCount, GL_UNSIGNED_INT, nullptr,
                            GLsizei(batch.count));
    ++stats.drawCalls;
    stats.triangles +=
        static_cast<long long>(mesh->indexCount / 3) * static_cast<long long>(batch.count);
  }
}

void SceneRenderer::DrawShadowMap(FrameStats& stats) {
  // The casters' box, stretched along the light down to below their feet, so the
  // shadows they throw on the ground are inside the map.
  engine::Bounds box = casterBounds_;
  const Vec3 dir = -toLight_;
  // A light that is nearly level would stretch the box without limit, and one pointing up never
  // reaches the ground, so the box then stays as it is. At the limit of 0.05 a corner already
  // moves 20 units per unit of height.
  if (dir.y < -0.05f) {
    const float groundY = casterBounds_.min().y - 0.5f;
    const Vec3 lo = casterBounds_.min(), hi = casterBounds_.max();
    // Each corner slides along the light to groundY. With casters from y = 0 to 2, groundY is
    // -0.5; for dir.y = -0.5 a top corner moves (2 + 0.5) / 0.5 = 5 units and drops 2.5, ending at
    // -0.5.
    for (int i = 0; i < 8; ++i) {
      const Vec3 c((i & 1) ? hi.x : lo.x, (i & 2) ? hi.y : lo.y, (i & 4) ? hi.z : lo.z);
      box.Encapsulate(c + dir * ((c.y - groundY) / -dir.y));
    }
  }
  shadowMatrix_ = ShadowFrustum::Fit(dir, box, shadowSize_);

  // The map is still bound for sampling from the last frame's lit pass: a texture drawn
  // into must not be (WebGL refuses every such draw as a feedback loop).
  glActiveTexture(GL_TEXTURE1);
  glBindTexture(GL_TEXTURE_2D, 0);
  glActiveTexture(GL_TEXTURE0);
  GLint previous = 0;
  // The frame may be going to an off-screen target, so its framebuffer is looked up here and put
  // back at the end, together with the camera's viewport.
  glGetIntegerv(GL_FRAMEBUFFER_BINDING, &previous);
  glBindFramebuffer(GL_FRAMEBUFFER, shadowFbo_);
  glViewport(0, 0, shadowSize_, shadowSize_);
  glDepthMask(GL_TRUE);
  glClear(GL_DEPTH_BUFFER_BIT);
  glEnable(GL_DEPTH_TEST);
  glDepthFunc(GL_LESS);
  glDisable(GL_CULL_FACE);
  glDisable(GL_BLEND);
  glEnable(GL_POLYGON_OFFSET_FILL);
  // Pushes the stored depths slightly away from the light, so that a lit surface does not shadow
  // itself through rounding.
  glPolygonOffset(1.5f, 3.f);
  shaders_.depth.Use();
  glUniformMatrix4fv(shaders_.depth.Uniform("uViewProj"), 1, GL_FALSE, &shadowMatrix_[0][0]);
  DrawBatches(casters_, casterBase_, false, stats);
  glDisable(GL_POLYGON_OFFSET_FILL);
  glBindFramebuffer(GL_FRAMEBUFFER, GLuint(previous));
  glViewport(viewport_.x, viewport_.y, viewport_.width, viewport_.height);
}

void SceneRenderer::DrawBackground() {
  glDisable(GL_DEPTH_TEST);
  glDepthMask(GL_FALSE);
  glDisable(GL_BLEND);
  glDisable(GL_CULL_FACE);
  shaders_.gradient.Use();
  SetColor3(shaders_.gradient.Uniform("uTop"), backgroundTop_);
  SetColor3(shaders_.gradient.Uniform("uBottom"), backgroundBottom_);
  glBindVertexArray(emptyVao_);
  glDrawArrays(GL_TRIANGLES, 0, 3);
}

// Relies on Draw having uploaded billboards_ and set blending on, the depth test on and depth
// writes off. Additive and ordinary runs share one blend function; the difference is left to the
// shader through uAdditive.
void SceneRenderer::DrawBillboards(FrameStats& stats) {
  if (billboards_.empty()) return;
  shaders_.particle().Use();
  glUniformMatrix4fv(shaders_.particle().Uniform("uViewProj"), 1, GL_FALSE, &viewProj_[0][0]);
  SetVec3(shaders_.particle().Uniform("uRight"), camRight_);
  SetVec3(shaders_.particle().Uniform("uUp"), camUp_);
  glBindVertexArray(billboardVao_);
  glBindBuffer(GL_ARRAY_BUFFER, billboardBuffer_);
  const auto stride = GLsizei(sizeof(Billboard));
  for (const BillboardRun& run : billboardRuns_) {
    if (run.count == 0) continue;
    const size_t base = size_t(run.first) * sizeof(Billboard);
    glVertexAttribPointer(1, 4, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<const void*>(base));
    glVertexAttribPointer(2, 4, GL_FLOAT, GL_FALSE, stride,
                          reinterpret_cast<const void*>(base + offsetof(Billboard, color)));
    glVertexAttribPointer(3, 4, GL_FLOAT, GL_FALSE, stride,
                          reinterpret_cast<const void*>(base + offsetof(Billboard, spin)));
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, run.texture ? run.texture : textures_.White());
    glUniform1f(shaders_.particle().Uniform("uHasTexture"), run.texture ? 1.f : 0.f);
    glUniform1f(shaders_.particle().Uniform("uAdditive"), run.additive ? 1.f : 0.f);
    glDrawArraysInstanced(GL_TRIANGLE_STRIP, 0, 4, GLsizei(run.count));
    ++stats.drawCalls;
    stats.triangles += 2LL * static_cast<long long>(run.count);
  }
}

void SceneRenderer::DrawEmpty(const Color& color) {
  glClearColor(color.r, color.g, color.b, 1.f);
  // glClear obeys the depth mask, and Draw ends with it off; without this line the last frame's
  // depths would stay.
  glDepthMask(GL_TRUE);
  glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
}

SceneRenderer::Viewport SceneRenderer::ViewportOf(const engine::Camera& camera, int width,
                                                  int height) {
  // The camera's rectangle is in screen pixels; the target may differ from the screen
  // (a resize not yet seen by the engine), so it is scaled across.
  const engine::Rect r = camera.PixelRect();
  const float kx = float(width) / float(engine::Screen::Width());
  const float ky = float(height) / float(engine::Screen::Height());
  Viewport v;
  v.x = int(std::lround(r.min.x * kx));
  v.width = std::clamp(int(std::lround(r.size.x * kx)), 1, std::max(1, width - v.x));
  v.height = std::clamp(int(std::lround(r.size.y * ky)), 1, std::max(1, height));
  // The camera's rectangle counts y from the top, GL from the bottom. With a target 600 high, a
  // scale of 1, min.y = 0 and a height of 500, y becomes 600 - 0 - 500 = 100.
  v.y = std::max(0, height - int(std::lround(r.min.y * ky)) - v.height);
  return v;
}

// Expects the target's framebuffer to be bound already. Gathering, building and uploading come
// before the first pass, because the mesh passes all read the same instance buffer.
void SceneRenderer::Draw(const engine::Camera& camera, int width, int height, FrameStats& stats) {
  width_ = std::max(1, width);
  height_ = std::max(1, height);
  viewport_ = ViewportOf(camera, width_, height_);
  Gather(camera, stats);
  lit_.Build();
  outline_.Build();
  casters_.Build();

  // One upload of every instance of the frame, in draw order: casters, meshes, outlines.
  stream_.clear();
  // Copies the instances in the batcher's order, so that each batch is one contiguous range, and
  // returns where this batcher's part of the stream starts. With 3 casters and 10 meshes the bases
  // are 0, 3 and 13.
  auto append = [&](const DrawBatcher& b, const std::vector<Instance>& source) {
    const size_t base = stream_.size();
    for (std::uint32_t index : b.order()) stream_.push_back(source[index]);
    return base;
  };
  casterBase_ = append(casters_, casterInstances_);
  const size_t litBase = append(lit_, litInstances_);
  const size_t outlineBase = append(outline_, outlineInstances_);
  glBindBuffer(GL_ARRAY_BUFFER, instanceBuffer_);
  glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(stream_.size() * sizeof(Instance)), stream_.data(),
               GL_STREAM_DRAW);
  if (!billboards_.empty()) {
    glBindBuffer(GL_ARRAY_BUFFER, billboardBuffer_);
    glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(billboards_.size() * sizeof(Billboard)),
                 billboards_.data(), GL_STREAM_DRAW);
  }

  const bool shadows = shadows_ && anyCaster_ && EnsureShadowMap();
  if (shadows) DrawShadowMap(stats);

  // The sky fills the whole target, the sides of a pillarbox too; the scene then draws
  // in the camera's rectangle.
  glViewport(0, 0, width_, height_);
  const Color clear = hasBackground_ ? backgroundBottom_ : clearColor_;
  DrawEmpty(clear);
  if (hasBackground_) {
    DrawBackground();
    ++stats.drawCalls;
    stats.triangles += 1;
  }
  glViewport(viewport_.x, viewport_.y, viewport_.width, viewport_.height);

  // Opaque meshes.
  glEnable(GL_DEPTH_TEST);
  glDepthFunc(GL_LEQUAL);
  glDepthMask(GL_TRUE);
  glEnable(GL_CULL_FACE);
  glFrontFace(GL_CW);  // the engine's front faces read clockwise on screen
  glCullFace(GL_BACK);
  glDisable(GL_BLEND);
  GlProgram& lit = shaders_.lit;
  lit.Use();
  glUniformMatrix4fv(lit.Uniform("uViewProj"), 1, GL_FALSE, &viewProj_[0][0]);
  glUniformMatrix4fv(lit.Uniform("uShadowMatrix"), 1, GL_FALSE, &shadowMatrix_[0][0]);
  SetVec3(lit.Uniform("uCameraPos"), camPos_);
  SetVec3(lit.Uniform("uToLight"), toLight_);
  SetColor3(lit.Uniform("uLightColor"), lightColor_);
  SetColor3(lit.Uniform("uAmbient"), ambient_);
  glUniform1f(lit.Uniform("uShadowOn"), shadows ? 1.f : 0.f);
  glUniform2f(lit.Uniform("uShadowTexel"), 1.f / float(shadowSize_), 1.f / float(shadowSize_));
  glActiveTexture(GL_TEXTURE1);
  glBindTexture(GL_TEXTURE_2D, shadows ? shadowTexture_ : 0);
  glActiveTexture(GL_TEXTURE0);
  DrawBatches(lit_, litBase, false, stats);

  // Outlines: the pieces' silhouettes go into the stencil, then their hulls, pushed out
  // in screen space, are drawn only outside them. A hull never shows through its own
  // piece (holes and thin parts stay clean), and a selected piece stays outlined where
  // another one stands in front of it.
  if (!outline_.batches().empty()) {
    glEnable(GL_STENCIL_TEST);
    glStencilMask(0xFF);
    glClearStencil(0);
    glClear(GL_STENCIL_BUFFER_BIT);
    glDisable(GL_DEPTH_TEST);
    glDepthMask(GL_FALSE);
    glDisable(GL_CULL_FACE);
    glColorMask(GL_FALSE, GL_FALSE, GL_FALSE, GL_FALSE);
    glStencilFunc(GL_ALWAYS, 1, 0xFF);
    // With the depth test off, every covered pixel takes the mark 1, hidden ones included. All
    // outlined pieces share that mark, so a hull is also cut away where it overlaps another
    // outlined piece.
    glStencilOp(GL_KEEP, GL_KEEP, GL_REPLACE);
    shaders_.depth.Use();
    glUniformMatrix4fv(shaders_.depth.Uniform("uViewProj"), 1, GL_FALSE, &viewProj_[0][0]);
    DrawBatches(outline_, outlineBase, false, stats);

    glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
    glStencilFunc(GL_NOTEQUAL, 1, 0xFF);
    glStencilOp(GL_KEEP, GL_KEEP, GL_KEEP);
    GlProgram& outline = shaders_.outline();
    outline.Use();
    glUniformMatrix4fv(outline.Uniform("uViewProj"), 1, GL_FALSE, &viewProj_[0][0]);
    glUniform2f(outline.Uniform("uViewport"), float(viewport_.width), float(viewport_.height));
    // Tied to the viewport's height, 4 at 960 and 8 at 1920, so that outlines keep their share of
    // the picture when the window is resized.
    glUniform1f(outline.Uniform("uPixelsPerWidth"), 4.f * float(viewport_.height) / 960.f);
    DrawBatches(outline_, outlineBase, false, stats);
    glDisable(GL_STENCIL_TEST);
    glEnable(GL_DEPTH_TEST);
    glEnable(GL_CULL_FACE);
  }

  // Transparent meshes, far to near, premultiplied.
  glEnable(GL_BLEND);
  // The source colour is added as it is, so it must already be multiplied by its alpha: 0.4 at
  // alpha 0.5 over 0.6 gives 0.4 + 0.6 * 0.5 = 0.7.
  glBlendFunc(GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
  glDepthMask(GL_FALSE);
  // Uniforms belong to the program, so those set for the opaque pass still hold; only the binding
  // has to come back after the outlines.
  lit.Use();
  DrawBatches(lit_, litBase, true, stats);

  glDisable(GL_CULL_FACE);
  DrawBillboards(stats);
  glBindVertexArray(0);
}

}  // namespace platform
