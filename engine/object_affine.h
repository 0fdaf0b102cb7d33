#pragma once
// An object's placement as an affine map, for drawing and hit tests.
#include "engine/affine.h"
#include "engine/object.h"

namespace engine {

// Local space to parent space (position, turn about z, scale).
[[nodiscard]] inline Affine2 LocalAffine(const Transform& t) {
  const Vec3 p = t.LocalPosition(), s = t.LocalScale();
  return Affine2::TRS({p.x, p.y}, t.LocalEulerAngles().z, {s.x, s.y});
}

// Local space to world space, walking up the parents.
[[nodiscard]] inline Affine2 WorldAffine(const Object& object) {
  Affine2 m = LocalAffine(object.GetTransform());
  for (const Object* p = object.Parent(); p; p = p->Parent()) m = LocalAffine(p->GetTransform()) * m;
  return m;
}

}  // namespace engine
