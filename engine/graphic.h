#pragma once
// The base of everything the UI draws: a colour, a material, whether it
// takes touches. Subclasses draw themselves into their RectTransform's
// rectangle.
#include <memory>

#include "engine/affine.h"
#include "engine/component.h"
#include "engine/material.h"
#include "engine/math.h"
#include "engine/tween_targets.h"

namespace engine {

class Painter;

// What the renderer hands a graphic for one draw.
struct DrawContext {
  Affine2 toWorld;   // the object's local space to world (= canvas) space
  float alpha = 1;   // panel groups' alpha above it
  double now = 0;    // game seconds, for blinking
};

[[nodiscard]] Color32 ToColor32(Color c, float alpha = 1);

class Graphic : public Component, public Colorable {
 public:
  Color color{1, 1, 1, 1};
  bool raycastTarget = true;
  std::shared_ptr<Material> material;  // null: the default look
  Color tint{1, 1, 1, 1};  // set by a button's state; multiplies the colour

  // The colour as drawn: colour times tint.
  [[nodiscard]] Color DrawColor() const { return {color.r * tint.r, color.g * tint.g, color.b * tint.b, color.a * tint.a}; }

  [[nodiscard]] Color GetColor() const override { return color; }
  void SetColor(Color c) override { color = c; }
  [[nodiscard]] float GetAlpha() const { return color.a; }
  void SetAlpha(float a) { color.a = a; }
  // Back to the default look (no shared material).
  void ResetMaterial() { material.reset(); }

  // Draws into the object's rectangle.
  virtual void Draw(Painter& painter, const DrawContext& context) = 0;
  // The rectangle in the object's space that touches hit.
  [[nodiscard]] virtual Rect HitRect() const;
  // Whether a point of the object's own space hits the graphic.
  [[nodiscard]] virtual bool Hits(Vec2 local) const { return HitRect().Contains(local); }
  // True when, drawn with `context`, it paints every pixel of `view` (world
  // space) fully opaque, so that nothing drawn before it can show.
  [[nodiscard]] virtual bool Covers(const Rect& /*view*/, const DrawContext& /*context*/) const { return false; }
};

}  // namespace engine
