#pragma once
// A line through points with a width and colour from start to end; the
// material's "_MainTex" picture (a flip-book frame) is stretched along it.
#include <vector>

#include "engine/renderer.h"

namespace engine {

class LineRenderer : public ComponentOf<LineRenderer, Renderer> {
 public:
  bool useWorldSpace = true;  // points in world units, else in the object's space
  float startWidth = 10, endWidth = 10;
  Color startColor{1, 1, 1, 1}, endColor{1, 1, 1, 1};

  [[nodiscard]] int PositionCount() const { return int(points_.size()); }
  void SetPositionCount(int count);
  // Point `index`; out of range is a bug (nothing changes, the origin is read).
  void SetPosition(int index, Vec3 position);
  [[nodiscard]] Vec3 GetPosition(int index) const;
  void SetPositions(std::vector<Vec3> positions) { points_ = std::move(positions); }

  [[nodiscard]] Rect WorldBounds() const override;
  void Render(Painter& painter, const DrawContext& context) override;

 private:
  [[nodiscard]] Vec2 World(Vec3 p) const;
  std::vector<Vec3> points_;
};

}  // namespace engine
