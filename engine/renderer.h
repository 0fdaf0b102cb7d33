#pragma once
// The base of the world renderers (sprites, lines, trails, particles):
// a sorting order, a shared material and a per-renderer parameter block.
#include <memory>

#include "engine/graphic.h"
#include "engine/material.h"

namespace engine {

class Renderer : public Component {
 public:
  int sortingOrder = 0;
  std::shared_ptr<Material> material;

  // This renderer's own parameters; they override the material's.
  [[nodiscard]] MaterialProperties& PropertyBlock() { return block_; }
  [[nodiscard]] const MaterialProperties& PropertyBlock() const { return block_; }
  void SetPropertyBlock(const MaterialProperties& block) { block_ = block; }
  // A float from the block, else the material, else `fallback`.
  [[nodiscard]] float GetFloat(std::string_view name, float fallback = 0) const;

  // Whether a camera sees it: set by the renderer after each drawn frame.
  [[nodiscard]] bool IsVisible() const { return visible_; }
  // Draws in world (= canvas) units; `context.toWorld` is the object's placement.
  virtual void Render(Painter& painter, const DrawContext& context) = 0;
  // The area it covers in world units, for visibility.
  [[nodiscard]] virtual Rect WorldBounds() const = 0;

 private:
  friend class RenderSystem;
  MaterialProperties block_;
  bool visible_ = false;
};

}  // namespace engine
