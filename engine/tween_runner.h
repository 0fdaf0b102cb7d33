#pragma once
// Plays tweens and sequences. One runner belongs to each World, which steps it
// once a frame with the game time delta (see World for the point of the frame).
//
// Tweens step in the order they were made. A tween made during a step (in a
// callback) takes its first step at the next Update. Ended tweens are dropped
// at the end of each Update; callers may keep a TweenPtr to ask whether a
// tween is still active or how it ended.
#include <functional>
#include <memory>
#include <vector>

#include "engine/sequence.h"
#include "engine/tween.h"

namespace engine {

class World;

class TweenRunner {
 public:
  // A runner stepped by hand (tests, tools).
  TweenRunner() = default;
  // The runner of `world` (World::Service makes it): the world steps it in
  // its AfterFrame phase with the scaled frame time.
  explicit TweenRunner(World& world);
  // Tweens still running end with the runner, as cancelled, with no callbacks.
  ~TweenRunner();
  TweenRunner(const TweenRunner&) = delete;
  TweenRunner& operator=(const TweenRunner&) = delete;

  // A tween of a value read by `get` and written by `set`, from the value at
  // its first step to `end` over `duration` seconds. Plays from the next
  // Update; the runner shares ownership until it ends.
  TweenPtr To(std::function<float()> get, std::function<void(float)> set, float end, float duration);
  TweenPtr To(std::function<Vec2()> get, std::function<void(Vec2)> set, Vec2 end, float duration);
  TweenPtr To(std::function<Vec3()> get, std::function<void(Vec3)> set, Vec3 end, float duration);
  TweenPtr To(std::function<Color()> get, std::function<void(Color)> set, Color end, float duration);
  // An angle in degrees, turned by `mode`.
  TweenPtr Rotate(std::function<float()> get, std::function<void(float)> set, float endDegrees,
                  float duration, RotateMode mode);
  // An empty sequence, playing from the next Update; fill it in the same call.
  SequencePtr CreateSequence();

  // Plays a tween made elsewhere, from the next Update. A tween already
  // played by a runner or a sequence is refused (with an assert).
  void Play(const TweenPtr& tween);

  // Advances every playing tween by `dt` seconds of game time.
  void Update(float dt);

  // Kills the tweens (not parts of sequences) whose target is `target`;
  // returns how many. See Tween::Kill for `complete`.
  int Kill(const void* target, bool complete = false);
  // Kills every tween; returns how many.
  int KillAll(bool complete = false);
  // True while a tween or a sequence part that has not run out has `target`.
  [[nodiscard]] bool IsTweening(const void* target) const;
  // Tweens that have not ended, sequence parts not counted.
  [[nodiscard]] int ActiveCount() const;

 private:
  template <class T>
  TweenPtr MakeValue(std::function<T()> get, std::function<void(T)> set, T end, float duration);
  // Kills the playing tweens for which `match` holds.
  int KillWhere(const std::function<bool(const Tween&)>& match, bool complete);

  std::vector<TweenPtr> playing_;
  std::vector<TweenPtr> added_;  // made during a step; they join after it
  bool stepping_ = false;
};

}  // namespace engine
