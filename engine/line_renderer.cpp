#include "engine/line_renderer.h"

#include <algorithm>
#include <cmath>

#include "engine/bug.h"
#include "engine/graphic.h"
#include "engine/painter.h"

namespace engine {

void LineRenderer::SetPosition(int index, Vec3 position) {
  if (!ENGINE_CHECK(index >= 0 && size_t(index) < positions_.size(),
                    "LineRenderer::SetPosition: call SetPositionCount first with enough points"))
    return;
  positions_[size_t(index)] = position;
}

Vec3 LineRenderer::GetPosition(int index) const {
  return index >= 0 && size_t(index) < positions_.size() ? positions_[size_t(index)] : Vec3{};
}

void LineRenderer::Render(Painter& painter, const DrawContext& context) {
  if (positions_.size() < 2) return;
  const TextureRef texture{mainTexture.bitmap, mainTexture ? mainTexture.Uv() : Rect{0, 0, 1, 1}};
  const Color32 c = ToColor32(color, context.alpha);
  std::vector<Vertex> vertices;
  std::vector<int> indices;
  const size_t n = positions_.size();
  for (size_t i = 0; i + 1 < n; ++i) {
    const Vec2 a = positions_[i].xy(), b = positions_[i + 1].xy();
    const Vec2 d = b - a;
    const float len = d.Length();
    if (len <= 0) continue;
    const Vec2 side{-d.y / len, d.x / len};
    const float wa = std::lerp(startWidth, endWidth, float(i) / float(n - 1)) / 2;
    const float wb = std::lerp(startWidth, endWidth, float(i + 1) / float(n - 1)) / 2;
    const int base = int(vertices.size());
    vertices.push_back({a + side * wa, c, {0, 0}});
    vertices.push_back({b + side * wb, c, {1, 0}});
    vertices.push_back({b - side * wb, c, {1, 1}});
    vertices.push_back({a - side * wa, c, {0, 1}});
    indices.insert(indices.end(), {base, base + 1, base + 2, base, base + 2, base + 3});
  }
  if (!vertices.empty()) painter.DrawTriangles(texture, vertices, indices);
}

Rect LineRenderer::WorldBounds() const {
  if (positions_.empty()) return {};
  float x0 = positions_[0].x, x1 = x0, y0 = positions_[0].y, y1 = y0;
  for (const Vec3& p : positions_) {
    x0 = std::min(x0, p.x);
    x1 = std::max(x1, p.x);
    y0 = std::min(y0, p.y);
    y1 = std::max(y1, p.y);
  }
  const float pad = std::max(startWidth, endWidth);
  return {x0 - pad, y0 - pad, x1 - x0 + 2 * pad, y1 - y0 + 2 * pad};
}

}  // namespace engine
