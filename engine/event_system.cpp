/*
 * Process first moves the hover, then takes each touch through one Press record per finger. Began
 * makes the record with its button and drag target, Moved or Ended may turn it into a drag, and
 * Ended or Canceled closes it, clicking only if the button is still held. Presses, hover and
 * selection last between frames as handles, tested for null before use here.
 */
#include "engine/event_system.h"

#include <algorithm>

#include "engine/button.h"
#include "engine/draw_list.h"
#include "engine/input.h"
#include "engine/text_input.h"
#include "engine/world.h"

namespace engine {

namespace {

// The first component of type T at or above `o`.
template <class T>
T* Above(Object* o) {
  // A disabled component is passed over, and the climb goes on to its parent.
  for (; o; o = o->Parent())
    for (const auto& c : o->Components())
      if (auto* t = c->template As<T>(); t && c->Enabled()) return t;
  return nullptr;
}

Object* Selectable(Object* hit) {
  for (Object* o = hit; o; o = o->Parent())
    if (o->GetComponent<Button>() || o->GetComponent<TextInput>()) return o;
  return nullptr;
}

}  // namespace

EventSystem::EventSystem(World& world) : world_(world) {
  (void)world.Service<Input>();
  world.AddSystem(FramePhase::Input, [this](World&) { Process(); }, -50);
}

Button* EventSystem::ButtonUnder(Vec2 screen) const {
  const auto hits = RaycastAll(world_, screen);
  // Only the topmost hit counts: with no button at or above it, the hits beneath are not tried.
  return hits.empty() ? nullptr : Above<Button>(hits.front());
}

void EventSystem::UpdateHover(const Input& input) {
  // A raycast walks the whole draw list: a pointer at rest (a phone's last
  // touch stays the pointer) is not worth one every frame.
  const bool pressOrRelease = std::any_of(input.Touches().begin(), input.Touches().end(), [](const Touch& t) {
    return t.phase == TouchPhase::Began || t.phase == TouchPhase::Ended || t.phase == TouchPhase::Canceled;
  });
  const bool moved = input.HasPointer() && (!hoverAt_ || *hoverAt_ != input.PointerPosition());
  if (!moved && !pressOrRelease) return;
  if (input.HasPointer()) hoverAt_ = input.PointerPosition();
  Button* hover = input.HasPointer() ? ButtonUnder(input.PointerPosition()) : nullptr;
  if (Button* old = hovered_.get(); old && old != hover) old->hovered_ = false;
  if (hover) hover->hovered_ = true;
  hovered_ = hover;
}

void EventSystem::Process() {
  Input& input = world_.Service<Input>();
  UpdateHover(input);

  for (const Touch& t : input.Touches()) {
    auto it = std::find_if(presses_.begin(), presses_.end(), [&](const Press& p) { return p.finger == t.fingerId; });
    if (t.phase == TouchPhase::Began) {
      if (it != presses_.end()) presses_.erase(it);
      const auto hits = RaycastAll(world_, t.position);
      Object* first = hits.empty() ? nullptr : hits.front();
      Press p;
      p.finger = t.fingerId;
      p.start = t.position;
      p.button = Above<Button>(first);
      // DragTarget does not derive from Component, so the target is cross-cast to fit the handle
      // and cast back on later touches.
      if (DragTarget* d = Above<DragTarget>(first)) p.drag = dynamic_cast<Component*>(d);
      if (Button* b = p.button.get()) b->pressed_ = true;
      // A press on nothing selectable clears the selection.
      selected_ = Selectable(first);
      presses_.push_back(p);
      continue;
    }
    if (it == presses_.end()) continue;
    Press& p = *it;
    DragTarget* drag = dynamic_cast<DragTarget*>(p.drag.get());
    // A quick swipe can move and end in one frame: it still drags.
    if ((t.phase == TouchPhase::Moved || t.phase == TouchPhase::Ended) && drag) {
      // With the threshold at 14, a finger 14 pixels from its start is still pressing; at 15 the
      // drag begins, from the start point.
      if (!p.dragging && Vec2::Distance(t.position, p.start) > dragThreshold) {
        p.dragging = true;
        // A drag is not a click.
        if (Button* b = p.button.get()) b->pressed_ = false;
        p.button.reset();
        drag->BeginDrag(p.start);
      }
      if (p.dragging && t.phase == TouchPhase::Moved) drag->Drag(t.position);
    }
    if (t.phase == TouchPhase::Ended || t.phase == TouchPhase::Canceled) {
      if (p.dragging && drag) drag->EndDrag(t.position);
      Button* b = p.button.get();
      if (b) b->pressed_ = false;
      const bool click = b && t.phase == TouchPhase::Ended && ButtonUnder(t.position) == b;
      // p refers into presses_, so the erase comes after its last use, and the click runs with the
      // record already gone.
      presses_.erase(it);
      if (click) b->Click();
    }
  }
}

}  // namespace engine
