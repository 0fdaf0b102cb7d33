/*
 * Turns a list of points into a textured strip whose width and colour change evenly from the first
 * point to the last. Points are stored as given and turned into world positions only when measured
 * or drawn, so a line in its object's space follows the transform.
 */
#include "engine/line_renderer.h"

#include <algorithm>

#include "engine/object.h"
#include "engine/strip.h"

namespace engine {

void LineRenderer::SetPositionCount(int count) { points_.resize(size_t(std::max(0, count))); }

void LineRenderer::SetPosition(int index, Vec3 position) {
  if (!ENGINE_CHECK(index >= 0 && index < PositionCount(), "set the line's position count before its points")) return;
  points_[size_t(index)] = position;
}

Vec3 LineRenderer::GetPosition(int index) const {
  if (!ENGINE_CHECK(index >= 0 && index < PositionCount(), "read only points below the line's position count")) return {};
  return points_[size_t(index)];
}

Vec2 LineRenderer::World(Vec3 p) const { return useWorldSpace ? p.xy() : GetTransform().TransformPoint(p).xy(); }

Rect LineRenderer::WorldBounds() const {
  if (points_.empty()) return {};
  Vec2 lo = World(points_[0]), hi = lo;
  for (const Vec3& p : points_) {
    const Vec2 w = World(p);
    lo = {std::min(lo.x, w.x), std::min(lo.y, w.y)};
    hi = {std::max(hi.x, w.x), std::max(hi.y, w.y)};
  }
  // Half the wider end is added on each side: widths 10 and 4 pad the box by 5.
  const float pad = std::max(startWidth, endWidth) / 2;
  return {lo.x - pad, lo.y - pad, hi.x - lo.x + 2 * pad, hi.y - lo.y + 2 * pad};
}

void LineRenderer::Render(Painter& painter, const DrawContext& context) {
  if (points_.size() < 2) return;
  std::vector<StripPoint> strip;
  strip.reserve(points_.size());
  for (size_t i = 0; i < points_.size(); ++i) {
    // The fraction goes by point number, not distance: three points get 0, 0.5 and 1 however they
    // are spaced. The return above keeps the divisor from being zero.
    const float t = float(i) / float(points_.size() - 1);
    strip.push_back({World(points_[i]), startWidth + (endWidth - startWidth) * t, Color::Lerp(startColor, endColor, t)});
  }
  const Sprite tex = material ? material->MainTexture() : Sprite{};
  DrawStrip(painter, {tex.bitmap, tex.Uv()}, strip, context.alpha);
}

}  // namespace engine
