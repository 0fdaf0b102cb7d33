#pragma once
// A fading band behind a moving object: each frame while emitting it
// records where the object is; points older than `time` drop off.
#include <vector>

#include "engine/renderer.h"

namespace engine {

class TrailRenderer : public ComponentOf<TrailRenderer, Renderer> {
 public:
  float time = 0.5f;               // seconds a point lasts
  float startWidth = 20, endWidth = 0;
  Color startColor{1, 1, 1, 1}, endColor{1, 1, 1, 0};
  float minVertexDistance = 4;     // world units between recorded points
  bool emitting = true;

  // Forgets every recorded point (so a moved object draws no streak).
  void Clear() { points_.clear(); }
  [[nodiscard]] int PositionCount() const { return int(points_.size()); }

  [[nodiscard]] Rect WorldBounds() const override;
  void Render(Painter& painter, const DrawContext& context) override;

 private:
  void OnLateFrame() override;
  struct Point {
    Vec2 position;
    double born;
  };
  std::vector<Point> points_;  // oldest first
};

}  // namespace engine
