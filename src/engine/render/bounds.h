#pragma once
// An axis-aligned box: centre and size, with min/max views and the box that encloses a
// transformed box.
#include <cmath>

#include "engine/math.h"

namespace engine {

struct Bounds {
  Vec3 center{0.f};
  Vec3 size{0.f};

  Bounds() = default;
  Bounds(const Vec3& center_, const Vec3& size_) : center(center_), size(size_) {}
  static Bounds FromMinMax(const Vec3& min, const Vec3& max) {
    return Bounds((min + max) * 0.5f, max - min);
  }

  Vec3 extents() const { return size * 0.5f; }
  Vec3 min() const { return center - extents(); }
  Vec3 max() const { return center + extents(); }

  void Encapsulate(const Vec3& p) {
    const Vec3 lo = glm::min(min(), p), hi = glm::max(max(), p);
    *this = FromMinMax(lo, hi);
  }
  bool Contains(const Vec3& p) const {
    const Vec3 lo = min(), hi = max();
    return p.x >= lo.x && p.y >= lo.y && p.z >= lo.z && p.x <= hi.x && p.y <= hi.y && p.z <= hi.z;
  }
  bool Intersects(const Bounds& o) const {
    const Vec3 d = glm::abs(center - o.center), r = extents() + o.extents();
    return d.x <= r.x && d.y <= r.y && d.z <= r.z;
  }

  // The axis-aligned box around this box after the affine transform m.
  Bounds Transformed(const Mat4& m) const {
    const Vec3 c = Vec3(m * Vec4(center, 1.f));
    const Vec3 e = extents();
    Vec3 r{0.f};
    for (int axis = 0; axis < 3; ++axis)
      r[axis] =
          std::abs(m[0][axis]) * e.x + std::abs(m[1][axis]) * e.y + std::abs(m[2][axis]) * e.z;
    return Bounds(c, r * 2.f);
  }

  friend bool operator==(const Bounds&, const Bounds&) = default;
};

}  // namespace engine
