#pragma once
// A UI rectangle: anchors in the parent's rectangle, a pivot, a size and an
// anchored position. The object's Transform stays the truth for position
// (tweens and drags move it); the anchored position is read through it.
#include "engine/component.h"
#include "engine/math.h"
#include "engine/tween_targets.h"

namespace engine {

class RectTransform : public ComponentOf<RectTransform>, public Sizable, public Anchorable {
 public:
  Vec2 anchorMin{0.5f, 0.5f};  // fractions of the parent's rectangle, from its lower-left
  Vec2 anchorMax{0.5f, 0.5f};
  Vec2 pivot{0.5f, 0.5f};      // fraction of this rectangle
  Vec2 sizeDelta{100, 100};    // size beyond the anchors' span (the size itself for point anchors)

  // Pivot position relative to the anchors' reference point, in parent units.
  [[nodiscard]] Vec2 AnchoredPosition() const;
  void SetAnchoredPosition(Vec2 position) override;
  [[nodiscard]] Vec2 GetAnchoredPosition() const override { return AnchoredPosition(); }
  // The rectangle's size: the anchors' span of the parent plus sizeDelta.
  [[nodiscard]] Vec2 Size() const;
  // Sets sizeDelta so that Size() becomes `size`.
  void SetSize(Vec2 size) override;
  [[nodiscard]] Vec2 GetSize() const override { return Size(); }
  // The rectangle in its own space (pivot at the origin).
  [[nodiscard]] Rect LocalRect() const;
  // The parent's rectangle size (a root uses the canvas reference, 1080 x 1920).
  [[nodiscard]] Vec2 ParentSize() const;
  // Four world corners: lower-left, upper-left, upper-right, lower-right.
  void WorldCorners(Vec2 out[4]) const;
  // Stretches over the whole parent rectangle.
  void Stretch();

  // Convenience for building screens: point anchors at `anchor`, a size and a position.
  RectTransform& Place(Vec2 anchor, Vec2 size, Vec2 anchoredPosition = {}, Vec2 pivotAt = {0.5f, 0.5f});

 private:
  [[nodiscard]] Vec2 ReferencePoint() const;  // anchors' reference point in the parent's space
};

// The RectTransform of `object`, added when missing.
RectTransform& RectOf(Object& object);

}  // namespace engine
