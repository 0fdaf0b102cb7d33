#pragma once
// A scrolling list: its object's rectangle is the view (drawing is clipped
// to it) and `content` moves inside it when dragged, within its bounds,
// gliding on after a flick.
#include "engine/component.h"
#include "engine/event_system.h"
#include "engine/rect_transform.h"

namespace engine {

class ScrollList : public ComponentOf<ScrollList>, public DragTarget {
 public:
  Handle<RectTransform> content;  // usually the view's only child, anchored at its top
  bool horizontal = false;
  bool vertical = true;
  float deceleration = 0.135f;    // share of glide speed kept after one second

  // 0 at the start (top or left), 1 at the end (bottom or right), on each axis.
  [[nodiscard]] Vec2 NormalizedPosition() const;
  void SetNormalizedPosition(Vec2 position);
  [[nodiscard]] Vec2 Velocity() const { return velocity_; }
  void StopMovement() { velocity_ = {}; }

  void BeginDrag(Vec2 screen) override;
  void Drag(Vec2 screen) override;
  void EndDrag(Vec2 screen) override;

 private:
  void OnCreate() override;
  void OnFrame() override;
  // How far the content may move from its resting place on each axis (>= 0).
  [[nodiscard]] Vec2 Travel() const;
  // Moves the content by a delta in view units, kept within its bounds.
  void MoveBy(Vec2 delta);
  [[nodiscard]] Vec2 ToLocal(Vec2 screen) const;
  // The content, its resting place noted on first use.
  RectTransform* Content();
  Vec2 velocity_{};
  Vec2 lastPointer_{};
  Vec2 origin_{};  // content's anchored position at scroll start (the top or left)
  bool originSet_ = false;
  bool dragging_ = false;
};

}  // namespace engine
