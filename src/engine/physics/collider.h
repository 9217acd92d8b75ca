#pragma once
// Base of the physics colliders. A collider counts for the physics queries while it is
// enabled and its object is active in the hierarchy; it sits on its object's layer. Its
// world shape follows the object's transform and is rebuilt only when the transform or
// the collider's own settings changed since the last query.
#include "engine/component.h"
#include "engine/math.h"
#include "engine/physics/collider_shape.h"

namespace engine {

class Collider : public Component {
 public:
  Collider() = default;
  // A copy starts unregistered with no cached shape; it registers when it is enabled.
  Collider(const Collider& other) : Component(other) {}
  Collider& operator=(const Collider&) = delete;

  int layer() const;
  // The shape in world space as of now.
  const ColliderShape& worldShape() const;
  // The point of the collider nearest a world point (the point itself when inside).
  Vec3 ClosestPoint(const Vec3& worldPoint) const { return worldShape().ClosestPoint(worldPoint); }

  void OnEnable() final;
  void OnDisable() final;

 protected:
  // The collider's settings in its object's local space.
  struct LocalShape {
    ColliderShape::Kind kind = ColliderShape::Kind::Box;
    Vec3 center{0.f};
    Vec3 size{0.f};  // a sphere keeps its radius in x
    friend bool operator==(const LocalShape&, const LocalShape&) = default;
  };
  virtual LocalShape localShape() const = 0;

 private:
  mutable ColliderShape shape_;
  mutable LocalShape builtFrom_;
  mutable Mat4 builtMatrix_{0.f};
  mutable bool built_ = false;
  bool registered_ = false;
};

}  // namespace engine
