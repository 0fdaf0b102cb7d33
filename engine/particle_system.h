#pragma once
// Bursts of small pictures: each particle starts with a lifetime, speed,
// size, turn and colour drawn from ranges, flies out from the system, and
// changes size and colour over its life. A system can end by destroying
// its object. Particles use their own random numbers, never the game's.
#include <cstdint>
#include <random>
#include <utility>
#include <vector>

#include "engine/renderer.h"
#include "engine/sprite.h"

namespace engine {

struct Range {
  float min = 0, max = 0;
  Range() = default;
  Range(float v) : min(v), max(v) {}  // NOLINT: a constant is a range of one value
  Range(float lo, float hi) : min(lo), max(hi) {}
};

// Colour keys over 0..1 (time or a random pick), evaluated linearly.
struct Gradient {
  std::vector<std::pair<float, Color>> keys{{0, {1, 1, 1, 1}}, {1, {1, 1, 1, 1}}};
  [[nodiscard]] Color Evaluate(float t) const;
  [[nodiscard]] static Gradient Of(Color a, Color b) { return {{{0, a}, {1, b}}}; }
};

// A value over a particle's life, 0..1, evaluated linearly between keys.
struct LifeCurve {
  std::vector<std::pair<float, float>> keys{{0, 1}, {1, 1}};
  [[nodiscard]] float Evaluate(float t) const;
};

class ParticleSystem : public ComponentOf<ParticleSystem, Renderer> {
 public:
  struct Burst {
    float time = 0;  // seconds after Play
    int count = 30;
  };
  enum class StopAction : uint8_t { None, Disable, Destroy };

  // Main
  float duration = 1;
  bool looping = false;
  bool playOnAwake = true;
  Range startLifetime{0.5f, 1.0f};
  Range startSpeed{200, 500};  // world units per second
  Range startSize{20, 40};
  Range startRotation{0, 0};   // degrees
  Gradient startColor;         // each particle picks a random point of it
  float gravity = 0;           // world units per second squared, downward
  float drag = 0;              // share of speed lost per second
  bool worldSpace = false;     // particles stay where they were emitted when the system moves
  int maxParticles = 1000;
  StopAction stopAction = StopAction::None;
  // Emission
  float rateOverTime = 0;
  std::vector<Burst> bursts;
  // Shape: particles start on a circle of this radius, heading outward within the arc.
  float shapeRadius = 0;
  float arcDegrees = 360;
  // Over life
  LifeCurve sizeOverLifetime;
  Gradient colorOverLifetime;  // multiplies the start colour
  float rotationSpeed = 0;     // degrees per second
  Sprite sprite;               // none: a soft round dot

  void Play();
  // Stops emitting; `clear` also removes the particles alive.
  void Stop(bool clear = false);
  void Clear() { run_.particles.clear(); }
  void Emit(int count);
  [[nodiscard]] bool IsPlaying() const { return run_.playing; }
  // Playing or with particles left.
  [[nodiscard]] bool IsAlive() const { return run_.playing || !run_.particles.empty(); }
  [[nodiscard]] int ParticleCount() const { return int(run_.particles.size()); }
  void Simulate(float seconds);

  // Sets the start colour of every particle system at or below `root` (a copied effect).
  static void SetStartColorAll(Object& root, const Gradient& gradient);

  [[nodiscard]] Rect WorldBounds() const override;
  void Render(Painter& painter, const DrawContext& context) override;

 private:
  void OnShow() override;
  void OnFrame() override;
  [[nodiscard]] float Pick(Range r);
  struct Particle {
    Vec2 position, velocity;
    float age = 0, life = 1, size = 1, rotation = 0;
    Color color;
  };
  // What a run has made; a copy of the system starts afresh with its own random numbers.
  struct Run {
    std::vector<Particle> particles;
    std::minstd_rand rng;
    float time = 0;
    float emitDebt = 0;
    bool playing = false;
    bool ended = false;
    Run();
    Run(const Run&) : Run() {}
    Run& operator=(const Run&) { return *this = Run(); }
    Run(Run&&) = default;
    Run& operator=(Run&&) = default;
  };
  Run run_;
};

}  // namespace engine
