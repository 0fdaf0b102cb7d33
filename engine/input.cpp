/*
 * Turns queued pointer events into per-frame touches. Inject only appends to the queue;
 * BeginFrame, registered as an input system by the constructor, retires finished touches, resets
 * the rest, and then applies the queue in order. Typed text and backspaces are handed over in the
 * same step, so readers see one steady state for the whole frame.
 */
#include "engine/input.h"

#include <algorithm>

#include "engine/screen_space.h"
#include "engine/world.h"

namespace engine {

Input::Input(World& world) {
  // The system captures this object, so the Input must not move or die while the world still runs
  // it.
  world.AddSystem(FramePhase::Input, [this](World&) { BeginFrame(); }, -100);
}

void Input::Inject(const PointerEvent& event) { queue_.push_back(event); }

Touch Input::GetTouch(int index) const {
  if (index < 0 || index >= int(touches_.size())) return {};
  return touches_[size_t(index)];
}

Touch* Input::Find(int fingerId) {
  for (Touch& t : touches_)
    if (t.fingerId == fingerId) return &t;
  return nullptr;
}

void Input::BeginFrame() {
  // An ended or cancelled touch has been readable for one frame by now.
  std::erase_if(touches_, [](const Touch& t) { return t.phase == TouchPhase::Ended || t.phase == TouchPhase::Canceled; });
  for (Touch& t : touches_) {
    t.phase = TouchPhase::Stationary;
    t.deltaPosition = {};
  }
  text_ = std::move(pendingText_);
  // A moved-from string has unspecified contents, so it is emptied before more text is added.
  pendingText_.clear();
  backspaces_ = pendingBackspaces_;
  pendingBackspaces_ = 0;

  std::vector<PointerEvent> later;
  std::vector<int> began;
  for (const PointerEvent& e : queue_) {
    const bool justBegan = std::find(began.begin(), began.end(), e.fingerId) != began.end();
    // A release in the frame of its press waits a frame, so the press is seen.
    if (justBegan && (e.kind == PointerEvent::Kind::Up || e.kind == PointerEvent::Kind::Cancel)) {
      later.push_back(e);
      continue;
    }
    if (!later.empty() && std::any_of(later.begin(), later.end(), [&](const PointerEvent& l) { return l.fingerId == e.fingerId; })) {
      later.push_back(e);  // keep a finger's events in order
      continue;
    }
    // Events held back skip this, so the pointer position also waits for them.
    pointer_ = e.position;
    hasPointer_ = true;
    Touch* t = Find(e.fingerId);
    switch (e.kind) {
      case PointerEvent::Kind::Hover: break;
      case PointerEvent::Kind::Down:
        if (!t) {
          touches_.push_back({e.fingerId, e.position, {}, TouchPhase::Began});
        } else {
          *t = {e.fingerId, e.position, {}, TouchPhase::Began};
        }
        began.push_back(e.fingerId);
        break;
      case PointerEvent::Kind::Move:
        if (t) {
          // Moves within a frame add up: from x 0 to 3 and then 5 gives a delta of 5.
          t->deltaPosition += e.position - t->position;
          t->position = e.position;
          // A press that also moves this frame still reads as Began, so its start is not lost.
          if (!justBegan) t->phase = TouchPhase::Moved;
        }
        break;
      case PointerEvent::Kind::Up:
      case PointerEvent::Kind::Cancel:
        if (t) {
          t->deltaPosition += e.position - t->position;
          t->position = e.position;
          t->phase = e.kind == PointerEvent::Kind::Up ? TouchPhase::Ended : TouchPhase::Canceled;
        }
        break;
    }
  }
  // Held events go first next frame, since Inject appends behind them.
  queue_ = std::move(later);
}

void InjectAtWorld(World& world, PointerEvent::Kind kind, Vec2 worldPoint, int fingerId) {
  world.Service<Input>().Inject({kind, fingerId, world.Service<ScreenSpace>().WorldToScreen(worldPoint)});
}

}  // namespace engine
