#pragma once
// Placement of an object relative to its parent. Rotation is in Euler
// degrees; in 2D only z (counter-clockwise) turns points, x and y are kept
// for flips and tilts that the drawing reads.
#include "engine/math.h"

namespace engine {

class Object;

class Transform {
 public:
  [[nodiscard]] Vec3 LocalPosition() const { return position_; }
  void SetLocalPosition(Vec3 p) { position_ = p; }
  [[nodiscard]] Vec3 LocalEulerAngles() const { return euler_; }
  void SetLocalEulerAngles(Vec3 degrees) { euler_ = degrees; }
  [[nodiscard]] Vec3 LocalScale() const { return scale_; }
  void SetLocalScale(Vec3 s) { scale_ = s; }

  // World position: the parents' placements applied in turn.
  [[nodiscard]] Vec3 Position() const;
  void SetPosition(Vec3 world);
  // World rotation: the parents' angles added up.
  [[nodiscard]] Vec3 EulerAngles() const;
  void SetEulerAngles(Vec3 world_degrees);
  // World scale as the product of the scales up the chain (ignores rotation).
  [[nodiscard]] Vec3 LossyScale() const;

  // A point in this object's space to world space, and back. A zero scale on
  // the way back maps that axis to 0.
  [[nodiscard]] Vec3 TransformPoint(Vec3 local) const;
  [[nodiscard]] Vec3 InverseTransformPoint(Vec3 world) const;

 private:
  friend class Object;
  explicit Transform(Object& owner) : owner_(&owner) {}
  [[nodiscard]] const Transform* ParentTransform() const;
  [[nodiscard]] Vec3 ToParent(Vec3 local) const;
  [[nodiscard]] Vec3 FromParent(Vec3 parent_space) const;

  Object* owner_;
  Vec3 position_{};
  Vec3 euler_{};
  Vec3 scale_ = Vec3::One();
};

}  // namespace engine
