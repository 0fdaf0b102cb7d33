#pragma once
// The base of the world renderers (sprites, lines, trails, particles):
// a sorting order, a shared material and a per-renderer parameter block.
#include <functional>
#include <memory>
#include <vector>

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

  // Whether the camera saw it in the last drawn frame.
  [[nodiscard]] bool IsVisible() const { return visible_; }
  // Called with true when it comes into view and false when it leaves, at the render step.
  void AddVisibilityListener(std::function<void(bool)> listener) { visibilityListeners_.push_back(std::move(listener)); }
  // Draws in world (= canvas) units; `context.toWorld` is the object's placement.
  virtual void Render(Painter& painter, const DrawContext& context) = 0;
  // The area it covers in world units, for visibility.
  [[nodiscard]] virtual Rect WorldBounds() const = 0;

 protected:
  Renderer() = default;
  // A copy starts unseen and without the original's listeners.
  Renderer(const Renderer& o) : Component(o), sortingOrder(o.sortingOrder), material(o.material), block_(o.block_) {}

 private:
  friend class RenderSystem;
  void SetVisible(bool visible);
  MaterialProperties block_;
  bool visible_ = false;
  std::vector<std::function<void(bool)>> visibilityListeners_;
};

}  // namespace engine
