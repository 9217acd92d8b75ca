#pragma once
// Base of the physics colliders. A collider counts for the physics queries while it is
// enabled and its object is active in the hierarchy; it sits on its object's layer. Its
// world shape follows the object's transform and is rebuilt only when the transform or
// the collider's own settings changed since it was last asked for.
#include "engine/component.h"
#include "engine/math.h"
#include "engine/physics/collider_shape.h"

namespace engine {

class Collider : public Component {
 public:
  // A copy starts unregistered with no cached shape; it registers when it is enabled.
  Collider(const Collider& other) : Component(other), local_(other.local_) {}
  Collider& operator=(const Collider&) = delete;

  int layer() const;
  // The shape in world space as of now.
  const ColliderShape& worldShape() const;
  // The point of the collider nearest a world point (the point itself when inside).
  Vec3 ClosestPoint(const Vec3& worldPoint) const { return worldShape().ClosestPoint(worldPoint); }

  // Counted by the physics queries now.
  bool registered() const { return registered_; }

  void OnEnable() final;
  void OnDisable() final;

 protected:
  // The collider's settings in its object's local space; a sphere keeps its radius in
  // size.x.
  struct LocalShape {
    ColliderShape::Kind kind;
    Vec3 center;
    Vec3 size;
  };
  explicit Collider(const LocalShape& local) : local_(local) {}
  const LocalShape& local() const { return local_; }
  void SetLocal(const LocalShape& local);

 private:
  LocalShape local_;
  mutable ColliderShape shape_;
  mutable Mat4 builtMatrix_{0.f};  // the world matrix the shape was built from
  mutable bool built_ = false;
  bool registered_ = false;
};

}  // namespace engine
