/*
 * Records positions late in the frame and turns them into a strip when drawn. Age on the scaled
 * game clock decides both when a point drops and how far its width and colour have blended, so a
 * time scale of 0 also halts the fading.
 */
#include "engine/trail_renderer.h"

#include <algorithm>

#include "engine/strip.h"
#include "engine/world.h"

namespace engine {

void TrailRenderer::OnLateFrame() {
  const double now = GetWorld().GetTime().Now();
  // Runs before the emitting check, so a trail that stopped emitting still fades out.
  std::erase_if(points_, [&](const Point& p) { return now - p.born > time; });
  if (!emitting) return;
  const Vec2 here = GetTransform().Position().xy();
  if (points_.empty() || Vec2::Distance(points_.back().position, here) >= minVertexDistance) points_.push_back({here, now});
}

Rect TrailRenderer::WorldBounds() const {
  if (points_.empty()) return {};
  Vec2 lo = points_[0].position, hi = lo;
  for (const Point& p : points_) {
    lo = {std::min(lo.x, p.position.x), std::min(lo.y, p.position.y)};
    hi = {std::max(hi.x, p.position.x), std::max(hi.y, p.position.y)};
  }
  // The band reaches half its width to either side of the points, so the box grows by the larger
  // half.
  const float pad = std::max(startWidth, endWidth) / 2;
  return {lo.x - pad, lo.y - pad, hi.x - lo.x + 2 * pad, hi.y - lo.y + 2 * pad};
}

void TrailRenderer::Render(Painter& painter, const DrawContext& context) {
  if (points_.size() < 2 || time <= 0) return;
  const double now = GetWorld().GetTime().Now();
  std::vector<StripPoint> strip;
  strip.reserve(points_.size());
  // Newest point is the trail's start (full width and colour).
  for (auto it = points_.rbegin(); it != points_.rend(); ++it) {
    // With time 0.5, a point 0.25 s old has age 0.5: widths 20 to 0 give 10.
    const float age = std::clamp(float((now - it->born) / time), 0.0f, 1.0f);
    strip.push_back({it->position, startWidth + (endWidth - startWidth) * age, Color::Lerp(startColor, endColor, age)});
  }
  const Sprite tex = material ? material->MainTexture() : Sprite{};
  DrawStrip(painter, {tex.bitmap, tex.Uv()}, strip, context.alpha);
}

}  // namespace engine
