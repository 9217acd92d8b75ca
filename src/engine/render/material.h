#pragma once
// Surface settings of a renderer: a shader name and named properties (colours, floats,
// vectors, textures by asset name), the draw queue and transparency. Renderers share a
// material through std::shared_ptr<Material>; MeshRenderer::material() gives a renderer
// its own copy. Reading a property that was never set gives the fallback (white for
// colours, 0 for numbers, an empty name for textures).
#include <cstdint>
#include <map>
#include <memory>
#include <string>

#include "engine/math.h"

namespace engine {

class Material {
 public:
  static constexpr int kGeometryQueue = 2000;
  static constexpr int kTransparentQueue = 3000;
  static constexpr const char* kMainColor = "_Color";
  static constexpr const char* kMainTexture = "_MainTex";

  explicit Material(std::string shader = "Standard", std::string name = "");

  const std::string& name() const { return name_; }
  void SetName(std::string name) { name_ = std::move(name); }
  const std::string& shader() const { return shader_; }
  void SetShader(std::string shader);

  void SetColor(const std::string& property, const Color& c);
  Color GetColor(const std::string& property, const Color& fallback = Color::White()) const;
  void SetFloat(const std::string& property, float v);
  float GetFloat(const std::string& property, float fallback = 0.f) const;
  void SetVector(const std::string& property, const Vec4& v);
  Vec4 GetVector(const std::string& property, const Vec4& fallback = Vec4(0.f)) const;
  // A texture by its asset name; an empty name removes it.
  void SetTexture(const std::string& property, const std::string& assetName);
  std::string GetTexture(const std::string& property) const;
  // Whether a property of that name is set, of any kind.
  bool HasProperty(const std::string& property) const;

  // The main colour, "_Color".
  Color color() const { return GetColor(kMainColor); }
  void SetColor(const Color& c) { SetColor(kMainColor, c); }
  std::string mainTexture() const { return GetTexture(kMainTexture); }
  void SetMainTexture(const std::string& assetName) { SetTexture(kMainTexture, assetName); }

  // Lower queues draw first; from kTransparentQueue on the material is blended, drawn
  // back to front after the opaque ones.
  int renderQueue() const { return renderQueue_; }
  void SetRenderQueue(int queue);
  bool transparent() const { return renderQueue_ >= kTransparentQueue; }
  void SetTransparent(bool transparent) {
    SetRenderQueue(transparent ? kTransparentQueue : kGeometryQueue);
  }

  const std::map<std::string, Color>& colors() const { return colors_; }
  const std::map<std::string, float>& floats() const { return floats_; }
  const std::map<std::string, Vec4>& vectors() const { return vectors_; }
  const std::map<std::string, std::string>& textures() const { return textures_; }

  // Goes up with every change.
  std::uint64_t version() const { return version_; }

  // A new material with the same settings.
  std::shared_ptr<Material> Clone() const;
  // Takes every setting of `other` and stays the same material for whoever shares it;
  // counts as a change. Reuses this material's storage, so refilling a copy from the
  // material it was made from allocates nothing.
  void CopyFrom(const Material& other);

 private:
  std::string shader_;
  std::string name_;
  std::map<std::string, Color> colors_;
  std::map<std::string, float> floats_;
  std::map<std::string, Vec4> vectors_;
  std::map<std::string, std::string> textures_;
  int renderQueue_ = kGeometryQueue;
  std::uint64_t version_ = 0;
};

}  // namespace engine
