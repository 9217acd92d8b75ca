#pragma once
// Position, rotation and scale of a scene object relative to its parent, with world-space
// accessors. The hierarchy itself (parent and children) is kept by GameObject.
#include <cstdint>

#include "engine/math.h"

namespace engine {

class GameObject;

class Transform {
 public:
  explicit Transform(GameObject* owner) : owner_(owner) {}

  GameObject& gameObject() const { return *owner_; }
  Transform* parent() const;
  Transform& root();
  int childCount() const;
  Transform& GetChild(int index) const;
  // Reparent; with worldPositionStays the world pose is kept, else the local one.
  void SetParent(Transform* parent, bool worldPositionStays = true);

  const Vec3& localPosition() const { return localPosition_; }
  const Quat& localRotation() const { return localRotation_; }
  const Vec3& localScale() const { return localScale_; }
  void SetLocalPosition(const Vec3& p);
  void SetLocalRotation(const Quat& q);
  void SetLocalScale(const Vec3& s);
  Vec3 localEulerAngles() const { return EulerFromQuat(localRotation_); }
  void SetLocalEulerAngles(const Vec3& degrees) { SetLocalRotation(QuatFromEuler(degrees)); }

  Vec3 position() const;
  Quat rotation() const;
  Vec3 lossyScale() const;
  void SetPosition(const Vec3& p);
  void SetRotation(const Quat& q);
  Vec3 eulerAngles() const { return EulerFromQuat(rotation()); }
  void SetEulerAngles(const Vec3& degrees) { SetRotation(QuatFromEuler(degrees)); }
  void SetPositionAndRotation(const Vec3& p, const Quat& q);

  Vec3 forward() const { return rotation() * vec3::Forward(); }
  Vec3 right() const { return rotation() * vec3::Right(); }
  Vec3 up() const { return rotation() * vec3::Up(); }

  // Moves by a world-space offset.
  void Translate(const Vec3& worldDelta) { SetPosition(position() + worldDelta); }
  // Rotates by Euler degrees about the object's own axes.
  void Rotate(const Vec3& eulerDegrees) {
    SetLocalRotation(localRotation_ * QuatFromEuler(eulerDegrees));
  }
  // Rotates about a world-space axis through a world point.
  void RotateAround(const Vec3& point, const Vec3& axis, float degrees);
  void LookAt(const Vec3& worldTarget, const Vec3& up = vec3::Up());

  const Mat4& localToWorldMatrix() const;
  Mat4 worldToLocalMatrix() const { return glm::inverse(localToWorldMatrix()); }
  Vec3 TransformPoint(const Vec3& local) const;
  Vec3 InverseTransformPoint(const Vec3& world) const;
  Vec3 TransformDirection(const Vec3& local) const { return rotation() * local; }

  // True when `other` is this transform or one of its ancestors.
  bool IsChildOf(const Transform& other) const;

  // Called by the hierarchy when a parent's pose changed.
  void MarkDirty() const;

  // A count that changes whenever the world pose may have changed (this transform's or an
  // ancestor's position, rotation or scale, or its parent). Read it to keep something
  // made from the pose until the pose moves; equal counts mean the same pose.
  std::uint32_t poseVersion() const {
    // The count moves when a clean pose turns dirty, so it is read from a clean one.
    if (dirty_) localToWorldMatrix();
    return poseVersion_;
  }

 private:
  friend class GameObject;
  GameObject* owner_;
  Vec3 localPosition_{0.f};
  Quat localRotation_ = QuatIdentity();
  Vec3 localScale_{1.f};
  mutable Mat4 world_{1.f};
  mutable bool dirty_ = true;
  mutable std::uint32_t poseVersion_ = 0;
};

}  // namespace engine
