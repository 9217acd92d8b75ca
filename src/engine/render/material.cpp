/*
 * Keeps one map for each kind of value, so one property name can be set in several kinds at once.
 * The getters share a lookup that falls back without storing anything. Each setter here raises the
 * version, even when the new value equals the old one.
 */
#include "engine/render/material.h"

namespace engine {

namespace {
// Uses find because operator[] would insert the missing key, and HasProperty would then report it
// as set.
template <class Map, class V>
V Lookup(const Map& map, const std::string& key, const V& fallback) {
  const auto it = map.find(key);
  return it == map.end() ? fallback : it->second;
}
}  // namespace

Material::Material(std::string shader, std::string name)
    : shader_(std::move(shader)), name_(std::move(name)) {}

void Material::SetShader(std::string shader) {
  shader_ = std::move(shader);
  ++version_;
}

void Material::SetColor(const std::string& property, const Color& c) {
  colors_[property] = c;
  ++version_;
}
Color Material::GetColor(const std::string& property, const Color& fallback) const {
  return Lookup(colors_, property, fallback);
}

void Material::SetFloat(const std::string& property, float v) {
  floats_[property] = v;
  ++version_;
}
float Material::GetFloat(const std::string& property, float fallback) const {
  return Lookup(floats_, property, fallback);
}

void Material::SetVector(const std::string& property, const Vec4& v) {
  vectors_[property] = v;
  ++version_;
}
Vec4 Material::GetVector(const std::string& property, const Vec4& fallback) const {
  return Lookup(vectors_, property, fallback);
}

void Material::SetTexture(const std::string& property, const std::string& assetName) {
  if (assetName.empty())
    textures_.erase(property);
  else
    textures_[property] = assetName;
  ++version_;
}
std::string Material::GetTexture(const std::string& property) const {
  return Lookup(textures_, property, std::string());
}

bool Material::HasProperty(const std::string& property) const {
  return colors_.count(property) || floats_.count(property) || vectors_.count(property) ||
         textures_.count(property);
}

void Material::SetRenderQueue(int queue) {
  renderQueue_ = queue;
  ++version_;
}

std::shared_ptr<Material> Material::Clone() const {
  auto copy = std::make_shared<Material>(*this);
  // The copy counts its own changes from 0, so version numbers of two different materials say
  // nothing about equal content.
  copy->version_ = 0;
  return copy;
}

void Material::CopyFrom(const Material& other) {
  if (this == &other) return;
  // The assignment below also overwrites version_. At version 7, copying from a material at
  // version 2 would drop the count to 2; saving it first gives 8.
  const std::uint64_t version = version_;
  *this = other;  // the maps keep their nodes, the strings their buffers
  version_ = version + 1;
}

}  // namespace engine
