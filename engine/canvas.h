#pragma once
// Canvases, panel groups and sorting groups: what decides where UI sits,
// in which order it is drawn, and whether it takes touches.
#include "engine/component.h"
#include "engine/math.h"
#include "engine/tween_targets.h"

namespace engine {

// A canvas. A root canvas (none above it) spans the 1080 x 1920 reference
// canvas centred on the world origin; its graphics draw in hierarchy order
// at its sorting order. A nested canvas draws with its parent canvas unless
// it overrides the sorting, then it sorts on its own order.
class Canvas : public ComponentOf<Canvas> {
 public:
  bool overrideSorting = false;
  int sortingOrder = 0;

  // True when no canvas is above this one.
  [[nodiscard]] bool IsRootCanvas() const;
  // Starts its own draw bucket: a root canvas or an overriding one.
  [[nodiscard]] bool SortsOnItsOwn() const { return overrideSorting || IsRootCanvas(); }

 private:
  void OnCreate() override;
};

// A panel group: its alpha multiplies every graphic below it; with
// interactable off the buttons below ignore touches; with blocksRaycasts
// off nothing below it is hit by a touch.
class CanvasGroup : public ComponentOf<CanvasGroup>, public Colorable {
 public:
  float alpha = 1;
  bool interactable = true;
  bool blocksRaycasts = true;

  [[nodiscard]] float GetAlpha() const { return alpha; }
  void SetAlpha(float a) { alpha = a; }
  // For fades: white with the group's alpha; setting keeps only the alpha.
  [[nodiscard]] Color GetColor() const override { return {1, 1, 1, alpha}; }
  void SetColor(Color c) override { alpha = c.a; }
};

// Draws this object's renderers and those below it together, at one
// sorting order; inside, each renderer sorts on its own order.
class SortingGroup : public ComponentOf<SortingGroup> {
 public:
  int sortingOrder = 0;
};

}  // namespace engine

namespace engine {

// Clips what is drawn below this object to its rectangle (the view of a scroll list).
class RectMask : public ComponentOf<RectMask> {};

}  // namespace engine
