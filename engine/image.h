#pragma once
// A picture in a UI rectangle: sprite, colour, fill amount, material, and
// the outline and shadow effects that a sibling component switches on.
#include "engine/graphic.h"
#include "engine/painter.h"
#include "engine/sprite.h"

namespace engine {

class Image : public ComponentOf<Image, Graphic>, public Fillable {
 public:
  enum class Type : uint8_t { Simple, Filled };

  Sprite sprite;           // none: a plain colour rectangle
  Type type = Type::Simple;
  FillSpec fill;           // used when type is Filled
  bool preserveAspect = false;

  [[nodiscard]] float GetFillAmount() const override { return fill.amount; }
  [[nodiscard]] float FillAmount() const { return fill.amount; }  // the same, as screens read it
  void SetFillAmount(float amount) override;

  void Draw(Painter& painter, const DrawContext& context) override;
  // A plain opaque colour rectangle, upright, over the whole view.
  [[nodiscard]] bool Covers(const Rect& view, const DrawContext& context) const override;

 private:
  [[nodiscard]] Rect DrawRect() const;  // the rectangle, fitted to the sprite's shape when asked
};

// Draws a copy of the graphic's silhouette behind it, offset by
// `distance`. Switch it with SetEnabled.
class Shadow : public ComponentOf<Shadow> {
 public:
  Color effectColor{0, 0, 0, 0.5f};
  Vec2 distance{6, -6};
};

// Draws the graphic's silhouette at four offsets around it.
class Outline : public ComponentOf<Outline> {
 public:
  Color effectColor{1, 1, 1, 1};
  Vec2 distance{5, 5};
};

}  // namespace engine
