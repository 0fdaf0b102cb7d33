#pragma once
// A line between world points, drawn as a textured strip whose width runs
// from startWidth to endWidth. The texture is the line's own main texture.
#include <vector>

#include "engine/renderer.h"
#include "engine/sprite.h"

namespace engine {

class LineRenderer : public ComponentOf<LineRenderer, Renderer> {
 public:
  float startWidth = 1, endWidth = 1;  // world units
  Color color{1, 1, 1, 1};
  Sprite mainTexture;                  // "_MainTex"; none draws plain colour

  [[nodiscard]] int PositionCount() const { return int(positions_.size()); }
  // Resizes the point list; new points start at the origin.
  void SetPositionCount(int count) { positions_.resize(size_t(count > 0 ? count : 0)); }
  // Point `index` in world units; an index out of range is ignored (reported as a bug).
  void SetPosition(int index, Vec3 position);
  [[nodiscard]] Vec3 GetPosition(int index) const;

  void Render(Painter& painter, const DrawContext& context) override;
  [[nodiscard]] Rect WorldBounds() const override;

 private:
  std::vector<Vec3> positions_;
};

}  // namespace engine
