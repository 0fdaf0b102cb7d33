/*
 * Builds two vertices per point, one on each side of the line, and joins neighbouring pairs with
 * two triangles. Distance along the line, not point index, sets the texture's u, so uneven spacing
 * does not stretch it unevenly.
 */
#include "engine/strip.h"

#include <vector>

#include "engine/graphic.h"

namespace engine {

void DrawStrip(Painter& painter, const TextureRef& texture, std::span<const StripPoint> points, float alpha) {
  if (points.size() < 2) return;
  std::vector<float> along(points.size(), 0);
  for (size_t i = 1; i < points.size(); ++i)
    along[i] = along[i - 1] + Vec2::Distance(points[i - 1].position, points[i].position);
  // Points that all coincide have no length; dividing by 1 keeps u finite.
  const float total = along.back() > 0 ? along.back() : 1;
  std::vector<Vertex> v;
  std::vector<int> idx;
  v.reserve(points.size() * 2);
  for (size_t i = 0; i < points.size(); ++i) {
    // The band's side direction: perpendicular to the mean of the neighbouring segments.
    const Vec2 a = points[i > 0 ? i - 1 : i].position, b = points[i + 1 < points.size() ? i + 1 : i].position;
    Vec2 d = b - a;
    const float len = d.Length();
    // Coinciding neighbours give no direction, so the band falls back to running along x.
    d = len > 1e-6f ? d / len : Vec2{1, 0};
    const Vec2 n{-d.y, d.x};
    const float h = points[i].width / 2;
    const Color32 c = ToColor32(points[i].color, alpha);
    const float u = texture.uv.x + texture.uv.width * (along[i] / total);
    v.push_back({points[i].position + n * h, c, {u, texture.uv.y}});
    v.push_back({points[i].position - n * h, c, {u, texture.uv.y + texture.uv.height}});
    if (i > 0) {
      const int k = int(2 * i);
      // At i = 1, k is 2 and the triangles are 0, 1, 3 and 0, 3, 2.
      for (int j : {k - 2, k - 1, k + 1, k - 2, k + 1, k}) idx.push_back(j);
    }
  }
  painter.DrawTriangles(texture, v, idx);
}

}  // namespace engine
