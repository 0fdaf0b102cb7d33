#pragma once
// Draws the world each frame at the render step: arranges layout groups,
// collects the draw list (see draw_list.h) and paints it through the
// attached painter. With no painter (most tests) it only arranges.
#include "engine/math.h"

namespace engine {

class World;
class Painter;

class RenderSystem {
 public:
  // Registers the render step.
  explicit RenderSystem(World& world);

  // The painter to draw with; null stops drawing. Not owned; detach before it dies.
  void Attach(Painter* painter) { painter_ = painter; }
  [[nodiscard]] Painter* Attached() const { return painter_; }
  Color32 background{40, 28, 70, 255};
  Color32 bars{12, 8, 22, 255};

  // Draws the current state now (the render step calls it).
  void Draw();
  // Items drawn in the last frame.
  [[nodiscard]] size_t LastDrawCount() const { return lastCount_; }

 private:
  World& world_;
  Painter* painter_ = nullptr;
  size_t lastCount_ = 0;
};

}  // namespace engine
