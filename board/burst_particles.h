#pragma once
// A small particle burst drawn with UI images: on its first frame it throws
// `count` pictures outward, which slow down and fade over `lifetime`. Stands
// in for a particle system until the presentation layer has one.
#include <vector>

#include "engine/component.h"
#include "engine/handle.h"
#include "engine/image.h"
#include "engine/math.h"
#include "engine/sprite.h"

namespace board {

class BurstParticles final : public engine::ComponentOf<BurstParticles> {
 public:
  engine::Sprite sprite;
  int count = 12;
  float lifetime = 0.6f;   // seconds
  float speed = 40;        // canvas units per second, before the object's scale
  float size = 10;         // each particle's side
  // Start colour over a particle's life: from `startColor` to `endColor`.
  engine::Color startColor{1, 1, 1, 1};
  engine::Color endColor{1, 1, 1, 0};
  // The object destroys itself once every particle has died.
  bool destroyWhenStopped = false;

  [[nodiscard]] bool IsAlive() const { return age_ < lifetime; }

 private:
  struct Particle {
    engine::Handle<engine::Object> object;
    engine::Vec2 velocity;
  };
  void OnFirstFrame() override;
  void OnFrame() override;
  std::vector<Particle> particles_;
  float age_ = 0;
};

// Sets destroyWhenStopped on the burst of its object on the first frame.
class StopParticle final : public engine::ComponentOf<StopParticle> {
 private:
  void OnFirstFrame() override;
};

}  // namespace board
