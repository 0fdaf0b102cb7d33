#pragma once
// The per-sprite inputs of the fake-shadow shader: the sprite's world size,
// its pivot and pixel size, and the shadow's offset. FakeShadowTest also
// measures, every frame while it is seen, the height gap to the nearest
// shadow-casting sprite just below it in the shadow's direction.
#include "engine/component.h"
#include "engine/handle.h"
#include "engine/math.h"
#include "engine/sprite_renderer.h"

namespace state {

class FakeShadow : public engine::ComponentOf<FakeShadow> {
 public:
  engine::Vec2 Offset{};  // scene data
  engine::Handle<engine::SpriteRenderer> render;
  engine::MaterialProperties block;

 protected:
  // Takes the renderer and writes the four sprite properties.
  void OnCreate() override;
};

class FakeShadowTest final : public engine::ComponentOf<FakeShadowTest, FakeShadow> {
 public:
  bool isDisplayed = false;

  // World y of the sprite's lower edge.
  [[nodiscard]] float Foot() const;
  // True when world x `x` lies within the sprite's half-widths around its position.
  [[nodiscard]] bool InRange(float x) const;

 private:
  void OnFrame() override;
};

}  // namespace state
