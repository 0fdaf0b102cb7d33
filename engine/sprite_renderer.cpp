/*
 * Turns a sprite's pixel size and pivot into a rectangle in object space, which both drawing and
 * the world box start from. Rendering keeps that rectangle and changes only the texture
 * coordinates and tint. No sprite gives empty local bounds and no draw.
 */
#include "engine/sprite_renderer.h"

#include <algorithm>

#include "engine/object.h"
#include "engine/object_affine.h"
#include "engine/painter.h"

namespace engine {

Rect SpriteRenderer::LocalBounds() const {
  if (!sprite) return {};
  // A pixels-per-unit of zero or less counts as 1, so the division holds. 200 pixels at 100 per
  // unit with pivot 0.5 span -1 to 1.
  const float ppu = sprite.pixelsPerUnit > 0 ? sprite.pixelsPerUnit : 1;
  const Vec2 size = sprite.PixelSize() / ppu;
  return {-sprite.pivot.x * size.x, -sprite.pivot.y * size.y, size.x, size.y};
}

Vec2 SpriteRenderer::PivotPixels() const {
  const Vec2 px = sprite.PixelSize();
  return {sprite.pivot.x * px.x, sprite.pivot.y * px.y};
}

Rect SpriteRenderer::WorldBounds() const {
  const Rect r = LocalBounds();
  const Affine2 m = WorldAffine(GetObject());
  const Vec2 p[4] = {m.Apply({r.x, r.y}), m.Apply({r.x + r.width, r.y}), m.Apply({r.x, r.y + r.height}),
                     m.Apply({r.x + r.width, r.y + r.height})};
  float x0 = p[0].x, x1 = p[0].x, y0 = p[0].y, y1 = p[0].y;
  for (const Vec2& q : p) {
    x0 = std::min(x0, q.x); x1 = std::max(x1, q.x);
    y0 = std::min(y0, q.y); y1 = std::max(y1, q.y);
  }
  return {x0, y0, x1 - x0, y1 - y0};
}

void SpriteRenderer::Render(Painter& painter, const DrawContext& context) {
  if (!sprite) return;
  Rect uv = sprite.Uv();
  // Negative width mirrors the picture inside an unmoved rectangle: x 0.25, width 0.5 becomes x
  // 0.75, width -0.5.
  if (flipX) { uv.x += uv.width; uv.width = -uv.width; }
  if (flipY) { uv.y += uv.height; uv.height = -uv.height; }
  const Shading shading = material ? material->GetShading() : Shading::Normal;
  TextureRef tex{sprite.bitmap, uv, shading == Shading::Grey ? TextureVariant::Grey : TextureVariant::Normal};
  painter.DrawRect(tex, LocalBounds(), context.toWorld, ToColor32(color, context.alpha));
}

}  // namespace engine
