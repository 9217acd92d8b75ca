#include "platform/desktop/gl/outline_normals.h"

#include <cmath>
#include <cstdint>
#include <unordered_map>

namespace platform {

namespace {

// Positions closer than this count as one place (meshes are a few units large).
constexpr float kWeld = 1e-4f;

struct Key {
  std::int64_t x, y, z;
  bool operator==(const Key&) const = default;
};
struct KeyHash {
  size_t operator()(const Key& k) const {
    return size_t(k.x * 73856093LL) ^ size_t(k.y * 19349663LL) ^ size_t(k.z * 83492791LL);
  }
};

Key KeyOf(const engine::Vec3& p) {
  return {std::llround(p.x / kWeld), std::llround(p.y / kWeld), std::llround(p.z / kWeld)};
}

bool SameDirection(const engine::Vec3& a, const engine::Vec3& b) { return glm::dot(a, b) > 0.999f; }

}  // namespace

std::vector<engine::Vec3> OutlineNormals::Compute(const std::vector<engine::Vec3>& positions,
                                                  const std::vector<engine::Vec3>& normals) {
  const size_t n = positions.size();
  auto normalAt = [&](size_t i) {
    if (i >= normals.size()) return engine::Vec3(0.f);
    const float len = glm::length(normals[i]);
    return len > 1e-8f && std::isfinite(len) ? normals[i] / len : engine::Vec3(0.f);
  };
  // Group vertices by place; each group sums its distinct normals once, so a corner
  // with many triangles on one face does not lean towards that face.
  std::unordered_map<Key, std::vector<size_t>, KeyHash> groups;
  groups.reserve(n);
  for (size_t i = 0; i < n; ++i) groups[KeyOf(positions[i])].push_back(i);

  std::vector<engine::Vec3> out(n, engine::Vec3(0.f));
  std::vector<engine::Vec3> distinct;
  for (const auto& [key, members] : groups) {
    distinct.clear();
    for (size_t i : members) {
      const engine::Vec3 d = normalAt(i);
      if (d == engine::Vec3(0.f)) continue;
      bool seen = false;
      for (const auto& e : distinct) seen = seen || SameDirection(e, d);
      if (!seen) distinct.push_back(d);
    }
    engine::Vec3 sum(0.f);
    for (const auto& d : distinct) sum += d;
    const float len = glm::length(sum);
    const engine::Vec3 dir =
        len > 1e-4f ? sum / len : (distinct.empty() ? engine::Vec3(0.f) : distinct.front());
    for (size_t i : members) out[i] = dir;
  }
  return out;
}

}  // namespace platform
