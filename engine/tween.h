#pragma once
// Tweens: a value driven from where it is to an end value over some seconds,
// through an ease, after an optional delay, for one or more loops.
//
// A tween is made by a TweenRunner (which plays it) and may then be put into a
// Sequence (which plays it instead). Settings are read at the first step, so
// set them right after making the tween, in the same call. The start value is
// read when the tween first steps past its delay, not when it is made.
//
// It ends exactly once, Finished or Cancelled: Finished when its last loop
// runs out or when it is killed with completion (end values applied,
// completion callbacks run); Cancelled when it is killed without completion or
// when its link reports that its target is gone (then nothing of the target
// is touched and no completion callback runs).
#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "engine/ease.h"
#include "engine/math.h"

namespace engine {

enum class TweenEnd { Finished, Cancelled };

// Frame deltas summed in floats drift by a few millionths: a tween counts as
// having reached a time this close to it, so that a 1 s tween at 60 frames a
// second ends on frame 60, not 61.
inline constexpr float kTweenTimeSlack = 1e-5f;

// How a rotation tween reaches its end angle: the shortest way round (at most
// half a turn), or numerically, through every full turn in between.
enum class RotateMode { Shortest, FullTurn };

class Sequence;

class Tween : public std::enable_shared_from_this<Tween> {
 public:
  using Callback = std::function<void()>;
  using EndCallback = std::function<void(TweenEnd)>;

  virtual ~Tween() = default;
  Tween(const Tween&) = delete;
  Tween& operator=(const Tween&) = delete;

  // Ease of the progress inside each loop; kDefaultEase unless set.
  Tween& SetEase(Ease ease);
  // Seconds to wait before the first loop starts.
  Tween& SetDelay(float seconds);
  // Number of loops, each restarting from the start value; -1 repeats
  // forever (never inside a sequence). 0 counts as 1.
  Tween& SetLoops(int loops);
  // Key for TweenRunner::IsTweening and Kill(target): usually the object the
  // tween changes. Not dereferenced.
  Tween& SetTarget(const void* target);
  // The tween is cancelled, without touching anything, as soon as `alive`
  // answers false (checked before every step).
  Tween& SetLink(std::function<bool()> alive);
  // Runs when the tween finishes (not when it is cancelled). Several may be
  // added; they run in the order added.
  Tween& OnComplete(Callback callback);
  // Runs once when the tween ends, either way, after the completion
  // callbacks. Routines await tweens through this.
  Tween& OnEnd(EndCallback callback);

  // Ends the tween now. With `complete` the current loop jumps to its end
  // (end values applied, callbacks on the way run) and the tween finishes,
  // also a tween that loops forever. Ending an ended tween does nothing. A
  // tween inside a sequence is killed through its sequence.
  void Kill(bool complete = false);

  // True until the tween has ended.
  [[nodiscard]] bool IsActive() const { return !ending_; }
  // How it ended; empty while active.
  [[nodiscard]] std::optional<TweenEnd> Ending() const { return ending_; }
  // Seconds of one loop, delay excluded.
  [[nodiscard]] float Duration() const { return duration_; }
  [[nodiscard]] float Delay() const { return delay_; }
  [[nodiscard]] int Loops() const { return loops_; }
  // Loops run to their end so far (a kill with completion ends one).
  [[nodiscard]] int CompletedLoops() const { return loop_ + (ending_ == TweenEnd::Finished ? 1 : 0); }
  [[nodiscard]] const void* Target() const { return target_; }
  // True once the tween belongs to a sequence.
  [[nodiscard]] bool IsNested() const { return nested_; }
  // True when this tween, or a tween inside it that has not yet run out,
  // has `target` as its key.
  [[nodiscard]] virtual bool Touches(const void* target) const;

 protected:
  explicit Tween(float duration);

