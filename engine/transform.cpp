/*
 * Converts points between an object's space and the world by walking up the parent chain on each
 * call; no world value is cached, so a moved parent shows at once. Each level scales, then rotates
 * about z, then translates, and the inverse undoes these in reverse order.
 */
#include "engine/transform.h"

#include <numbers>

#include "engine/object.h"

namespace engine {
namespace {
Vec3 Rotate(Vec3 p, float degrees) {
  if (degrees == 0) return p;
  float r = degrees * std::numbers::pi_v<float> / 180.0f;
  float c = std::cos(r), s = std::sin(r);
  return {p.x * c - p.y * s, p.x * s + p.y * c, p.z};
}
float SafeDivide(float a, float b) { return b == 0 ? 0 : a / b; }
}  // namespace

const Transform* Transform::ParentTransform() const {
  const Object* parent = owner_->Parent();
  return parent ? &parent->GetTransform() : nullptr;
}

Vec3 Transform::ToParent(Vec3 p) const {
  return position_ + Rotate({p.x * scale_.x, p.y * scale_.y, p.z * scale_.z}, euler_.z);
}

// With position 10, scale 2 and no rotation, 16 maps back to 3, and ToParent gives 3 * 2 + 10 =
// 16.
Vec3 Transform::FromParent(Vec3 q) const {
  Vec3 d = Rotate(q - position_, -euler_.z);
  return {SafeDivide(d.x, scale_.x), SafeDivide(d.y, scale_.y), SafeDivide(d.z, scale_.z)};
}

Vec3 Transform::TransformPoint(Vec3 local) const {
  Vec3 p = ToParent(local);
  const Transform* parent = ParentTransform();
  return parent ? parent->TransformPoint(p) : p;
}

// The outermost parent is undone first, so the recursion comes before this level's own step.
Vec3 Transform::InverseTransformPoint(Vec3 world) const {
  const Transform* parent = ParentTransform();
  return FromParent(parent ? parent->InverseTransformPoint(world) : world);
}

Vec3 Transform::Position() const {
  const Transform* parent = ParentTransform();
  return parent ? parent->TransformPoint(position_) : position_;
}

// Stores the position in the parent's space; under a parent scaled to 0 on an axis, that axis
// becomes 0.
void Transform::SetPosition(Vec3 world) {
  const Transform* parent = ParentTransform();
  position_ = parent ? parent->InverseTransformPoint(world) : world;
}

Vec3 Transform::EulerAngles() const {
  const Transform* parent = ParentTransform();
  return parent ? parent->EulerAngles() + euler_ : euler_;
}

void Transform::SetEulerAngles(Vec3 world_degrees) {
  const Transform* parent = ParentTransform();
  // Plain subtraction without wrapping: world 10 under a parent at 350 stores -340.
  euler_ = parent ? world_degrees - parent->EulerAngles() : world_degrees;
}

Vec3 Transform::LossyScale() const {
  const Transform* parent = ParentTransform();
  if (!parent) return scale_;
  Vec3 p = parent->LossyScale();
  return {p.x * scale_.x, p.y * scale_.y, p.z * scale_.z};
}
}  // namespace engine
