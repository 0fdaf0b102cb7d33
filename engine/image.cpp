/*
 * Draws a UI picture in layers from back to front: shadow, four outline copies, the picture, then
 * the blink glow. Each layer uses the rectangle from DrawRect and goes through one helper, so a
 * partial fill cuts them all alike. Covers uses the same rectangle to tell whether the picture
 * alone hides a whole view.
 */
#include "engine/image.h"

#include <algorithm>

#include "engine/object.h"
#include "engine/rect_transform.h"

namespace engine {

void Image::SetFillAmount(float amount) { fill.amount = std::clamp(amount, 0.0f, 1.0f); }

Rect Image::DrawRect() const {
  const auto* rt = GetObject().GetComponent<RectTransform>();
  Rect r = rt ? rt->LocalRect() : Rect{};
  if (preserveAspect && sprite) {
    const Vec2 px = sprite.PixelSize();
    const float aspect = px.x / px.y;
    // The rectangle is too wide for the sprite, so the spare width is split between both sides: a
    // square sprite in 200 by 100 gets width 100 and x moves by 50.
    if (r.width / r.height > aspect) {
      const float w = r.height * aspect;
      r.x += (r.width - w) / 2;
      r.width = w;
    } else {
      const float h = r.width / aspect;
      r.y += (r.height - h) / 2;
      r.height = h;
    }
  }
  return r;
}

bool Image::Covers(const Rect& view, const DrawContext& context) const {
  // A sprite may have see-through pixels and a partial fill leaves gaps, so just a plain, fully
  // opaque colour qualifies.
  if (sprite || material || type != Type::Simple || DrawColor().a * context.alpha < 1) return false;
  const Affine2& m = context.toWorld;
  // Once turned or skewed, two opposite corners no longer bound the area really covered.
  if (m.b != 0 || m.c != 0) return false;
  const Rect r = DrawRect();
  const Vec2 p = m.Apply({r.x, r.y}), q = m.Apply({r.x + r.width, r.y + r.height});
  // A negative scale swaps the corners, hence min and max.
  return std::min(p.x, q.x) <= view.x && std::min(p.y, q.y) <= view.y && std::max(p.x, q.x) >= view.x + view.width &&
         std::max(p.y, q.y) >= view.y + view.height;
}

void Image::Draw(Painter& painter, const DrawContext& context) {
  const Rect r = DrawRect();
  TextureRef tex{sprite.bitmap, sprite.Uv()};
  const Shading shading = material ? material->GetShading() : Shading::Normal;
  if (shading == Shading::Grey) tex.variant = TextureVariant::Grey;
  const bool filled = type == Type::Filled && fill.amount < 1;
  auto draw = [&](const TextureRef& t, Rect at, Color32 c) {
    if (filled) painter.DrawFilled(t, at, context.toWorld, c, fill);
    else painter.DrawRect(t, at, context.toWorld, c);
  };
  TextureRef silhouette = tex;
  silhouette.variant = TextureVariant::Silhouette;
  auto offset = [](Rect at, float dx, float dy) { return Rect{at.x + dx, at.y + dy, at.width, at.height}; };
  const Color base = DrawColor();
  // Effects fade with the picture's own alpha as well as the inherited one: 0.5 and 0.5 leave them
  // a quarter of their strength.
  const float parentAlpha = context.alpha * base.a;
  if (const auto* s = GetObject().GetComponent<Shadow>(); s && s->Enabled())
    draw(silhouette, offset(r, s->distance.x, s->distance.y), ToColor32(s->effectColor, parentAlpha));
  if (const auto* o = GetObject().GetComponent<Outline>(); o && o->Enabled()) {
    const Color32 c = ToColor32(o->effectColor, parentAlpha);
    for (const Vec2 d : {Vec2{1, 1}, Vec2{1, -1}, Vec2{-1, 1}, Vec2{-1, -1}})
      draw(silhouette, offset(r, d.x * o->distance.x, d.y * o->distance.y), c);
  }
  draw(tex, r, ToColor32(base, context.alpha));
  if (shading == Shading::Blink) {
    if (const float glow = material->BlinkAmount(context.now); glow > 0) {
      TextureRef add = tex;
      add.variant = TextureVariant::SilhouetteAdd;
      draw(add, r, ToColor32({1, 1, 1, glow}, parentAlpha));
    }
  }
}

}  // namespace engine
