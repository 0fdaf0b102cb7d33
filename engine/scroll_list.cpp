/*
 * Turns pointer drags into a clamped shift of the content from its resting place, then glides on
 * at the smoothed drag velocity. Dragging, gliding and direct positioning all fetch the content
 * through one helper, which records the resting place before they move it. BeginDrag must come
 * before Drag, since each move is measured from the previous pointer.
 */
#include "engine/scroll_list.h"

#include <algorithm>
#include <cmath>

#include "engine/canvas.h"
#include "engine/object.h"
#include "engine/screen_space.h"
#include "engine/world.h"

namespace engine {

void ScrollList::OnCreate() {
  if (!GetObject().GetComponent<RectMask>()) GetObject().AddComponent<RectMask>();
}

Vec2 ScrollList::Travel() const {
  const RectTransform* c = content.get();
  const auto* view = GetObject().GetComponent<RectTransform>();
  if (!c || !view) return {};
  const Vec2 cs = c->Size(), vs = view->Size();
  return {std::max(0.0f, cs.x - vs.x), std::max(0.0f, cs.y - vs.y)};
}

Vec2 ScrollList::NormalizedPosition() const {
  const RectTransform* c = content.get();
  if (!c || !originSet_) return {};
  const Vec2 t = Travel(), off = c->AnchoredPosition() - origin_;
  // Content moves left to show more on the right, up to show more below.
  return {t.x > 0 ? -off.x / t.x : 0, t.y > 0 ? off.y / t.y : 0};
}

RectTransform* ScrollList::Content() {
  RectTransform* c = content.get();
  if (c && !originSet_) {
    origin_ = c->AnchoredPosition();
    originSet_ = true;
  }
  return c;
}

void ScrollList::SetNormalizedPosition(Vec2 p) {
  RectTransform* c = Content();
  if (!c) return;
  const Vec2 t = Travel();
  c->SetAnchoredPosition(origin_ + Vec2{horizontal ? -std::clamp(p.x, 0.0f, 1.0f) * t.x : 0,
                                        vertical ? std::clamp(p.y, 0.0f, 1.0f) * t.y : 0});
}

void ScrollList::MoveBy(Vec2 d) {
  RectTransform* c = Content();
  if (!c) return;
  const Vec2 t = Travel();
  Vec2 off = c->AnchoredPosition() - origin_ + Vec2{horizontal ? d.x : 0, vertical ? d.y : 0};
  // Content 3000 high in a view of 1920 has a travel of 1080, so off.y stays within 0 to 1080;
  // content smaller than the view stays put.
  off.x = std::clamp(off.x, -t.x, 0.0f);
  off.y = std::clamp(off.y, 0.0f, t.y);
  c->SetAnchoredPosition(origin_ + off);
}

// The view's space does not move with the content, so scrolling never disturbs the pointer
// reading.
Vec2 ScrollList::ToLocal(Vec2 screen) const {
  return GetWorld().Service<ScreenSpace>().ScreenToLocal(GetObject(), screen);
}

void ScrollList::BeginDrag(Vec2 screen) {
  dragging_ = true;
  velocity_ = {};
  lastPointer_ = ToLocal(screen);
}

void ScrollList::Drag(Vec2 screen) {
  const Vec2 p = ToLocal(screen);
  const Vec2 d = p - lastPointer_;
  lastPointer_ = p;
  MoveBy(d);
  const float dt = GetWorld().GetTime().UnscaledDeltaTime();
  // Averaging smooths the flick: from rest, two moves of 10 units in 0.02 s each give 250, then
  // 375 units per second.
  if (dt > 0) velocity_ = Vec2::Lerp(velocity_, d / dt, 0.5f);
}

void ScrollList::EndDrag(Vec2 screen) {
  Drag(screen);
  dragging_ = false;
}

void ScrollList::OnFrame() {
  if (dragging_ || (velocity_.x == 0 && velocity_.y == 0)) return;
  const float dt = GetWorld().GetTime().UnscaledDeltaTime();
  MoveBy(velocity_ * dt);
  // The power makes the decay independent of frame rate: at 0.135, half a second keeps about 0.37
  // of the speed.
  velocity_ = velocity_ * std::pow(deceleration, dt);
  if (velocity_.Length() < 1) velocity_ = {};
}

}  // namespace engine