  // Read start values. Called once, at the first step past the delay.
  virtual void Begin() {}
  // Apply the state at `time` seconds into the current loop, 0 to Duration().
  virtual void Play(float time) = 0;
  // A new loop starts: rewind what the loop left behind.
  virtual void Restart() {}
  // The tween has ended for good (it is not inside a sequence): drop what it
  // holds, so that callbacks capturing it do not keep it alive.
  virtual void Released() {}
  [[nodiscard]] Ease CurrentEase() const { return ease_; }
  [[nodiscard]] bool Started() const { return begun_; }
  void SetDuration(float seconds) { duration_ = seconds; }
  // Loops as a sequence plays them: forever is once there.
  [[nodiscard]] int LoopsWhenNested() const { return loops_ < 0 ? 1 : loops_; }
  // Delay plus every loop; what a sequence reserves for this tween.
  [[nodiscard]] float Span() const;

 private:
  friend class TweenRunner;
  friend class Sequence;

  // Moves to `time` seconds after the tween was started (delay included).
  void AdvanceTo(float time);
  void Step(float dt) { AdvanceTo(elapsed_ + dt); }
  [[nodiscard]] bool LinkAlive() const { return !alive_ || alive_(); }
  void Finish();
  void End(TweenEnd how);
  // Back to before the first step, start values kept: a sequence loops.
  void Rewind();
  // Ends without running anything: its runner is going away. Dropping the
  // callbacks breaks cycles of tweens that capture each other.
  void Abandon();

  float duration_;
  float delay_ = 0;
  int loops_ = 1;
  Ease ease_ = kDefaultEase;
  const void* target_ = nullptr;
  std::function<bool()> alive_;
  std::vector<Callback> onComplete_;
  std::vector<EndCallback> onEnd_;

  float elapsed_ = 0;
  int loop_ = 0;
  bool begun_ = false;
  bool nested_ = false;
  bool isSequence_ = false;
  std::optional<TweenEnd> ending_;
};

using TweenPtr = std::shared_ptr<Tween>;

// Linear blend of two values of one kind, as tweens use it.
[[nodiscard]] inline float Blend(float a, float b, float t) { return a + (b - a) * t; }
[[nodiscard]] inline Vec2 Blend(Vec2 a, Vec2 b, float t) { return Vec2::Lerp(a, b, t); }
[[nodiscard]] inline Vec3 Blend(Vec3 a, Vec3 b, float t) { return Vec3::Lerp(a, b, t); }
[[nodiscard]] inline Color Blend(Color a, Color b, float t) { return Color::Lerp(a, b, t); }

// A value of type T read and written through two functions. The eased
// progress is not clamped, so the Back eases overshoot the end value.
template <class T>
class ValueTween : public Tween {
 public:
  using Getter = std::function<T()>;
  using Setter = std::function<void(T)>;
  ValueTween(Getter get, Setter set, T end, float duration)
      : Tween(duration), get_(std::move(get)), set_(std::move(set)), end_(end) {}

  [[nodiscard]] T StartValue() const { return start_; }
  [[nodiscard]] T EndValue() const { return end_; }

 protected:
  void Begin() override { start_ = get_ ? get_() : end_; }
  void Play(float time) override {
    float t = Duration() > 0 ? time / Duration() : 1.0f;
    if (set_) set_(Blend(start_, end_, ApplyEase(CurrentEase(), t)));
  }
  void SetEndValue(T end) { end_ = end; }

 private:
  Getter get_;
  Setter set_;
  T start_{};
  T end_;
};

// An angle in degrees that turns to its end by the RotateMode.
class RotationTween : public ValueTween<float> {
 public:
  RotationTween(Getter get, Setter set, float endDegrees, float duration, RotateMode mode)
      : ValueTween<float>(std::move(get), std::move(set), endDegrees, duration), mode_(mode) {}

 protected:
  void Begin() override;

 private:
  RotateMode mode_;
};

// Nothing but time: a sequence's intervals and callbacks are these.
class WaitTween : public Tween {
 public:
  explicit WaitTween(float duration) : Tween(duration) {}

 protected:
  void Play(float) override {}
};

}  // namespace engine
