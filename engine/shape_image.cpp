/*
 * Draws a rounded rectangle with an optional shadow and outline, and hit-tests the same shape.
 * Both take their corners from Radius, so the drawn and the pressable area agree.
 */
#include "engine/shape_image.h"

#include <algorithm>
#include <cmath>

#include "engine/image.h"
#include "engine/object.h"
#include "engine/painter.h"

namespace engine {

float ShapeImage::Radius(const Rect& r) const {
  const float half = std::min(r.width, r.height) / 2;
  return circle ? half : std::clamp(cornerRadius, 0.0f, half);
}

void ShapeImage::Draw(Painter& painter, const DrawContext& context) {
  const Rect r = HitRect();
  const Color c = DrawColor();
  if (const auto* s = GetObject().GetComponent<Shadow>(); s && s->Enabled()) {
    // Drawn first so that it lies beneath; its alpha is multiplied by the shape's, so both fade
    // together.
    const Rect under{r.x + s->distance.x, r.y + s->distance.y, r.width, r.height};
    painter.DrawRoundedRect(under, context.toWorld, Radius(r), ToColor32(s->effectColor, context.alpha * c.a));
  }
  const Color o{outlineColor.r * tint.r, outlineColor.g * tint.g, outlineColor.b * tint.b, outlineColor.a};
  painter.DrawRoundedRect(r, context.toWorld, Radius(r), ToColor32(c, context.alpha), outline ? outlineWidth : 0,
                          ToColor32(o, context.alpha * c.a));
}

bool ShapeImage::Hits(Vec2 p) const {
  const Rect r = HitRect();
  if (!r.Contains(p)) return false;
  // Outside the rounded corners counts as a miss.
  const float rad = Radius(r);
  // The nearest point of the rectangle shrunk by the radius: in a 100 x 100 square at the origin
  // with radius 24, (5, 5) clamps to (24, 24), about 26.9 away, so it misses.
  const float cx = std::clamp(p.x, r.x + rad, r.x + r.width - rad);
  const float cy = std::clamp(p.y, r.y + rad, r.y + r.height - rad);
  return std::hypot(p.x - cx, p.y - cy) <= rad;
}

}  // namespace engine
