/*
 * Emits, moves, ages and draws particles, with all changing state kept in run_. Each frame
 * Simulate emits the bursts and steady flow that fell due, then moves every particle and drops the
 * expired ones. Render uses age over life to look up size and colour. Once emission has ended and
 * no particle is left, OnFrame applies the stop action a single time, until Play arms it again.
 */
#include "engine/particle_system.h"

#include <algorithm>
#include <cmath>

#include "engine/object.h"
#include "engine/object_affine.h"
#include "engine/painter.h"
#include "engine/world.h"

namespace engine {

namespace {

constexpr float kPi = 3.14159265358979f;

// Keys must be sorted by time, and t outside them takes the nearest end's value. With keys (0, 0)
// and (0.5, 10), t = 0.25 gives a share of 0.5 and so 5. Two keys at the same time make a step: t
// on it takes the first value, t just past it starts from the second.
template <class V, class Lerp>
V EvaluateKeys(const std::vector<std::pair<float, V>>& keys, float t, V fallback, Lerp lerp) {
  if (keys.empty()) return fallback;
  if (t <= keys.front().first) return keys.front().second;
  for (size_t i = 1; i < keys.size(); ++i)
    if (t <= keys[i].first) {
      const float span = keys[i].first - keys[i - 1].first;
      return lerp(keys[i - 1].second, keys[i].second, span > 0 ? (t - keys[i - 1].first) / span : 1);
    }
  return keys.back().second;
}

// A soft white dot, shared by every system without a sprite.
const Sprite& Dot() {
  static const Sprite dot = [] {
    auto b = std::make_shared<Bitmap>(32, 32);
    for (int y = 0; y < 32; ++y)
      for (int x = 0; x < 32; ++x) {
        // Distance from the centre as a share of the radius. Alpha falls as 1 - d * d: halfway out
        // it is 0.75 * 255, stored as 191, and the clamp keeps the corners, where d exceeds 1, at
        // 0.
        const float d = std::hypot(x + 0.5f - 16, y + 0.5f - 16) / 16;
        b->Set(x, y, {255, 255, 255, uint8_t(std::clamp(1 - d * d, 0.0f, 1.0f) * 255)});
      }
    return Sprite::Of(b);
  }();
  return dot;
}

uint32_t NextSeed() {
  // Starts from a constant, so the same order of construction gives the same seeds each time the
  // program runs.
  static uint32_t counter = 0x9e3779b9u;
  counter = counter * 1664525u + 1013904223u;
  return counter | 1u;
}

}  // namespace

Color Gradient::Evaluate(float t) const {
  return EvaluateKeys(keys, t, Color{}, [](Color a, Color b, float k) { return Color::Lerp(a, b, k); });
}

float LifeCurve::Evaluate(float t) const {
  return EvaluateKeys(keys, t, 1.0f, [](float a, float b, float k) { return a + (b - a) * k; });
}

ParticleSystem::Run::Run() : rng(NextSeed()) {}

float ParticleSystem::Pick(Range r) {
  if (r.max <= r.min) return r.min;
  return std::uniform_real_distribution<float>(r.min, r.max)(run_.rng);
}

void ParticleSystem::OnShow() {
  if (playOnAwake && !run_.playing && run_.particles.empty()) Play();
}

// Particles still alive from an earlier run stay; only the emission clock and the stop action are
// reset.
void ParticleSystem::Play() {
  run_.playing = true;
  run_.ended = false;
  run_.time = 0;
  run_.emitDebt = 0;
}

void ParticleSystem::Stop(bool clear) {
  run_.playing = false;
  if (clear) run_.particles.clear();
}

void ParticleSystem::Emit(int count) {
  const Vec2 origin = worldSpace ? GetTransform().Position().xy() : Vec2{};
  // Particles past maxParticles are dropped, not emitted later when room appears.
  for (int i = 0; i < count && int(run_.particles.size()) < maxParticles; ++i) {
    const float arc = std::clamp(arcDegrees, 0.0f, 360.0f) * kPi / 180;
    // The arc is centred on straight up: 90 degrees gives headings from 45 to 135. The tiny upper
    // bound stands in for an arc of 0, which then fires upward.
    const float a = std::uniform_real_distribution<float>(0, arc > 0 ? arc : 1e-6f)(run_.rng) + kPi / 2 - arc / 2;
    const Vec2 dir{std::cos(a), std::sin(a)};
    Particle p;
    p.position = origin + dir * shapeRadius;
    p.velocity = dir * Pick(startSpeed);
    // The floor keeps the division by life in Render away from zero.
    p.life = std::max(0.01f, Pick(startLifetime));
    p.size = Pick(startSize);
    p.rotation = Pick(startRotation);
    p.color = startColor.Evaluate(std::uniform_real_distribution<float>(0, 1)(run_.rng));
    run_.particles.push_back(p);
  }
}

void ParticleSystem::Simulate(float dt) {
  if (dt <= 0) return;
  if (run_.playing) {
    // Bursts due in [from, to) of the current cycle.
    auto burstsIn = [this](float from, float to) {
      for (const Burst& b : bursts)
        if (b.time >= from && b.time < to) Emit(b.count);
    };
    const float before = run_.time;
    run_.time += dt;
    // The interval is half open, so a burst at time 0 fires in the first step and one on a step's
    // boundary fires once, in the later step.
    burstsIn(before, run_.time);
    // Carries the fraction of a particle between steps. At a rate of 10 and steps of 0.016 s the
    // debt grows by 0.16, so the seventh step reaches 1.12, emits one and keeps 0.12.
    run_.emitDebt += rateOverTime * dt;
    if (const int n = int(run_.emitDebt); n > 0) {
      Emit(n);
      run_.emitDebt -= float(n);
    }
    if (run_.time >= duration) {
      // With a duration of 1, a step from 0.98 to 1.03 wraps to 0.03 and fires the bursts in [0,
      // 0.03). The duration check also keeps fmod from a zero divisor.
      if (looping && duration > 0) {
        // The next cycle starts where this one ran over; its first bursts are due now.
        run_.time = std::fmod(run_.time - duration, duration);
        burstsIn(0, run_.time);
      } else {
        run_.playing = false;
      }
    }
  }
  // A drag of 2 over 0.1 s keeps 0.8 of the speed; without the floor at 0 a long step would turn
  // particles around.
  const float keep = std::max(0.0f, 1 - drag * dt);
  for (Particle& p : run_.particles) {
    p.age += dt;
    p.velocity.y -= gravity * dt;
    p.velocity = p.velocity * keep;
    p.position += p.velocity * dt;
    p.rotation += rotationSpeed * dt;
  }
  std::erase_if(run_.particles, [](const Particle& p) { return p.age >= p.life; });
}

void ParticleSystem::OnFrame() {
  Simulate(GetWorld().GetTime().DeltaTime());
  if (IsAlive() || run_.ended) return;
  run_.ended = true;
  if (stopAction == StopAction::Destroy) GetWorld().Destroy(GetObject());
  else if (stopAction == StopAction::Disable) GetObject().SetActive(false);
}

void ParticleSystem::SetStartColorAll(Object& root, const Gradient& gradient) {
  if (auto* ps = root.GetComponent<ParticleSystem>()) ps->startColor = gradient;
  for (Object* child : root.Children()) SetStartColorAll(*child, gradient);
}

Rect ParticleSystem::WorldBounds() const {
  const Affine2 m = worldSpace ? Affine2{} : WorldAffine(GetObject());
  if (run_.particles.empty()) {
    const Vec2 o = m.Apply({0, 0});
    return {o.x, o.y, 0, 0};
  }
  Vec2 lo = m.Apply(run_.particles[0].position), hi = lo;
  float big = 0;
  for (const Particle& p : run_.particles) {
    const Vec2 w = m.Apply(p.position);
    lo = {std::min(lo.x, w.x), std::min(lo.y, w.y)};
    hi = {std::max(hi.x, w.x), std::max(hi.y, w.y)};
    big = std::max(big, p.size);
  }
  // A turned square reaches about 0.71 of its side from its centre, so padding by the full size
  // covers any rotation while the size curve stays at or below 1. The sums of matrix terms bound
  // how far the transform stretches that reach on either axis.
  const float pad = big * std::max(std::fabs(m.a) + std::fabs(m.c), std::fabs(m.b) + std::fabs(m.d));
  return {lo.x - pad, lo.y - pad, hi.x - lo.x + 2 * pad, hi.y - lo.y + 2 * pad};
}

void ParticleSystem::Render(Painter& painter, const DrawContext& context) {
  if (run_.particles.empty()) return;
  const Sprite& s = sprite ? sprite : Dot();
  const Affine2 base = worldSpace ? Affine2{} : context.toWorld;
  for (const Particle& p : run_.particles) {
    const float t = p.age / p.life;
    const float size = p.size * sizeOverLifetime.Evaluate(t);
    const Color over = colorOverLifetime.Evaluate(t);
    const Color c{p.color.r * over.r, p.color.g * over.g, p.color.b * over.b, p.color.a * over.a};
    // The rectangle is centred on the particle's origin, so the rotation spins it in place.
    const Affine2 m = base * Affine2::TRS(p.position, p.rotation, {1, 1});
    painter.DrawRect({s.bitmap, s.Uv()}, {-size / 2, -size / 2, size, size}, m, ToColor32(c, context.alpha));
  }
}

}  // namespace engine
