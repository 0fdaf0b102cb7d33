#pragma once
// A picture in the world, placed on its pivot; its size is the sprite's
// pixels over its pixels per unit, times the object's scale.
#include "engine/renderer.h"
#include "engine/sprite.h"
#include "engine/tween_targets.h"

namespace engine {

class SpriteRenderer : public ComponentOf<SpriteRenderer, Renderer>, public Colorable {
 public:
  Sprite sprite;
  Color color{1, 1, 1, 1};
  bool flipX = false, flipY = false;

  [[nodiscard]] Color GetColor() const override { return color; }
  void SetColor(Color c) override { color = c; }
  // The sprite's rectangle in the object's space (pivot at the origin).
  [[nodiscard]] Rect LocalBounds() const;
  // The axis-aligned box it covers in the world.
  [[nodiscard]] Rect WorldBounds() const override;
  // The pivot in pixels of the sprite's region, from its lower-left.
  [[nodiscard]] Vec2 PivotPixels() const;
  void Render(Painter& painter, const DrawContext& context) override;
};

}  // namespace engine
