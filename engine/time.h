#pragma once
// Frame time of one world: scaled game time, unscaled time, the fixed step.
#include <cstdint>

namespace engine {

// One frame at the game's rate; tests step exactly this much.
inline constexpr double kFrameSeconds = 1.0 / 60.0;
// Game time is a sum of float frame lengths; waits and calls due at exactly
// N frames must not slip to N + 1 because the sum fell a hair short.
inline constexpr double kTimeSlack = 1e-6;

class Time {
 public:
  // Seconds of the current frame, scaled; inside a fixed step, the fixed step.
  [[nodiscard]] float DeltaTime() const { return in_fixed_ ? fixed_delta_ : delta_; }
  [[nodiscard]] float UnscaledDeltaTime() const { return unscaled_delta_; }
  // Scaled seconds since the world started, this frame included.
  [[nodiscard]] double Now() const { return now_; }
  [[nodiscard]] double UnscaledNow() const { return unscaled_now_; }
  [[nodiscard]] float TimeScale() const { return scale_; }
  // 0 stops game time (routines on real time and the frame loop go on).
  void SetTimeScale(float scale);
  [[nodiscard]] float FixedDeltaTime() const { return fixed_delta_; }
  void SetFixedDeltaTime(float seconds);
  [[nodiscard]] uint64_t FrameCount() const { return frame_; }
  // The rate the app loop aims at; the core only stores it.
  [[nodiscard]] int TargetFrameRate() const { return target_rate_; }
  void SetTargetFrameRate(int rate) { target_rate_ = rate; }
  // A long frame (a stall, a debugger) counts as at most this much game time.
  [[nodiscard]] float MaximumDeltaTime() const { return max_delta_; }
  [[nodiscard]] bool InFixedStep() const { return in_fixed_; }

 private:
  friend class World;
  // Starts a frame of `real_seconds`; returns the fixed steps due in it.
  int BeginFrame(double real_seconds);
  void SetInFixedStep(bool in) { in_fixed_ = in; }

  float delta_ = 0;
  float unscaled_delta_ = 0;
  double now_ = 0;
  double unscaled_now_ = 0;
  float scale_ = 1;
  float fixed_delta_ = 0.02f;
  double fixed_accumulator_ = 0;
  uint64_t frame_ = 0;
  int target_rate_ = 60;
  float max_delta_ = 1.0f / 3.0f;
  bool in_fixed_ = false;
};

}  // namespace engine
