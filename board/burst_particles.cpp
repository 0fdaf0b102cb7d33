/*
 * Throws images out from the middle of its object in random directions, then moves and recolours
 * them all by one shared age. The first frame fills the particle list, and OnFrame walks it by
 * handle, passing over those already gone.
 */
#include "board/burst_particles.h"

#include <cmath>
#include <numbers>

#include "engine/object.h"
#include "engine/random.h"
#include "engine/rect_transform.h"
#include "engine/world.h"

namespace board {

void BurstParticles::OnFirstFrame() {
  for (int i = 0; i < count; ++i) {
    engine::Object& p = GetWorld().CreateObject("Particle", &GetObject());
    engine::RectOf(p).Place({0.5f, 0.5f}, {size, size});
    auto& img = p.AddComponent<engine::Image>();
    img.sprite = sprite;
    img.color = startColor;
    img.raycastTarget = false;
    const float angle = engine::Random::Range(0.0f, 2 * std::numbers::pi_v<float>);
    const float s = speed * engine::Random::Range(0.5f, 1.0f);
    particles_.push_back({p.Self(), {std::cos(angle) * s, std::sin(angle) * s}});
  }
}

void BurstParticles::OnFrame() {
  const float dt = GetWorld().GetTime().DeltaTime();
  age_ += dt;
  // A lifetime of 0 or less goes straight to the end colour instead of dividing by zero.
  const float t = lifetime > 0 ? std::min(age_ / lifetime, 1.0f) : 1.0f;
  const engine::Color c = engine::Color::Lerp(startColor, endColor, t);
  for (auto& particle : particles_) {
    engine::Object* o = particle.object.get();
    if (!o) continue;
    engine::Vec3 pos = o->GetTransform().LocalPosition();
    // Speed falls linearly to 0, so a particle travels about half of velocity times lifetime: at
    // 40 and 0.6 s, roughly 12 units.
    pos += engine::Vec3(particle.velocity * (dt * (1 - t)));
    o->GetTransform().SetLocalPosition(pos);
    if (auto* img = o->GetComponent<engine::Image>()) img->color = c;
  }
  if (!IsAlive() && destroyWhenStopped) GetWorld().Destroy(GetObject());
}

void StopParticle::OnFirstFrame() {
  if (auto* burst = GetObject().GetComponent<BurstParticles>()) burst->destroyWhenStopped = true;
}

}  // namespace board
