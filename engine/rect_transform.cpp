/*
 * Works out a rectangle from its anchors, pivot and sizeDelta on every call, caching nothing. Size
 * and ReferencePoint ask the parent, which asks its own parent, until ParentRect finds none.
 * Position lives only in the Transform, so changing the anchors alone leaves it where it was and
 * can shift the anchored position instead.
 */
#include "engine/rect_transform.h"

#include "engine/object.h"

namespace engine {

namespace {
constexpr Vec2 kReferenceSize{1080, 1920};

// Null also when the parent object has no RectTransform; objects further up are not searched.
const RectTransform* ParentRect(const RectTransform& r) {
  const Object* parent = r.GetObject().Parent();
  return parent ? parent->GetComponent<RectTransform>() : nullptr;
}
}  // namespace

Vec2 RectTransform::ParentSize() const {
  const RectTransform* parent = ParentRect(*this);
  return parent ? parent->Size() : kReferenceSize;
}

Vec2 RectTransform::Size() const {
  const Vec2 ps = ParentSize();
  // Anchors 0 to 1 in a 1080 wide parent with a sizeDelta.x of -40 give 1040.
  return {(anchorMax.x - anchorMin.x) * ps.x + sizeDelta.x, (anchorMax.y - anchorMin.y) * ps.y + sizeDelta.y};
}

void RectTransform::SetSize(Vec2 size) {
  const Vec2 ps = ParentSize();
  sizeDelta = {size.x - (anchorMax.x - anchorMin.x) * ps.x, size.y - (anchorMax.y - anchorMin.y) * ps.y};
}

Rect RectTransform::LocalRect() const {
  const Vec2 s = Size();
  return {-pivot.x * s.x, -pivot.y * s.y, s.x, s.y};
}

Vec2 RectTransform::ReferencePoint() const {
  const RectTransform* parent = ParentRect(*this);
  const Vec2 ps = ParentSize();
  // The parent's rectangle in its own space; a root's is centred on its origin.
  const Vec2 origin = parent ? Vec2{parent->LocalRect().x, parent->LocalRect().y} : Vec2{-ps.x / 2, -ps.y / 2};
  const Vec2 amin{origin.x + anchorMin.x * ps.x, origin.y + anchorMin.y * ps.y};
  const Vec2 amax{origin.x + anchorMax.x * ps.x, origin.y + anchorMax.y * ps.y};
  // The pivot picks a point between the anchors: with anchors at -50 and 50 and pivot.x 0.25 it is
  // -25.
  return {amin.x + (amax.x - amin.x) * pivot.x, amin.y + (amax.y - amin.y) * pivot.y};
}

Vec2 RectTransform::AnchoredPosition() const {
  return GetTransform().LocalPosition().xy() - ReferencePoint();
}

void RectTransform::SetAnchoredPosition(Vec2 position) {
  const Vec3 old = GetTransform().LocalPosition();
  const Vec2 p = ReferencePoint() + position;
  GetTransform().SetLocalPosition({p.x, p.y, old.z});
}

void RectTransform::WorldCorners(Vec2 out[4]) const {
  const Rect r = LocalRect();
  const Transform& t = GetTransform();
  out[0] = t.TransformPoint({r.x, r.y}).xy();
  out[1] = t.TransformPoint({r.x, r.y + r.height}).xy();
  out[2] = t.TransformPoint({r.x + r.width, r.y + r.height}).xy();
  out[3] = t.TransformPoint({r.x + r.width, r.y}).xy();
}

void RectTransform::Stretch() {
  anchorMin = {0, 0};
  anchorMax = {1, 1};
  sizeDelta = {0, 0};
  // Comes after the anchors, because ReferencePoint reads them; at zero the rectangle covers the
  // parent whatever its pivot.
  SetAnchoredPosition({0, 0});
}

RectTransform& RectTransform::Place(Vec2 anchor, Vec2 size, Vec2 anchoredPosition, Vec2 pivotAt) {
  anchorMin = anchorMax = anchor;
  pivot = pivotAt;
  // Both anchors coincide, so their span is zero and sizeDelta is the whole size.
  sizeDelta = size;
  SetAnchoredPosition(anchoredPosition);
  return *this;
}

RectTransform& RectOf(Object& object) {
  if (auto* r = object.GetComponent<RectTransform>()) return *r;
  return object.AddComponent<RectTransform>();
}

}  // namespace engine
